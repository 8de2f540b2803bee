// The game's own work as wasm against native on the same seed and script: the bench mode
// (apps/web/BenchMain.cpp) as wasm in headless Chromium and built natively (script_bench), both
// gathering their answers in a string, each timing the same steps with the protocol's clock, and
// all ending in the same state. The native headless host, which writes and flushes each answer,
// runs in the same turns: its excess over script_bench is the protocol's output, measured apart.
// Run through bench/wasm-native, which builds first. GEARGATE_BENCH_COMPARE=<bench folder> times
// another bench build in turns with this one; GEARGATE_BENCH_PROFILE=<file> writes Chromium's
// CPU profile of the last wasm run (link with --profiling-funcs to see the names).
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { startServer } from "../tools/serve.mjs";
import { launch, repo } from "../tests/web/support.mjs";

const runs = Number(process.env.GEARGATE_BENCH_RUNS || 5);
const seed = 7;
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Past the loading screen, a stretch on the main screen, then a stretch of driving with the
// finger moving from side to side, as game_frame_bench does.
const phases = [["main screen", 600], ["driving", 1200]];
function script() {
  const lines = [{ cmd: "step", frames: 360 }, { cmd: "clock" }, { cmd: "step", frames: phases[0][1] }, { cmd: "clock" },
                 { cmd: "touch", phase: "began", x: 540, y: 600 }, { cmd: "step" }, { cmd: "clock" }];
  let x = 540;
  for (let i = 0; i < phases[1][1]; ++i) {
    x = x > 900 ? 200 : x + 4;
    lines.push({ cmd: "touch", phase: "moved", x, y: 600 }, { cmd: "step" });
  }
  lines.push({ cmd: "clock" }, { cmd: "touch", phase: "ended", x, y: 600 }, { cmd: "step" }, { cmd: "state" },
             { cmd: "quit" });
  return lines.map(l => JSON.stringify(l)).join("\n") + "\n";
}

// Milliseconds a frame in each phase, and the final state answer.
function read(answers) {
  const lines = answers.trim().split("\n").map(l => JSON.parse(l));
  const clocks = lines.filter(l => l.ms !== undefined).map(l => l.ms);
  const state = lines[lines.length - 2];
  if (clocks.length !== 4 || !state.ok) throw new Error("the script did not run through: " + answers.slice(-400));
  return { frameMs: [(clocks[1] - clocks[0]) / phases[0][1], (clocks[3] - clocks[2]) / phases[1][1]],
           state: JSON.stringify(state) };
}

const args = ["--headless", "--seed", String(seed)];

const loadAverage = () => readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ");
const build = path.join(repo, "build", "release");
const hostBinary = process.env.GEARGATE_BINARY || path.join(build, "apps", "geargate", "geargate");
const stringBinary = process.env.GEARGATE_SCRIPT_BENCH || path.join(build, "bench", "script_bench");

// A native process over the script: the headless host reading it on standard input and
// flushing each answer, or script_bench reading it from a file and printing all at the end.
function native(binary, text) {
  const home = mkdtempSync(path.join(os.tmpdir(), "geargate-wasm-native-"));
  try {
    const scriptFile = path.join(home, "script.jsonl");
    writeFileSync(scriptFile, text);
    const flushing = binary === hostBinary;
    const run = spawnSync(binary, [...args, "--script", flushing ? "-" : scriptFile],
                          { input: flushing ? text : "", encoding: "utf8", maxBuffer: 1 << 28,
                            env: { ...process.env, ALSOFT_DRIVERS: "null", XDG_DATA_HOME: path.join(home, "data"),
                                   XDG_CONFIG_HOME: path.join(home, "config") } });
    if (run.status !== 0) throw new Error(`${binary}: exit ${run.status} ${run.stderr}`);
    return read(run.stdout);
  } finally {
    rmSync(home, { recursive: true, force: true });
  }
}

const profileFile = process.env.GEARGATE_BENCH_PROFILE;

async function wasm(browser, url, text) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(t => { window.geargateBenchScript = t; }, text);
  let profiler = null;
  if (profileFile) {
    // A page of the same origin first, so that the profiler's renderer is the bench's.
    await page.goto(url + "nothing-here").catch(() => {});
    profiler = await context.newCDPSession(page);
    await profiler.send("Profiler.enable");
    await profiler.send("Profiler.setSamplingInterval", { interval: 100 });
    await profiler.send("Profiler.start");
  }
  await page.goto(url + "index.html?args=" + encodeURIComponent(JSON.stringify(args)));
  await page.waitForFunction(() => window.geargateBench && window.geargateBench.code !== null, null, { timeout: 600000 });
  const { answers, code } = await page.evaluate(() => window.geargateBench);
  if (profiler) writeFileSync(profileFile, JSON.stringify((await profiler.send("Profiler.stop")).profile));
  await context.close();
  if (code !== 0) throw new Error(`bench mode: exit ${code} ${answers.slice(-400)}`);
  return read(answers);
}

// Two Chromiums: one as a page gets it (each function compiled when first called, in baseline
// code, and moved to optimised code in the background once it is hot), and one that compiles
// all of the module optimised before main runs. Each timed stretch is a fraction of a second,
// so the first pays for much of that compiling; the second is the code's own speed.
const modes = [["as loaded", []], ["optimised", ["--js-flags=--no-liftoff --no-wasm-lazy-compilation"]]];
const roots = [process.env.GEARGATE_WEB_BENCH || path.join(repo, "build", "web", "apps", "web", "bench")];
if (process.env.GEARGATE_BENCH_COMPARE) roots.push(path.resolve(process.env.GEARGATE_BENCH_COMPARE));
for (const root of roots)
  if (!existsSync(path.join(root, "geargate_bench.js"))) throw new Error(`no bench mode at ${root} (tools/build-web --bench)`);
for (const binary of [hostBinary, stringBinary])
  if (!existsSync(binary)) throw new Error(`no ${binary} (cmake --build --preset release)`);
const text = script();
const servers = await Promise.all(roots.map(root => startServer({ root, port: 0, host: "127.0.0.1" })));
const browsers = await Promise.all(modes.map(([, flags]) => launch(flags)));
try {
  const loadBefore = loadAverage();
  const n = [], host = [], w = roots.map(() => modes.map(() => []));
  // In turns, so that a busy machine weighs on each alike.
  for (let i = 0; i < runs; ++i) {
    n.push(native(stringBinary, text));
    host.push(native(hostBinary, text));
    for (let b = 0; b < roots.length; ++b)
      for (let m = 0; m < modes.length; ++m) w[b][m].push(await wasm(browsers[m], servers[b].url, text));
  }
  const states = new Set([n, host, ...w.flat()].flat().map(r => r.state));
  console.log(`wasm (headless Chromium) against native, both writing their answers to a string, seed ${seed}, ` +
              `median of ${runs} runs each taken in turns; machine load ${loadBefore} before, ${loadAverage()} after:`);
  phases.forEach(([name, frames], i) => {
    const nm = median(n.map(r => r.frameMs[i]));
    const hm = median(host.map(r => r.frameMs[i]));
    console.log(`  ${name} (${frames} frames): native ${(nm * 1000).toFixed(1)} us a frame ` +
                `(the headless host, flushing each answer: ${(hm * 1000).toFixed(1)} us, of which the output ` +
                `${((hm - nm) * 1000).toFixed(1)} us)`);
    roots.forEach((root, b) => modes.forEach(([mode], m) => {
      const wm = median(w[b][m].map(r => r.frameMs[i]));
      console.log(`    wasm ${mode.padEnd(9)} ${(wm * 1000).toFixed(1).padStart(6)} us: ${(wm / nm).toFixed(2)}x` +
                  (roots.length > 1 ? `  ${root}` : ""));
    }));
  });
  console.log(`  final state  ${states.size === 1 ? "the same on all" : "DIFFERS"}`);
  if (states.size !== 1) process.exitCode = 1;
} finally {
  await Promise.all(browsers.map(browser => browser.close()));
  for (const { server } of servers) {
    server.closeAllConnections();
    server.close();
  }
}
