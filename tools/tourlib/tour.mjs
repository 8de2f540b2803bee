// The screen tour: plays fixed paths through every screen and moment of the game, looks at each
// moment as a program can (the interface's layout; in the window also the sky's pixels) and
// writes the screenshots with one contact sheet, tour/index.html, for a person to look at.
//
//   tools/tour [--out DIR] [--host window|headless|web]... [--size WxH]... [--quality low|mid|high]...
//              [--path NAME]... [--jobs N]
//
// Defaults: the window host under a virtual display when xvfb-run is there (else headless),
// portrait 540x960 and 540x1170 with every path, 16:9 1280x720 and 1920x1080 with the short
// path (the game keeps a portrait frame in the middle), the quality the store holds (mid). Exits 1
// when a check failed.
import { mkdirSync, writeFileSync, rmSync, existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { Game, hasXvfb, prepareStore } from "./native.mjs";
import { paths, advertButtons, pathsFor } from "./paths.mjs";
import * as checks from "./checks.mjs";
import { isKnown } from "./checks.mjs";
import { writeSheet } from "./sheet.mjs";
import { webTour, webShapes } from "./web.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "..", "..");

function parseArgs(argv) {
  const o = { out: path.join(repo, "tour"), hosts: [], sizes: [], qualities: [], paths: [], jobs: 3, drawEvery: 6 };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i], v = () => argv[++i];
    if (a === "--out") o.out = path.resolve(v());
    else if (a === "--host") o.hosts.push(v());
    else if (a === "--size") o.sizes.push(v());
    else if (a === "--quality") o.qualities.push(v());
    else if (a === "--path") o.paths.push(v());
    else if (a === "--jobs") o.jobs = Number(v());
    else if (a === "--draw-every") o.drawEvery = Number(v());
    else if (a === "--help") {
      console.log("tools/tour [--out DIR] [--host window|headless|web]... [--size WxH]... [--quality low|mid|high]... [--path NAME]... [--jobs N]");
      process.exit(0);
    } else throw new Error(`unknown option ${a}`);
  }
  if (o.hosts.length === 0) o.hosts.push(hasXvfb() ? "window" : "headless");
  o.defaultSizes = o.sizes.length === 0;
  if (o.defaultSizes) o.sizes.push("540x960", "540x1170", "1280x720", "1920x1080");
  if (o.qualities.length === 0) o.qualities.push("mid");
  return o;
}

// Shapes only a browser has: a phone held sideways (the turn screen) and a tablet.
const webOnly = size => size in webShapes;

const qualityIndex = { low: 0, mid: 1, high: 2 };

// Below the horizon the sky may show through a share this small (edges of trees, a rounding
// pixel row); more is a hole in the ground.
const kSkyShare = 0.002;

// One run of one path on the native game; returns its moments.
async function runNative(binary, options, job) {
  const { path: p, host, size, quality } = job;
  const [width, height] = size.split("x").map(Number);
  const tag = `${host}-${size}-${quality}-${p.name}`;
  const dir = path.join(options.out, "shots");
  const store = path.join(options.out, "stores", `${tag}.sqlite`);
  rmSync(store, { force: true });
  await prepareStore(binary, store, [["Quality", "int", qualityIndex[quality]], ...p.prefs]);
  const game = new Game(binary, { window: host === "window", width, height, prefs: store, scene: p.scene, seed: p.seed ?? 1 });
  // Drawing every frame in software would take most of the run: each moment is drawn afresh.
  if (host === "window") await game.cmd({ cmd: "draw", every: options.drawEvery });
  // Touches and the layout are in the game's frame, which in a wide window is narrower.
  const frame = (await game.layout()).screen ?? [width, height];
  const moments = [];
  const tour = {
    game, size: frame, seen: new Set(),
    async moment(name, screens, extra = {}) {
      const layout = await game.layout();
      const faults = [...checks.textsOverlap(layout), ...checks.reachable(layout, screens), ...checks.belongs(layout, screens),
                      ...checks.dialogsOpaque(layout), ...checks.advertButtonsMarked(layout, advertButtons)];
      if (extra.check) faults.push(...(await extra.check(tour, layout)));
      const known = [];
      let file = null;
      if (host === "window") {
        file = `${tag}-${String(moments.length).padStart(2, "0")}-${name}.png`;
        const skyFile = extra.world ? file.replace(/\.png$/, "-sky.png") : null;
        const shot = await game.cmd({ cmd: "screenshot", file: path.join(dir, file), sky: !!extra.world,
                                      ...(skyFile ? { skyFile: path.join(dir, skyFile) } : {}) });
        if (skyFile) extra.skyFile = skyFile;
        if (!shot.ok) faults.push(`screenshot: ${shot.error}`);
        else if (extra.world && shot.skyBelowHorizon > kSkyShare * frame[0] * frame[1])
          faults.push(`sky below the horizon: ${shot.skyBelowHorizon} pixels (${(100 * shot.skyBelowHorizon / (frame[0] * frame[1])).toFixed(1)}% of the screen)`);
      }
      known.push(...faults.filter(isKnown));
      moments.push({ name, screens, faults: faults.filter(f => !isKnown(f)), known, file, skyFile: extra.skyFile ?? null,
                     host, size, quality, path: p.name });
    },
  };
  try {
    await p.run(tour);
  } catch (e) {
    moments.push({ name: "path stopped", screens: [], faults: [String(e.message || e)], known: [], file: null, host, size, quality, path: p.name });
  }
  await game.quit();
  return moments;
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const binary = process.env.GEARGATE_BINARY || path.join(repo, "build", "release", "apps", "geargate", "geargate");
  if (!existsSync(binary)) throw new Error(`no game at ${binary}: build it first (cmake --build --preset release)`);
  mkdirSync(path.join(options.out, "shots"), { recursive: true });
  mkdirSync(path.join(options.out, "stores"), { recursive: true });
  const jobs = [];
  for (const host of options.hosts.filter(h => h !== "web"))
    for (const size of options.sizes.filter(s => !webOnly(s)))
      for (const quality of host === "window" ? options.qualities : ["mid"])
        for (const p of options.paths.length ? paths.filter(p => options.paths.includes(p.name)) : pathsFor(size))
          jobs.push({ path: p, host, size, quality });
  const moments = [];
  // A few games at once: each is one process, most of the time in software rendering.
  const queue = [...jobs];
  await Promise.all(Array.from({ length: Math.max(1, options.jobs) }, async () => {
    while (queue.length) {
      const job = queue.shift();
      const started = Date.now();
      const found = await runNative(binary, options, job);
      moments.push(...found);
      const failed = found.filter(m => m.faults.length).length;
      console.log(`tour: ${job.host} ${job.size} ${job.quality} ${job.path.name}: ${found.length} moments, ${failed} with faults (${((Date.now() - started) / 1000).toFixed(0)} s)`);
    }
  }));
  if (options.hosts.includes("web")) moments.push(...(await webTour(options)));
  const order = m => [m.host, m.size, m.quality, m.path].join(" ");
  moments.sort((a, b) => order(a).localeCompare(order(b)));
  writeSheet(options.out, moments);
  writeFileSync(path.join(options.out, "results.json"), JSON.stringify(moments, null, 1));
  const failed = moments.filter(m => m.faults.length);
  for (const m of failed) for (const f of m.faults) console.log(`FAULT ${m.host} ${m.size} ${m.quality} ${m.path}/${m.name}: ${f}`);
  const known = moments.filter(m => m.known.length);
  for (const m of known) for (const f of m.known) console.log(`known ${m.host} ${m.size} ${m.quality} ${m.path}/${m.name}: ${f}`);
  console.log(`tour: ${moments.length} moments, ${failed.length} with faults, ${known.length} with known faults; contact sheet ${path.join(options.out, "index.html")}`);
  process.exit(failed.length ? 1 : 0);
}

main().catch(e => {
  console.error(`tour: ${e.stack || e}`);
  process.exit(2);
});
