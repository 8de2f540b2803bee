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
const phones = { "540x960": { width: 360, height: 640 }, "540x1170": { width: 360, height: 780 } };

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
    for (const size of options.sizes) {
      const viewport = phones[size] || phones["540x960"];
      for (const scene of ["game", "street"]) {
        const context = await browser.newContext({ viewport, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true });
        const page = await context.newPage();
        const tag = `web-${size}-mid-${scene}`;
        const tour = {
          async moment(name, screens) {
            const layout = await command(page, { cmd: "layout" });
            const faults = layout.ok
              ? [...checks.textsOverlap(layout), ...checks.reachable(layout, screens), ...checks.belongs(layout, screens),
                 ...checks.dialogsOpaque(layout), ...checks.advertButtonsMarked(layout, advertButtons)]
              : [`layout: ${layout.error}`];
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
            const p = await toPage(page, [e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2]);
            await page.touchscreen.tap(p.x, p.y);
          },
          until: (test, timeout = 20000) => page.waitForFunction(test, null, { timeout, polling: 50 }),
        };
        try {
          await page.goto(url + (scene === "street" ? "?scene=street" : ""));
          await waitForGame(page, 20000);
          if (scene === "street") await streetPath(tour, page, state);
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
  const start = await toPage(page, [screen[0] / 2, screen[1] * 0.45]);
  await page.touchscreen.tap(start.x, start.y);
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

async function streetPath(tour, page, state) {
  await wait(1000);
  await tour.moment("street-start", ["race"]);
  await tour.until(() => window.geargate.state().street?.started === true, 20000);
  await wait(3000);
  await tour.moment("street-driving", ["race"]);
  void state;
}
