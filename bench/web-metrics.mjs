// Measures the browser build and the window: what a page load transfers (gzipped as served), the
// time from navigation to the first drawn frame and to the main screen, and frames per second
// with the time each frame takes, in headless Chromium (software WebGL) and in the window under
// Xvfb (software GL). Run through bench/web-metrics, which builds first.
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, readdirSync, statSync, mkdtempSync, rmSync } from "node:fs";
import { get } from "node:http";
import os from "node:os";
import path from "node:path";
import { launch, phone, repo, serve, site } from "../tests/web/support.mjs";

const runs = Number(process.env.GEARGATE_BENCH_RUNS || 5);
const seconds = Number(process.env.GEARGATE_BENCH_SECONDS || 5);

const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const kb = n => (n / 1024).toFixed(1) + " KiB";
const ms = n => (n === null || n === undefined ? "n/a" : n.toFixed(1) + " ms");

// Bytes on the wire for one file, as the server sends it to a browser that accepts gzip.
function transferred(url) {
  return new Promise((resolve, reject) => {
    get(url, { headers: { "Accept-Encoding": "gzip" } }, res => {
      let bytes = 0;
      res.on("data", chunk => (bytes += chunk.length));
      res.on("end", () => resolve(bytes));
    }).on("error", reject);
  });
}

async function transfer(url) {
  const rows = [];
  for (const name of readdirSync(site).sort()) {
    const file = path.join(site, name);
    if (!statSync(file).isFile()) continue;
    rows.push({ name, raw: statSync(file).size, gzip: await transferred(url + name) });
  }
  return rows;
}

// One cold load in a fresh context: when the first frame was drawn and when the game left its
// loading screen (the state's loading flag; absent until the game reports it).
async function load(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.__mainScreenAt = null;
    const poll = () => {
      const g = window.geargate;
      if (g && g.ready && g.firstFrameAt !== null) {
        const s = g.state();
        if (s.loading === false) {
          window.__mainScreenAt = performance.now();
          return;
        }
        if (s.loading === undefined) return;
      }
      requestAnimationFrame(poll);
    };
    requestAnimationFrame(poll);
  });
  await page.goto(url);
  await page.waitForFunction(() => window.geargate && window.geargate.firstFrameAt !== null, null, { timeout: 30000 });
  await page.waitForFunction(() => window.__mainScreenAt !== null || window.geargate.state().loading === undefined,
                             null, { timeout: 30000 }).catch(() => {});
  const result = await page.evaluate(() => ({ firstFrame: window.geargate.firstFrameAt, mainScreen: window.__mainScreenAt }));
  return { context, page, result };
}

// Frame intervals seen by the page and the game's own frame work over `seconds`.
async function frameRate(page) {
  const before = await page.evaluate(() => window.geargate.command({ cmd: "host" }));
  const intervals = await page.evaluate(seconds => new Promise(done => {
    const out = [];
    let last = null;
    const end = performance.now() + seconds * 1000;
    const tick = t => {
      if (last !== null) out.push(t - last);
      last = t;
      if (t < end) requestAnimationFrame(tick); else done(out);
    };
    requestAnimationFrame(tick);
  }), seconds);
  const after = await page.evaluate(() => window.geargate.command({ cmd: "host" }));
  const frames = after.frames - before.frames;
  const work = (after.meanFrameMs * after.frames - before.meanFrameMs * before.frames) / Math.max(frames, 1);
  const total = intervals.reduce((a, b) => a + b, 0);
  return { fps: (intervals.length * 1000) / total, meanInterval: total / intervals.length,
           p95Interval: percentile(intervals, 0.95), frameWork: work, maxFrameWork: after.maxFrameMs,
           drawCalls: after.drawCalls };
}

// The window under Xvfb: the time to render N more frames with --screenshot, so that start-up
// cancels out. Each run keeps its preferences, events and settings in a folder of its own, never
// in the user's.
function windowRate() {
  const binary = process.env.GEARGATE_BINARY || path.join(repo, "build", "release", "apps", "geargate", "geargate");
  if (!existsSync(binary)) return { skipped: `no ${binary} (build the release preset)` };
  try {
    execFileSync("sh", ["-c", "command -v xvfb-run"]);
  } catch {
    return { skipped: "no xvfb-run (tools/install-deps window)" };
  }
  const dir = mkdtempSync(path.join(os.tmpdir(), "geargate-bench-"));
  const time = frames => {
    const start = process.hrtime.bigint();
    const home = mkdtempSync(path.join(dir, "home-"));
    const run = spawnSync("xvfb-run", ["-a", "-s", "-screen 0 1280x1024x24", binary, "--screenshot",
                                       path.join(dir, `f${frames}.png`), "--frames", String(frames),
                                       "--prefs", path.join(home, "prefs.sqlite")],
                          { encoding: "utf8", timeout: 300000,
                            env: { ...process.env, ALSOFT_DRIVERS: "null", XDG_DATA_HOME: path.join(home, "data"),
                                   XDG_CONFIG_HOME: path.join(home, "config") } });
    if (run.status !== 0) throw new Error((run.stderr || run.stdout || `exit ${run.status}`).trim().split("\n").pop());
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  try {
    const few = 30, many = 30 + 60 * seconds;
    const a = median([time(few), time(few), time(few)]);
    const b = median([time(many), time(many), time(many)]);
    const perFrame = (b - a) / (many - few);
    return { fps: 1000 / perFrame, frameTime: perFrame };
  } catch (e) {
    return { skipped: `the window did not run: ${e.message}` };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const { server, url } = await serve();
const browser = await launch();
try {
  const files = await transfer(url);
  const firstFrames = [], mainScreens = [];
  let rate = null;
  for (let i = 0; i < runs; ++i) {
    const { context, page, result } = await load(browser, url);
    firstFrames.push(result.firstFrame);
    if (result.mainScreen !== null) mainScreens.push(result.mainScreen);
    if (i === runs - 1) rate = await frameRate(page);
    await context.close();
  }
  const window = windowRate();

  const total = files.reduce((a, f) => a + f.gzip, 0);
  console.log("transfer (gzip as served by tools/serve.mjs):");
  for (const f of files) console.log(`  ${f.name.padEnd(16)} ${kb(f.raw).padStart(11)} raw ${kb(f.gzip).padStart(11)} gzip`);
  console.log(`  ${"total".padEnd(16)} ${kb(files.reduce((a, f) => a + f.raw, 0)).padStart(11)} raw ${kb(total).padStart(11)} gzip`);
  console.log(`headless Chromium, ${phone.viewport.width}x${phone.viewport.height} CSS px at ${phone.deviceScaleFactor}x, ` +
              `software WebGL, served on 127.0.0.1 (median of ${runs} cold loads):`);
  console.log(`  first frame      ${ms(median(firstFrames))} after navigation (min ${ms(Math.min(...firstFrames))}, max ${ms(Math.max(...firstFrames))})`);
  console.log(`  main screen      ${mainScreens.length ? ms(median(mainScreens)) : "n/a (the scene reports no loading screen)"}`);
  console.log(`  frame rate       ${rate.fps.toFixed(1)} fps over ${seconds} s; interval mean ${ms(rate.meanInterval)}, p95 ${ms(rate.p95Interval)}`);
  console.log(`  frame work       ${ms(rate.frameWork)} mean in the game's frame (max ${ms(rate.maxFrameWork)}), ` +
              `${rate.drawCalls} draw calls`);
  console.log("window under Xvfb (software GL):");
  if (window.skipped) console.log(`  skipped: ${window.skipped}`);
  else console.log(`  frame rate       ${window.fps.toFixed(1)} fps (${ms(window.frameTime)} a frame, start-up excluded)`);
  console.log("json: " + JSON.stringify({ files, firstFrameMs: median(firstFrames), mainScreenMs: mainScreens.length ? median(mainScreens) : null,
                                          browser: rate, window }));
} finally {
  await browser.close();
  server.closeAllConnections();
  server.close();
}
