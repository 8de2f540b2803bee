// Measures the browser build and the window: what a page load transfers (gzipped as served), the
// time from navigation to the first drawn frame and to the main screen, and frames per second
// with the time each frame takes at each graphics quality level, in headless Chromium (software
// WebGL) and in the window under Xvfb (software GL). Run through bench/web-metrics, which builds
// first. The window runs keep their store, events and settings in a temporary folder.
// The browser's frames are measured on the main screen, driving and in the drag race, each after
// the loading screen and any advert. GPU-synced: each animation frame's callback is timed until the GPU
// has done its work (a one-pixel read at its end, by a hook injected before the page's scripts), in short windows taken in
// turns with the reference page (bench/reference.html: the same canvas, cleared and covered by one
// textured quad a frame), the page not measured held meanwhile; the figure is the game's frame over
// the reference's, the median over the windows. Beside it the frame rate at the display's rate
// (no read-back, the reference held), with the draw calls and triangles of the game's frames. The
// window under Xvfb is timed by the protocol's clock over a script that reaches each screen.
import { execFileSync, spawnSync } from "node:child_process";
import { copyFileSync, existsSync, readdirSync, readFileSync, statSync, mkdtempSync, rmSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { get } from "node:http";
import os from "node:os";
import path from "node:path";
import { startServer } from "../tools/serve.mjs";
import { countBytes, launch, phone, repo, serve, site, toPage, touchPath } from "../tests/web/support.mjs";

const runs = Number(process.env.GEARGATE_BENCH_RUNS || 5);
const seconds = Number(process.env.GEARGATE_BENCH_SECONDS || 5);
// GPU-synced windows of each screen, each as long, taken in turns with the reference's.
const syncWindows = Math.max(5, runs);
const syncSeconds = 1;
const loadAverage = () => readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ");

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

// Injected before any of a page's scripts: animation frames can run as usual ("off"), timed until
// the GPU has done the callback's work ("sync"), or be held ("hold": their callbacks wait, and run
// again on release). The bench's own loops use the untouched requestAnimationFrame. Chromium's
// gl.finish() only flushes; reading back one pixel waits for every command before it.
function syncHook() {
  const raf = window.requestAnimationFrame.bind(window);
  const held = [];
  const pixel = new Uint8Array(4);
  const sync = window.__sync = { mode: "off", gl: null, frames: [], raf,
    set(mode) {
      sync.mode = mode;
      sync.frames = [];
      if (mode !== "hold") for (const cb of held.splice(0)) raf(cb);
    } };
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    const context = getContext.call(this, type, ...rest);
    if (context && type === "webgl2" && !sync.gl) sync.gl = context;
    return context;
  };
  window.requestAnimationFrame = cb => raf(t => {
    if (sync.mode === "hold") return void held.push(cb);
    if (sync.mode !== "sync" || !sync.gl) return cb(t);
    const start = performance.now();
    cb(t);
    const gl = sync.gl;
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    sync.frames.push(performance.now() - start);
  });
}

// One cold load in a fresh context: when the first frame was drawn, when the game left its
// loading screen (the state's loading flag; absent until the game reports it), and the longest
// interval between frames from the first frame to then (the loading screen's smoothness).
async function load(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(syncHook);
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
      window.__sync.raf(poll);
    };
    window.__sync.raf(poll);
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
const intervalsOver = (page, seconds) => page.evaluate(seconds => new Promise(done => {
    const out = [];
    let last = null;
    const end = performance.now() + seconds * 1000;
    const tick = t => {
      if (last !== null) out.push(t - last);
      last = t;
      if (t < end) window.__sync.raf(tick); else done(out);
    };
    window.__sync.raf(tick);
  }), seconds);

const setMode = (page, mode) => page.evaluate(mode => window.__sync.set(mode), mode);

// The median GPU-synced frame of a page over one window, the other page held.
async function syncedWindow(page, other) {
  await setMode(other, "hold");
  await setMode(page, "sync");
  await page.waitForTimeout(syncSeconds * 1000);
  const frames = await page.evaluate(() => window.__sync.frames);
  await setMode(page, "off");
  await setMode(other, "off");
  // The first frame after a hold may carry the held page's catching up: left out.
  return frames.length > 1 ? median(frames.slice(1)) : null;
}

// GPU-synced windows of the game and of the reference, in turns: the game's and the reference's
// median frames and the median of each pair's ratio.
async function synced(page, reference) {
  const game = [], ref = [], ratios = [];
  for (let i = 0; i < syncWindows; ++i) {
    const r = await syncedWindow(reference, page);
    const g = await syncedWindow(page, reference);
    if (g === null || r === null) continue;
    game.push(g);
    ref.push(r);
    ratios.push(g / r);
  }
  return { gameMs: median(game), referenceMs: median(ref), ratio: median(ratios), ratios, windows: ratios.length };
}

// At the display's rate, the reference held: frame intervals seen by the page and the game's own
// frame work over `seconds`; draw calls and triangles are sampled each frame, as their mean.
async function displayRate(page, reference) {
  await setMode(reference, "hold");
  await page.evaluate(() => {
    window.__drawn = { frames: 0, drawCalls: 0, triangles: 0, on: true };
    const sample = () => {
      const d = window.__drawn;
      if (!d.on) return;
      const h = window.geargate.command({ cmd: "host" });
      ++d.frames;
      d.drawCalls += h.drawCalls;
      d.triangles += h.triangles || 0;
      window.__sync.raf(sample);
    };
    window.__sync.raf(sample);
  });
  const before = await page.evaluate(() => window.geargate.command({ cmd: "host" }));
  const intervals = await intervalsOver(page, seconds);
  const after = await page.evaluate(() => window.geargate.command({ cmd: "host" }));
  const drawn = await page.evaluate(() => { window.__drawn.on = false; return window.__drawn; });
  await setMode(reference, "off");
  const frames = after.frames - before.frames;
  const work = (after.meanFrameMs * after.frames - before.meanFrameMs * before.frames) / Math.max(frames, 1);
  const total = intervals.reduce((a, b) => a + b, 0);
  return { fps: (intervals.length * 1000) / total, meanInterval: total / intervals.length,
           p95Interval: percentile(intervals, 0.95), frameWork: work,
           drawCalls: drawn.drawCalls / Math.max(drawn.frames, 1), triangles: drawn.triangles / Math.max(drawn.frames, 1) };
}

async function frameRate(page, reference) {
  const sync = await synced(page, reference);
  return { ...(await displayRate(page, reference)), sync };
}

// The reference page in a context of the same phone, held until measured.
async function openReference(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(syncHook);
  await page.goto(url);
  await page.waitForFunction(() => window.reference && window.reference.frames > 10, null, { timeout: 30000 });
  await setMode(page, "hold");
  const size = await page.evaluate(() => [window.reference.width, window.reference.height, window.reference.linked]);
  return { context, page, size };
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
async function levelRate(browser, url, quality, reference) {
  const { context, page } = await load(browser, url);
  await page.evaluate(q => window.geargate.command({ cmd: "setpref", key: "Quality", type: "int", value: q }), quality);
  await page.reload();
  await page.waitForFunction(() => window.geargate && window.geargate.ready && window.geargate.state().loading === false,
                             null, { timeout: 30000 });
  const stored = await page.evaluate(() => window.geargate.state().render);
  const { screen } = await page.evaluate(() => window.geargate.command({ cmd: "host" }));
  await closeAdverts(page, screen);
  const out = { render: stored };
  out.main = await frameRate(page, reference);
  // The first tap starts the runner, as a player starts it; held over a few slow frames, so that
  // the game sees it go down.
  const p = await toPage(page, [screen[0] / 2, screen[1] * 0.45]);
  for (let tries = 0; tries < 5 && !(await page.evaluate(() => window.geargate.state().runner?.started)); ++tries) {
    await touchPath(page, [[[p.x, p.y]], [[p.x, p.y]]], { pauseMs: 600 });
    await page.waitForTimeout(1000);
  }
  await page.waitForFunction(() => window.geargate.state().runner?.started === true, null, { timeout: 10000 });
  await page.waitForTimeout(1000);
  out.driving = await frameRate(page, reference);
  // The runner drives itself to the drag race; the race is measured from its start.
  const raced = await page.waitForFunction(() => window.geargate.state().drag?.started === true, null,
                                           { timeout: 240000, polling: 250 }).then(() => true, () => false);
  if (raced) {
    await closeAdverts(page, screen);
    out.race = await frameRate(page, reference);
    out.race.stillRacing = await page.evaluate(() => window.geargate.state().drag?.result === "none");
  }
  await context.close();
  return out;
}

// The window under Xvfb at each quality level, timed by the protocol's clock over a script that
// shows each of its frames: past the loading screen and the second launch's advert (closed early,
// as a person would), the main screen; a tap, then driving; the drag race once it has started.
// Each run starts from a copy of the same store, so that all are the same second launch; the
// levels take turns, so that a machine whose load drifts slows them alike. The script's frames are
// a tenth of a second of play each, so that the runner reaches the race in 400 drawn frames rather
// than 2400: a frame draws the same scene whatever its length, and the game's own work (tens of
// microseconds) is nothing beside the drawing.
const windowFrames = 90;
const windowFps = 10;
const windowSize = [540, 960];
function windowScript(raceAt) {
  const clocked = () => [{ cmd: "clock" }, { cmd: "step", frames: windowFrames }, { cmd: "clock" }];
  const [w, h] = windowSize;
  const lines = [{ cmd: "ads", viewer: "close_early" }, { cmd: "step", frames: 10 * windowFps }, ...clocked(),
                 { cmd: "touch", phase: "began", x: w / 2, y: h * 0.45 }, { cmd: "step", frames: 2 },
                 { cmd: "touch", phase: "ended", x: w / 2, y: h * 0.45 }, { cmd: "step", frames: windowFps }, ...clocked()];
  if (raceAt !== null) lines.push({ cmd: "step", frames: raceAt }, ...clocked());
  lines.push({ cmd: "state" }, { cmd: "quit" });
  return lines.map(l => JSON.stringify(l)).join("\n") + "\n";
}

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
  const copy = quality => {
    const file = path.join(dir, "run.sqlite");
    rmSync(file, { force: true });
    copyFileSync(store(quality), file);
    return file;
  };
  const answers = out => out.trim().split("\n").filter(l => l.startsWith("{")).map(l => JSON.parse(l));
  try {
    for (const [, quality] of levels) {
      const setup = spawnSync(binary, ["--headless", "--prefs", store(quality), "--script", "-"], {
        encoding: "utf8", timeout: 60000, env,
        input: JSON.stringify({ cmd: "setpref", key: "Quality", type: "int", value: quality }) + "\n" +
               JSON.stringify({ cmd: "quit" }) + "\n" });
      if (setup.status !== 0) throw new Error(`no store: ${(setup.stderr || "").trim().split("\n").pop()}`);
    }
    // When the race starts after the driving window: the headless host plays the same script
    // (same seed, screen and fixed frame time) and looks every 10 frames.
    const probe = [...windowScript(null).trim().split("\n").slice(0, -2)];
    for (let i = 0; i < 200; ++i) probe.push(JSON.stringify({ cmd: "step", frames: 10 }), JSON.stringify({ cmd: "state" }));
    const hostArgs = ["--fps", String(windowFps), "--prefs"];
    const probed = spawnSync(binary, ["--headless", "--screen", windowSize.join("x"), ...hostArgs, copy(1), "--script", "-"],
                             { encoding: "utf8", timeout: 120000, env, input: probe.join("\n") + "\n", maxBuffer: 1 << 28 });
    const states = answers(probed.stdout || "").filter(a => a.drag !== undefined || a.runner !== undefined);
    const started = states.findIndex(a => a.drag?.started === true);
    const raceAt = started < 0 ? null : (started + 1) * 10;
    const samples = Object.fromEntries(levels.map(([name]) => [name, { main: [], driving: [], race: [] }]));
    for (let round = 0; round < runs; ++round)
      for (const [name, quality] of levels) {
        const run = spawnSync("xvfb-run", ["-a", "-s", "-screen 0 1280x1024x24", binary, ...hostArgs, copy(quality),
                                           "--script", "-"],
                              { encoding: "utf8", timeout: 600000, env, input: windowScript(raceAt), maxBuffer: 1 << 28 });
        if (run.status !== 0) throw new Error((run.stderr || run.stdout || `exit ${run.status}`).trim().split("\n").pop());
        const clocks = answers(run.stdout).filter(a => a.ms !== undefined).map(a => a.ms);
        ["main", "driving", "race"].forEach((screen, i) => {
          if (clocks.length >= 2 * i + 2) samples[name][screen].push((clocks[2 * i + 1] - clocks[2 * i]) / windowFrames);
        });
      }
    return Object.fromEntries(levels.map(([name]) => [name, Object.fromEntries(["main", "driving", "race"].map(screen => {
      const xs = samples[name][screen];
      return [screen, xs.length ? { fps: 1000 / median(xs), frameTime: median(xs), windows: xs.length } : null];
    }))]));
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
  // A second visit in the same browser profile, once the service worker keeps the build.
  const count = countBytes(server);
  const revisit = { firstFrames: [], bytes: [] };
  for (let i = 0; i < runs; ++i) {
    const { context, page } = await load(browser, url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    // The first tab closed, as a player who comes back later: it would share the machine.
    await page.close();
    // Later, as the comment says: a tab opened the moment another closes can still find the
    // closing tab's lock held, and waits behind "open in another tab".
    await new Promise(done => setTimeout(done, 1000));
    count.reset();
    const again = await context.newPage();
    await again.addInitScript(syncHook);
    await again.goto(url);
    await again.waitForFunction(() => window.geargate && window.geargate.firstFrameAt !== null, null, { timeout: 30000 });
    await again.waitForTimeout(500);
    revisit.firstFrames.push(await again.evaluate(() => window.geargate.firstFrameAt));
    revisit.bytes.push(count.bytes);
    await context.close();
  }
  // GEARGATE_BENCH_FRAMES=0 measures the download and the cold loads only.
  const frameRuns = process.env.GEARGATE_BENCH_FRAMES !== "0";
  // GEARGATE_BENCH_BROWSER=0 leaves the browser's frames out (the window's only).
  const browserRuns = frameRuns && process.env.GEARGATE_BENCH_BROWSER !== "0";
  const browserRates = {}, compareRates = {};
  const loadBefore = loadAverage();
  const reference = browserRuns ? await openReference(browser, referenceUrl) : null;
  for (const [name, quality] of browserRuns ? levels : []) {
    if (compare) compareRates[name] = await levelRate(browser, compare.url, quality, reference.page);
    browserRates[name] = await levelRate(browser, url, quality, reference.page);
  }
  if (reference) await reference.context.close();
  const loadBrowser = loadAverage();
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
  console.log(`  second visit     ${kb(median(revisit.bytes))} downloaded, first frame ${ms(median(revisit.firstFrames))} after ` +
              `navigation (median of ${runs}; the build from the service worker's cache)`);
  if (!browserRuns) console.log("  frame rates      skipped: GEARGATE_BENCH_FRAMES=0");
  if (browserRuns) {
    const [rw, rh] = reference.size;
    console.log(`  frames at ${rw}x${rh} device pixels, machine load ${loadBefore} before, ${loadBrowser} after; GPU-synced ` +
                `(a one-pixel read per frame), median of ${syncWindows} windows of ${syncSeconds} s taken in turns with the ` +
                `reference page's, as the game's frame over the reference's; then ${seconds} s at the display's rate:`);
  }
  const printRates = (title, rates) => {
    if (title) console.log(`  ${title}:`);
    for (const [name] of browserRuns ? levels : []) {
      const level = rates[name];
      console.log(`  ${name} (render scale ${level.render ? level.render.renderScale : "n/a"}):`);
      for (const screen of screens) {
        const rate = level[screen];
        if (!rate) {
          console.log(`    ${screen.padEnd(8)} not reached`);
          continue;
        }
        const { sync } = rate;
        console.log(`    ${screen.padEnd(8)} ${sync.ratio.toFixed(2)}x the reference GPU-synced (${ms(sync.gameMs)} against ` +
                    `${ms(sync.referenceMs)}; windows ${sync.ratios.map(r => r.toFixed(2)).join(", ")}); ` +
                    `${rate.fps.toFixed(1)} fps at the display's rate, p95 interval ${ms(rate.p95Interval)}; ` +
                    `frame work ${ms(rate.frameWork)} mean; ${rate.drawCalls.toFixed(0)} draw calls, ` +
                    `${rate.triangles.toFixed(0)} triangles a frame` +
                    (rate.stillRacing === false ? " (the race ended while measured)" : ""));
      }
    }
  };
  if (compare && browserRuns) printRates(`the build in ${process.env.GEARGATE_BENCH_COMPARE}, in turns with this one`, compareRates);
  if (browserRuns) printRates(compare ? "this build" : "", browserRates);
  console.log(`window under Xvfb (software GL, ${windowSize.join("x")}), ${windowFrames} frames a window, ` +
              `median of ${runs} runs taken in turns; machine load ${loadAverage()} after:`);
  for (const [name] of levels) {
    const window = windowRates[name];
    if (window.skipped) {
      console.log(`  ${name.padEnd(4)} skipped: ${window.skipped}`);
      continue;
    }
    console.log(`  ${name.padEnd(4)} ` + screens.map(screen => window[screen]
      ? `${screen} ${window[screen].fps.toFixed(1)} fps (${ms(window[screen].frameTime)})` : `${screen} not reached`).join(", "));
  }
  console.log("json: " + JSON.stringify({ files, firstFrameMs: median(firstFrames), mainScreenMs: mainScreens.length ? median(mainScreens) : null,
                                          loads, revisit,
                                          load: { before: loadBefore, browser: browserRuns ? loadBrowser : null, end: loadAverage() },
                                          browser: browserRates,
                                          compared: compare ? compareRates : undefined,
                                          window: windowRates }));
} finally {
  await browser.close();
  for (const s of [server, referenceServer.server, ...(compare ? [compare.server] : [])]) {
    s.closeAllConnections();
    s.close();
  }
}
