// The tour in headless Chromium: the built page served on 127.0.0.1, touched as a phone is.
// The browser runs its own frames in real time, so the path waits for states instead of
// stepping; each moment gets the same layout checks and a page screenshot.
import { existsSync, mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import * as checks from "./checks.mjs";
import { advertButtons } from "./paths.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "..", "..");

// 9:16 and 9:19.5 phones at a device pixel ratio of 1.5: the canvas is 540 pixels wide.
const phone = viewport => ({ device: { viewport, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true }, touch: true, scenes: ["game", "street"] });
const phones = { "540x960": phone({ width: 360, height: 640 }), "540x1170": phone({ width: 360, height: 780 }) };
// Other window shapes: the game keeps a portrait frame in the middle and plays the short path
// there, pressed with the mouse on a desktop; a phone held sideways shows the turn screen.
const desktop = (width, height) => ({ device: { viewport: { width, height }, deviceScaleFactor: 1 }, touch: false, scenes: ["game"] });
export const webShapes = {
  "1024x768": { device: { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true }, touch: true, scenes: ["game"] },
  // Opened upright, then turned sideways (turnedPath).
  "844x390": { device: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true }, touch: true, scenes: ["turned"] },
};
const shapes = { ...phones, "1280x720": desktop(1280, 720), "1920x1080": desktop(1920, 1080), ...webShapes };

export async function webTour(options) {
  const site = process.env.GEARGATE_WEB_SITE || path.join(repo, "build", "web", "apps", "web", "site");
  const support = path.join(repo, "tests", "web", "support.mjs");
  if (!existsSync(path.join(site, "index.html")) || !existsSync(path.join(repo, "tests", "web", "node_modules", "playwright-core")))
    return [{ name: "browser", screens: [], faults: ["no browser build or playwright-core (tools/build-web; tools/install-deps web)"],
              known: [], file: null, host: "web", size: "-", quality: "mid", path: "web" }];
  const { launch, serve, command, state, toPage, waitForGame } = await import(pathToFileURL(support));
  const { server, url } = await serve();
  const browser = await launch();
  const moments = [];
  const dir = path.join(options.out, "shots");
  mkdirSync(dir, { recursive: true });
  try {
    const sizes = options.defaultSizes ? [...options.sizes, ...Object.keys(webShapes)] : options.sizes;
    for (const size of sizes) {
      const shape = shapes[size];
      if (!shape) throw new Error(`no browser shape ${size}: one of ${Object.keys(shapes).join(", ")}`);
      for (const scene of shape.scenes) {
        const context = await browser.newContext(shape.device);
        const page = await context.newPage();
        const tag = `web-${size}-mid-${scene}`;
        const tour = {
          wide: size in shapes && !(size in phones),
          async moment(name, screens, found = []) {
            const layout = await command(page, { cmd: "layout" });
            const faults = layout.ok
              ? [...checks.textsOverlap(layout), ...checks.reachable(layout, screens), ...checks.belongs(layout, screens),
                 ...checks.dialogsOpaque(layout), ...checks.advertButtonsMarked(layout, advertButtons), ...found]
              : [`layout: ${layout.error}`, ...found];
            await this.shot(name, faults, screens);
          },
          async shot(name, faults, screens = []) {
            const file = `${tag}-${String(moments.length).padStart(2, "0")}-${name}.png`;
            await page.screenshot({ path: path.join(dir, file) });
            moments.push({ name, screens, faults: faults.filter(f => !checks.isKnown(f)), known: faults.filter(checks.isKnown),
                           file, host: "web", size, quality: "mid", path: scene });
          },
          async press(name) {
            const layout = await command(page, { cmd: "layout" });
            const named = c => c && (c === name || c.endsWith("/" + name));
            const e = layout.elements.find(e => e.isControl && !e.occluded && named(e.name)) ||
                      layout.elements.find(e => !e.occluded && named(e.control));
            if (!e) throw new Error(`no control ${name} to press on screen`);
            await this.tap(await toPage(page, [e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2]));
          },
          // A finger on a touch device, the mouse on a desktop; at page (CSS) pixels.
          tap: p => (shape.touch ? page.touchscreen.tap(p.x, p.y) : page.mouse.click(p.x, p.y)),
          until: (test, timeout = 20000) => page.waitForFunction(test, null, { timeout, polling: 50 }),
        };
        try {
          await page.goto(url + (scene === "street" ? "?scene=street" : ""));
          await waitForGame(page, 20000);
          tour.frame = await page.evaluate(() => {
            const r = document.getElementById("canvas").getBoundingClientRect();
            return { left: r.left, top: r.top, width: r.width, height: r.height };
          });
          if (scene === "street") await streetPath(tour, page, state);
          else if (scene === "turned") await turnedPath(tour, page, command);
          else await gamePath(tour, page, { command, state, toPage });
        } catch (e) {
          moments.push({ name: "path stopped", screens: [], faults: [String(e.message || e).split("\n")[0]], known: [], file: null,
                         host: "web", size, quality: "mid", path: scene });
        }
        await context.close();
        console.log(`tour: web ${size} ${scene}: done`);
      }
    }
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }
  return moments;
}

const wait = ms => new Promise(done => setTimeout(done, ms));

async function gamePath(tour, page, { command, state, toPage }) {
  await tour.moment("loading", ["loading"]);
  await tour.until(() => window.geargate.state().loading === false);
  await wait(500);
  await tour.moment("main", ["main", "status"]);
  if (tour.wide) await tour.moment("press-beside-frame", ["main", "status"], await pressBesideFrame(tour, page, command));
  await tour.press("SettingsButton");
  await wait(400);
  await tour.moment("settings", ["dialog", "main", "status"]);
  await tour.press("backButton");
  await wait(400);
  await tour.press("GarageButton");
  await wait(1500);
  await tour.moment("garage", ["garage", "status"]);
  await tour.press("ExitGarageButton");
  await wait(1500);
  await tour.moment("main-after-garage", ["main", "status"]);
  const { screen } = await command(page, { cmd: "host" });
  await tour.tap(await toPage(page, [screen[0] / 2, screen[1] * 0.45]));
  await tour.until(() => window.geargate.state().runner?.started === true, 5000);
  await wait(3000);
  await tour.moment("runner", ["runner", "status"]);
  await tour.until(() => window.geargate.state().runner?.ended === true, 120000);
  await tour.until(() => window.geargate.command({ cmd: "text", object: "CountDownText" }).text === "3", 30000);
  await tour.moment("race-countdown", ["race", "status"]);
  // Shift in the green window, as in the day's browser test, until the upgrade offer.
  for (const until = Date.now() + 120000; Date.now() < until;) {
    const s = await state(page);
    if (s.panels?.UpgradeOfferPanel) break;
    const d = s.drag;
    if (d?.started && d.result === "none" && d.tachometer >= d.minRange && d.tachometer <= d.maxRange)
      await command(page, { cmd: "click", object: "ShiftButton" });
    await wait(16);
  }
  await wait(500);
  await tour.moment("upgrade-offer", ["end", "status"]);
  await tour.press("UpgradeOfferContinueButton");
  await tour.until(() => window.geargate.state().end?.rewardMultiplier === true, 10000);
  await wait(2500);
  await tour.moment("end-panel", ["end", "status"]);
}

// Presses on the backdrop left and right of the frame, at the height where a press in the frame
// starts the run: the game must see none of them.
async function pressBesideFrame(tour, page, command) {
  const { left, top, width, height } = tour.frame;
  if (left < 8) return [`no room beside the frame: the canvas is ${Math.round(width)}x${Math.round(height)} at ${Math.round(left)}`];
  const before = await command(page, { cmd: "host" });
  for (const x of [left / 2, left + width + left / 2]) await tour.tap({ x, y: top + height * 0.55 });
  await wait(400);
  const after = await command(page, { cmd: "host" });
  const faults = [];
  if (after.touchesBegan !== before.touchesBegan) faults.push(`a press beside the frame reached the game (${after.touchesBegan - before.touchesBegan} touches)`);
  if (after.pointer?.held) faults.push("a press beside the frame left the pointer held");
  if ((await command(page, { cmd: "state" })).runner?.started === true) faults.push("a press beside the frame started the run");
  return faults;
}

// A phone held sideways: the turn screen over the game, which stands still until turned back.
async function turnedPath(tour, page, command) {
  await tour.until(() => window.geargate.state().loading === false);
  await page.setViewportSize({ width: 844, height: 390 });
  await wait(1500);
  const faults = [];
  const turn = await page.evaluate(() => {
    const e = document.getElementById("turn");
    const r = e.getBoundingClientRect();
    return { shown: getComputedStyle(e).display !== "none", width: r.width, height: r.height, text: e.innerText };
  });
  if (!turn.shown || turn.width < 100 || turn.height < 100) faults.push(`the turn screen is not shown: ${JSON.stringify(turn)}`);
  const before = await command(page, { cmd: "host" });
  await wait(1000);
  const after = await command(page, { cmd: "host" });
  if (!after.turned || !after.paused) faults.push(`the host is not turned and paused: turned ${after.turned}, paused ${after.paused}`);
  if (after.frames !== before.frames) faults.push(`the game ran ${after.frames - before.frames} frames while turned`);
  // The game under the turn screen is not laid out for this shape: only the page is looked at.
  await tour.shot("turn-your-phone", faults);
  // Upright again: the turn screen goes and the frames run on.
  await page.setViewportSize({ width: 390, height: 844 });
  await wait(1500);
  const upright = await command(page, { cmd: "host" });
  const back = [];
  if (upright.turned || upright.paused) back.push(`upright again but still turned ${upright.turned}, paused ${upright.paused}`);
  if (upright.frames === after.frames) back.push("upright again but the frames stand still");
  if (await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none")) back.push("upright again but the turn screen stays");
  await tour.shot("turned-back", back);
}

async function streetPath(tour, page, state) {
  await wait(1000);
  await tour.moment("street-start", ["race"]);
  await tour.until(() => window.geargate.state().street?.started === true, 20000);
  await wait(3000);
  await tour.moment("street-driving", ["race"]);
  void state;
}
