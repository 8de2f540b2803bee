// Measures the browser build and the window: what a page load transfers (gzipped as served), the
// time from navigation to the first drawn frame and to the main screen, and frames per second
// with the time each frame takes at each graphics quality level, in headless Chromium (software
// WebGL) and in the window under Xvfb (software GL). Run through bench/web-metrics, which builds
// first. The window runs keep their store, events and settings in a temporary folder.
// The browser's frame rates are measured on the main screen, driving and in the drag race, each
// against a reference page (bench/reference.html: the same canvas, cleared and covered by one
// textured quad a frame) measured in turns with the game, as the game's frame time over the
// reference's; with the draw calls and triangles of the game's frames.
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, readdirSync, statSync, mkdtempSync, rmSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { get } from "node:http";
import os from "node:os";
import path from "node:path";
import { startServer } from "../tools/serve.mjs";
import { launch, phone, repo, serve, site, toPage, touchPath } from "../tests/web/support.mjs";

const runs = Number(process.env.GEARGATE_BENCH_RUNS || 5);
const seconds = Number(process.env.GEARGATE_BENCH_SECONDS || 5);

// The stored "Quality" values and their names.
const levels = [["LOW", 0], ["MID", 1], ["HIGH", 2]];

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
    // NAME.gz is NAME as it travels, not a file of its own.
    if (!statSync(file).isFile() || name.endsWith(".gz")) continue;
    rows.push({ name, raw: statSync(file).size, gzip: await transferred(url + name) });
  }
  return rows;
}

// One cold load in a fresh context: when the first frame was drawn, when the game left its
// loading screen (the state's loading flag; absent until the game reports it), and the longest
// interval between frames from the first frame to then (the loading screen's smoothness).
async function load(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.__mainScreenAt = null;
    window.__loadingGap = 0;
    let last = null;
    const poll = t => {
      const g = window.geargate;
      if (g && g.ready && g.firstFrameAt !== null) {
        if (last !== null) window.__loadingGap = Math.max(window.__loadingGap, t - last);
        last = t;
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
  const result = await page.evaluate(() => ({ firstFrame: window.geargate.firstFrameAt, mainScreen: window.__mainScreenAt,
                                              loadingGap: window.__mainScreenAt !== null ? window.__loadingGap : null }));
  return { context, page, result };
}

// Frame intervals seen by a page over `seconds`.
const intervalsOver = page => page.evaluate(seconds => new Promise(done => {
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

// Frame intervals seen by the page and the game's own frame work over `seconds`; draw calls and
// triangles are sampled each frame, as their mean.
async function frameRate(page) {
  await page.evaluate(() => {
    window.__drawn = { frames: 0, drawCalls: 0, triangles: 0, on: true };
    const sample = () => {
      const d = window.__drawn;
      if (!d.on) return;
      const h = window.geargate.command({ cmd: "host" });
      ++d.frames;
      d.drawCalls += h.drawCalls;
      d.triangles += h.triangles || 0;
      requestAnimationFrame(sample);
    };
    requestAnimationFrame(sample);
  });
  const before = await page.evaluate(() => window.geargate.command({ cmd: "host" }));
  const intervals = await intervalsOver(page);
  const after = await page.evaluate(() => window.geargate.command({ cmd: "host" }));
  const drawn = await page.evaluate(() => { window.__drawn.on = false; return window.__drawn; });
  const frames = after.frames - before.frames;
  const work = (after.meanFrameMs * after.frames - before.meanFrameMs * before.frames) / Math.max(frames, 1);
  const total = intervals.reduce((a, b) => a + b, 0);
  return { fps: (intervals.length * 1000) / total, meanInterval: total / intervals.length,
           p95Interval: percentile(intervals, 0.95), frameWork: work, maxFrameWork: after.maxFrameMs,
           drawCalls: drawn.drawCalls / Math.max(drawn.frames, 1), triangles: drawn.triangles / Math.max(drawn.frames, 1) };
}

// The reference page's frame interval, in a fresh context of the same phone.
async function referenceRate(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.reference && window.reference.frames > 10, null, { timeout: 30000 });
  const intervals = await intervalsOver(page);
  const size = await page.evaluate(() => [window.reference.width, window.reference.height, window.reference.linked]);
  await context.close();
  const total = intervals.reduce((a, b) => a + b, 0);
  return { meanInterval: total / intervals.length, fps: (intervals.length * 1000) / total, size };
}

// The screens measured at each level, in the order a day reaches them.
const screens = ["main", "driving", "race"];

// A second launch opens with an advert: its close button is tapped once it can be, as a player
// would, so that the screens are measured without it.
async function closeAdverts(page, screen) {
  const scale = screen[0] / 1080;
  const close = await toPage(page, [screen[0] - 90 * scale, screen[1] - 90 * scale]);
  for (const until = Date.now() + 30000; Date.now() < until;) {
    const { ad } = await page.evaluate(() => window.geargate.state());
    if (!ad || ad.format === "none") return;
    if (ad.closable) await touchPath(page, [[[close.x, close.y]], [[close.x, close.y]]], { pauseMs: 600 });
    await page.waitForTimeout(500);
  }
}

// The main screen at one quality level: the choice is stored as the drop-down stores it, then the
// page loads again and starts with it.
async function levelRate(browser, url, quality) {
  const { context, page } = await load(browser, url);
  await page.evaluate(q => window.geargate.command({ cmd: "setpref", key: "Quality", type: "int", value: q }), quality);
  await page.reload();
  await page.waitForFunction(() => window.geargate && window.geargate.ready && window.geargate.state().loading === false,
                             null, { timeout: 30000 });
  const stored = await page.evaluate(() => window.geargate.state().render);
  const { screen } = await page.evaluate(() => window.geargate.command({ cmd: "host" }));
  await closeAdverts(page, screen);
  const out = { render: stored };
  out.main = await frameRate(page);
  // The first tap starts the runner, as a player starts it; held over a few slow frames, so that
  // the game sees it go down.
  const p = await toPage(page, [screen[0] / 2, screen[1] * 0.45]);
  for (let tries = 0; tries < 5 && !(await page.evaluate(() => window.geargate.state().runner?.started)); ++tries) {
    await touchPath(page, [[[p.x, p.y]], [[p.x, p.y]]], { pauseMs: 600 });
    await page.waitForTimeout(1000);
  }
  await page.waitForFunction(() => window.geargate.state().runner?.started === true, null, { timeout: 10000 });
  await page.waitForTimeout(1000);
  out.driving = await frameRate(page);
  // The runner drives itself to the drag race; the race is measured from its start.
  const raced = await page.waitForFunction(() => window.geargate.state().drag?.started === true, null,
                                           { timeout: 240000, polling: 250 }).then(() => true, () => false);
  if (raced) {
    await closeAdverts(page, screen);
    out.race = await frameRate(page);
    out.race.stillRacing = await page.evaluate(() => window.geargate.state().drag?.result === "none");
  }
  await context.close();
  return out;
}

// The window under Xvfb at each quality level: the time to render N more frames with
// --screenshot, so that start-up cancels out. The levels take turns, so that a machine whose
// load drifts slows them alike.
function measureWindow() {
  const skipAll = reason => Object.fromEntries(levels.map(([name]) => [name, { skipped: reason }]));
  const binary = process.env.GEARGATE_BINARY || path.join(repo, "build", "release", "apps", "geargate", "geargate");
  if (!existsSync(binary)) return skipAll(`no ${binary} (build the release preset)`);
  try {
    execFileSync("sh", ["-c", "command -v xvfb-run"]);
  } catch {
    return skipAll("no xvfb-run (tools/install-deps window)");
  }
  const dir = mkdtempSync(path.join(os.tmpdir(), "geargate-bench-"));
  const env = { ...process.env, ALSOFT_DRIVERS: "null", XDG_DATA_HOME: path.join(dir, "data"),
                XDG_CONFIG_HOME: path.join(dir, "config") };
  // A store of its own for each level, with the level in it as the drop-down would have left it.
  const store = quality => path.join(dir, `prefs-${quality}.sqlite`);
  const time = (quality, frames) => {
    const start = process.hrtime.bigint();
    const run = spawnSync("xvfb-run", ["-a", "-s", "-screen 0 1280x1024x24", binary, "--prefs", store(quality),
                                       "--screenshot", path.join(dir, "shot.png"), "--frames", String(frames)],
                          { encoding: "utf8", timeout: 300000, env });
    if (run.status !== 0) throw new Error((run.stderr || run.stdout || `exit ${run.status}`).trim().split("\n").pop());
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  try {
    for (const [, quality] of levels) {
      const setup = spawnSync(binary, ["--headless", "--prefs", store(quality), "--script", "-"], {
        encoding: "utf8", timeout: 60000, env,
        input: JSON.stringify({ cmd: "setpref", key: "Quality", type: "int", value: quality }) + "\n" +
               JSON.stringify({ cmd: "quit" }) + "\n" });
      if (setup.status !== 0) throw new Error(`no store: ${(setup.stderr || "").trim().split("\n").pop()}`);
    }
    const few = 30, many = 30 + 60 * seconds;
    const samples = Object.fromEntries(levels.map(([name]) => [name, { few: [], many: [] }]));
    for (let round = 0; round < 3; ++round)
      for (const [name, quality] of levels) {
        samples[name].few.push(time(quality, few));
        samples[name].many.push(time(quality, many));
      }
    return Object.fromEntries(levels.map(([name]) => {
      const perFrame = (median(samples[name].many) - median(samples[name].few)) / (many - few);
      return [name, { fps: 1000 / perFrame, frameTime: perFrame }];
    }));
  } catch (e) {
    return skipAll(`the window did not run: ${e.message}`);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const { server, url } = await serve();
const bench = path.dirname(fileURLToPath(import.meta.url));
const referenceServer = await startServer({ root: bench, port: 0, host: "127.0.0.1" });
const referenceUrl = referenceServer.url + "reference.html";
// Another build's site (an older commit's, say) measured in turns with this one, level by level.
const compare = process.env.GEARGATE_BENCH_COMPARE
  ? await startServer({ root: process.env.GEARGATE_BENCH_COMPARE, port: 0, host: "127.0.0.1" }) : null;
const browser = await launch();
try {
  const files = await transfer(url);
  // The cold loads of the other build take turns with this one's, so that a load that drifts
  // slows both alike.
  const loads = { this: { firstFrames: [], mainScreens: [], gaps: [] }, compared: { firstFrames: [], mainScreens: [], gaps: [] } };
  for (let i = 0; i < runs; ++i)
    for (const [which, at] of [["compared", compare?.url], ["this", url]]) {
      if (!at) continue;
      const { context, result } = await load(browser, at);
      loads[which].firstFrames.push(result.firstFrame);
      if (result.mainScreen !== null) loads[which].mainScreens.push(result.mainScreen);
      if (result.loadingGap !== null) loads[which].gaps.push(result.loadingGap);
      await context.close();
    }
  const { firstFrames, mainScreens } = loads.this;
  // GEARGATE_BENCH_FRAMES=0 measures the download and the cold loads only.
  const frameRuns = process.env.GEARGATE_BENCH_FRAMES !== "0";
  const browserRates = {}, compareRates = {};
  const references = [];
  for (const [name, quality] of frameRuns ? levels : []) {
    references.push(await referenceRate(browser, referenceUrl));
    if (compare) compareRates[name] = await levelRate(browser, compare.url, quality);
    browserRates[name] = await levelRate(browser, url, quality);
  }
  if (frameRuns) references.push(await referenceRate(browser, referenceUrl));
  const reference = frameRuns ? median(references.map(r => r.meanInterval)) : null;
  const windowRates = process.env.GEARGATE_BENCH_WINDOW === "0" || !frameRuns
    ? Object.fromEntries(levels.map(([name]) => [name, { skipped: frameRuns ? "GEARGATE_BENCH_WINDOW=0" : "GEARGATE_BENCH_FRAMES=0" }])) : measureWindow();

  const total = files.reduce((a, f) => a + f.gzip, 0);
  console.log("transfer (gzip as served by tools/serve.mjs):");
  for (const f of files) console.log(`  ${f.name.padEnd(16)} ${kb(f.raw).padStart(11)} raw ${kb(f.gzip).padStart(11)} gzip`);
  console.log(`  ${"total".padEnd(16)} ${kb(files.reduce((a, f) => a + f.raw, 0)).padStart(11)} raw ${kb(total).padStart(11)} gzip`);
  console.log(`headless Chromium, ${phone.viewport.width}x${phone.viewport.height} CSS px at ${phone.deviceScaleFactor}x, ` +
              `software WebGL, served on 127.0.0.1 (median of ${runs} cold loads):`);
  const printLoads = ({ firstFrames, mainScreens, gaps }) => {
    console.log(`  first frame      ${ms(median(firstFrames))} after navigation (min ${ms(Math.min(...firstFrames))}, max ${ms(Math.max(...firstFrames))})`);
    console.log(`  main screen      ${mainScreens.length ? ms(median(mainScreens)) : "n/a (the scene reports no loading screen)"}`);
    if (gaps.length) console.log(`  loading screen   longest frame interval ${ms(median(gaps))} (median over the loads; max ${ms(Math.max(...gaps))})`);
  };
  if (compare) {
    console.log(`  the build in ${process.env.GEARGATE_BENCH_COMPARE}, in turns with this one:`);
    printLoads(loads.compared);
    console.log("  this build:");
  }
  printLoads(loads.this);
  if (!frameRuns) console.log("  frame rates      skipped: GEARGATE_BENCH_FRAMES=0");
  const [rw, rh] = frameRuns ? references[0].size : [];
  if (frameRuns) console.log(`  reference page   ${ms(reference)} a frame (${(1000 / reference).toFixed(1)} fps, ${rw}x${rh}; ` +
              `median of ${references.length} runs: ${references.map(r => r.meanInterval.toFixed(1)).join(", ")} ms)`);
  const printRates = (title, rates) => {
    if (title) console.log(`  ${title}:`);
    for (const [name] of frameRuns ? levels : []) {
      const level = rates[name];
      console.log(`  ${name} (render scale ${level.render ? level.render.renderScale : "n/a"}):`);
      for (const screen of screens) {
        const rate = level[screen];
        if (!rate) {
          console.log(`    ${screen.padEnd(8)} not reached`);
          continue;
        }
        rate.ratio = rate.meanInterval / reference;
        console.log(`    ${screen.padEnd(8)} ${rate.ratio.toFixed(2)}x the reference; ${rate.fps.toFixed(1)} fps over ${seconds} s, ` +
                    `interval mean ${ms(rate.meanInterval)}, p95 ${ms(rate.p95Interval)}; frame work ${ms(rate.frameWork)} ` +
                    `mean; ${rate.drawCalls.toFixed(0)} draw calls, ${rate.triangles.toFixed(0)} triangles a frame` +
                    (rate.stillRacing === false ? " (the race ended while measured)" : ""));
      }
    }
  };
  if (compare && frameRuns) printRates(`the build in ${process.env.GEARGATE_BENCH_COMPARE}, in turns with this one`, compareRates);
  if (frameRuns) printRates(compare ? "this build" : "", browserRates);
  console.log("window under Xvfb (software GL, 540x960):");
  for (const [name] of levels) {
    const window = windowRates[name];
    if (window.skipped) console.log(`  ${name.padEnd(4)} skipped: ${window.skipped}`);
    else console.log(`  ${name.padEnd(4)} frame rate  ${window.fps.toFixed(1)} fps (${ms(window.frameTime)} a frame, start-up excluded)`);
  }
  console.log("json: " + JSON.stringify({ files, firstFrameMs: median(firstFrames), mainScreenMs: mainScreens.length ? median(mainScreens) : null,
                                          loads, 
                                          reference: { meanIntervalMs: reference, runs: references }, browser: browserRates,
                                          compared: compare ? compareRates : undefined,
                                          window: windowRates }));
} finally {
  await browser.close();
  for (const s of [server, referenceServer.server, ...(compare ? [compare.server] : [])]) {
    s.closeAllConnections();
    s.close();
  }
}
