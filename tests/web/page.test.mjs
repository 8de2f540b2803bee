// The browser build on 127.0.0.1 in headless Chromium: it loads and draws, touches and the mouse
// reach the game (a tap on the swipe hint's hand too), the page going to the background pauses it,
// sound unlocks on the first touch, settings come from the address (tracking parameters ignored),
// saved keys survive a reload, and ?scene=street starts the street race. Screenshots go to artifacts/.
//
// The host's own answer ({cmd: "host"}) shows what input reached the engine, whatever the scene;
// the game's state shows what the game made of it, once the game reports that part (the runner).
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { artifacts, colourStats, command, frames, phone, servedSite, state, toPage, touchPath, waitForGame } from "./support.mjs";

const site = servedSite();

const desktop = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 };

async function openGame(query = "", device = phone) {
  const context = await site.browser.newContext(device);
  const page = await context.newPage();
  const lines = [];
  page.on("console", m => lines.push(m.text()));
  page.on("pageerror", e => lines.push("pageerror: " + e.message));
  await page.goto(site.url + query);
  return { context, page, lines };
}

// The game reports its loading screen; waits until that has gone, at most
// until `untilMs` after navigation.
async function waitForMainScreen(page, untilMs = 8000) {
  await waitForGame(page, untilMs);
  const left = untilMs - (await page.evaluate(() => performance.now()));
  await page.waitForFunction(() => window.geargate.state().loading !== true, null, { timeout: Math.max(left, 1) });
  return (await state(page)).loading !== undefined;
}


const shot = (page, name) => page.screenshot({ path: path.join(artifacts, name) });
const host = page => command(page, { cmd: "host" });
const runnerStarted = page =>
  page.waitForFunction(() => window.geargate.state().runner?.started === true, null, { timeout: 5000 });

describe("the page", () => {
  test("loads within 8 s, hides both loading screens and draws a scene", async () => {
    const { context, page, lines } = await openGame();
    try {
      const game = await waitForMainScreen(page, 8000);
      await page.waitForSelector("#loading", { state: "hidden", timeout: 1000 });
      await frames(page, 30);
      const png = await shot(page, "main-screen.png");
      const stats = await colourStats(site.browser, png);
      assert.equal(stats.width, phone.viewport.width * phone.deviceScaleFactor);
      assert.deepEqual((await host(page)).screen, [stats.width, stats.height]);
      const seen = `console: ${lines.slice(-20).join(" | ")}; colours: ${JSON.stringify(stats)}`;
      assert.ok(game, `the game reports its loading screen; ${seen}`);
      // The game's scene: sky, road, cars and the interface, not a cleared screen.
      assert.ok(stats.commonest < 0.6 && stats.colours >= 32, `the scene looks blank; ${seen}`);
    } finally {
      await context.close();
    }
  });

  test("a tap reaches the game and starts the sound", async () => {
    const { context, page } = await openGame();
    try {
      const game = await waitForMainScreen(page, 15000);
      // The audio context is made at the first gesture, not at the start (where it costs time and
      // could not play yet).
      assert.deepEqual(await page.evaluate(() => window.geargate.audioStates()), [], "an audio context before any gesture");
      const began = (await host(page)).touchesBegan;
      assert.ok(game, "the game reports its loading screen");
      // Below the road's middle and above the buttons: outside the interface.
      const { screen } = await host(page);
      const p = await toPage(page, [screen[0] / 2, screen[1] * 0.45]);
      await page.touchscreen.tap(p.x, p.y);
      await runnerStarted(page);
      await page.waitForFunction(began => window.geargate.command({ cmd: "host" }).touchesBegan > began, began,
                                 { timeout: 5000 });
      await page.waitForFunction(() => window.geargate.audioStates().includes("running"), null, { timeout: 5000 });
      await frames(page, 30);
      await shot(page, "after-tap.png");
    } finally {
      await context.close();
    }
  });

  test("a command the protocol cannot read answers ok false and the game plays on", async () => {
    const { context, page, lines } = await openGame();
    try {
      await waitForGame(page, 15000);
      // A lone surrogate is escaped by the page as \ud800, which is not valid JSON text.
      const answer = await command(page, { cmd: "step", note: "\uD800" });
      assert.deepEqual(answer, { ok: false, error: "not a JSON object" }, `console: ${lines.slice(-5).join(" | ")}`);
      const before = (await host(page)).frames;
      await frames(page, 5);
      assert.ok((await host(page)).frames > before, "the game stopped after the bad command");
    } finally {
      await context.close();
    }
  });

  test("the page's loading screen gives way at the first frame, and a tap on the hint hand starts the run", async () => {
    const { context, page } = await openGame();
    try {
      await waitForGame(page, 15000);
      // No fade: the first frame is the game's own loading screen, and the two would show at once.
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display), "none");
      assert.ok(await waitForMainScreen(page, 15000), "the game reports its loading screen");
      // The hand slides across the car: a picture, not a control, so the tap reaches the car.
      const hand = await command(page, { cmd: "find", object: "hand" });
      assert.equal(hand.activeInHierarchy, true, JSON.stringify(hand));
      const p = await toPage(page, [hand.position[0], hand.position[1]]);
      await page.touchscreen.tap(p.x, p.y);
      await runnerStarted(page);
    } finally {
      await context.close();
    }
  });

  test("the mouse is a finger on a desktop", async () => {
    const { context, page } = await openGame("", desktop);
    try {
      const game = await waitForMainScreen(page, 15000);
      const { screen } = await host(page);
      const at = [screen[0] / 2, screen[1] * 0.45];
      const p = await toPage(page, at);
      await page.mouse.move(p.x - 150, p.y);
      await page.mouse.down();
      await page.mouse.move(p.x - 120, p.y, { steps: 4 });
      await frames(page, 2);
      const held = (await host(page)).pointer;
      assert.equal(held.held, true);
      assert.ok(Math.abs(held.x - (at[0] - 120)) < 3 && Math.abs(held.y - at[1]) < 3, JSON.stringify(held));
      await page.mouse.move(p.x, p.y, { steps: 2 });
      await page.mouse.up();
      await frames(page, 3);
      assert.equal((await host(page)).pointer.held, false);
      assert.ok(game, "the game reports its loading screen");
      await runnerStarted(page);
    } finally {
      await context.close();
    }
  });

  test("a drag moves sideways and two fingers are two touches", async () => {
    const { context, page } = await openGame();
    try {
      const game = await waitForMainScreen(page, 15000);
      const { screen } = await host(page);
      const y = screen[1] * 0.45;
      const from = await toPage(page, [screen[0] * 0.35, y]);
      const to = await toPage(page, [screen[0] * 0.65, y]);
      const steps = [];
      for (let i = 0; i <= 10; ++i) steps.push([[from.x + (to.x - from.x) * i / 10, from.y]]);
      assert.ok(game && (await state(page)).runner, "the game reports its runner");
      // Start the run first; the drag then steers.
      await touchPath(page, [[[from.x, from.y]], []]);
      await runnerStarted(page);
      const x0 = (await state(page)).runner.offsetX;
      // Held in the middle of the drag: the pointer is down where the finger is, in screen pixels.
      await touchPath(page, steps.slice(0, 6), { pauseMs: 30, hold: true });
      await frames(page, 2);
      const mid = (await host(page)).pointer;
      assert.equal(mid.held, true);
      assert.ok(Math.abs(mid.x - screen[0] * 0.5) < 8 && Math.abs(mid.y - y) < 8, JSON.stringify(mid));
      await touchPath(page, steps.slice(6), { pauseMs: 30, hold: true });
      await frames(page, 5);
      const x1 = (await state(page)).runner.offsetX;
      assert.ok(x1 > x0, `a drag to the right moved offsetX ${x0} -> ${x1}`);
      await shot(page, "during-drag.png");
      // A second finger joins: two touches in one frame, the first still touch 0.
      await touchPath(page, [[[to.x, to.y], [from.x, from.y]]], { pauseMs: 30, hold: true });
      await frames(page, 3);
      const two = await host(page);
      assert.equal(two.touches, 2);
      assert.ok(Math.abs(two.pointer.x - screen[0] * 0.65) < 8, JSON.stringify(two.pointer));
      await touchPath(page, [[]], { pauseMs: 30 });
      await frames(page, 3);
      const end = await host(page);
      assert.equal(end.pointer.held, false);
      assert.equal(end.touches, 0);
    } finally {
      await context.close();
    }
  });

  test("hidden pauses the frames and the sound, shown resumes them", async () => {
    const { context, page } = await openGame();
    try {
      await waitForGame(page);
      await page.evaluate(() => Promise.all(window.geargate.audioContexts().map(c => c.suspend())));
      await page.touchscreen.tap(20, 20);
      await page.waitForFunction(() => window.geargate.audioStates().includes("running"), null, { timeout: 5000 });
      const setHidden = hidden => page.evaluate(hidden => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
      await setHidden(true);
      const pausedAt = (await host(page)).frames;
      await page.waitForTimeout(300);
      const hidden = await host(page);
      assert.equal(hidden.hidden, true);
      assert.equal(hidden.frames, pausedAt);
      await page.waitForFunction(() => window.geargate.audioStates().every(s => s !== "running"), null, { timeout: 5000 });
      const timeBefore = (await state(page)).unscaledTime;
      await setHidden(false);
      await frames(page, 5);
      assert.ok((await host(page)).frames > pausedAt);
      // Time away is no frame time.
      const timeAfter = (await state(page)).unscaledTime;
      assert.ok(timeAfter - timeBefore < 0.3, `${timeBefore} -> ${timeAfter}`);
      await page.waitForFunction(() => window.geargate.audioStates().includes("running"), null, { timeout: 5000 });
    } finally {
      await context.close();
    }
  });

  test("settings come from the address; tracking parameters are ignored with one line; a bad value stops the start", async () => {
    const good = await openGame("?ads_fill_rate=0.25&fbclid=IwAR0abc&utm_source=news&utm_campaign=x&sdk_ios_secret_key=stolen");
    try {
      await waitForGame(good.page);
      assert.deepEqual(good.lines.filter(l => l.startsWith("address")),
                       ["address: ignoring fbclid, utm_source, utm_campaign, sdk_ios_secret_key (not settings of the game)"]);
    } finally {
      await good.context.close();
    }
    const bad = await openGame("?ads_fill_rate=lots");
    try {
      await bad.page.waitForFunction(() => window.geargate.error, null, { timeout: 8000 });
      assert.match(await bad.page.evaluate(() => window.geargate.error), /ads_fill_rate/);
      assert.match(await bad.page.textContent("#status"), /ads_fill_rate/);
      await shot(bad.page, "bad-setting.png");
    } finally {
      await bad.context.close();
    }
  });

  test("a reload keeps the saved keys", async () => {
    const { context, page } = await openGame();
    try {
      await waitForGame(page);
      const writes = [
        { key: "WebTestInt", type: "int", value: -7 },
        { key: "WebTestFloat", type: "float", value: 0.1 },
        { key: "WebTestString", type: "string", value: "gear: \"5\"\nline two" },
      ];
      for (const w of writes) assert.equal((await command(page, { cmd: "setpref", ...w })).ok, true);
      assert.equal((await command(page, { cmd: "setpref", key: "WebTestGone", type: "int", value: 1 })).ok, true);
      assert.equal((await command(page, { cmd: "deletepref", key: "WebTestGone" })).ok, true);
      const saved = (await command(page, { cmd: "prefs" })).prefs;
      await page.reload();
      await waitForGame(page);
      const loaded = (await command(page, { cmd: "prefs" })).prefs;
      for (const w of writes) assert.deepEqual(loaded[w.key], saved[w.key], w.key);
      assert.ok(!("WebTestGone" in loaded));
      // The game may change its own keys as it starts again (it counts its starts), but keeps them.
      for (const key of Object.keys(saved)) assert.ok(key in loaded, `${key} lost: ${JSON.stringify(loaded)}`);
      await shot(page, "after-reload.png");
    } finally {
      await context.close();
    }
  });

  test("?scene=street starts the street race and draws it", async () => {
    const { context, page, lines } = await openGame("?scene=street");
    try {
      await waitForGame(page, 15000);
      // The countdown releases the cars about 7 s in; wait for both to be under way.
      await page.waitForFunction(() => {
        const s = window.geargate.state().street;
        return s?.started === true && s.speed > 0 && s.racer?.speed > 0;
      }, null, { timeout: 30000 });
      const png = await shot(page, "street-race.png");
      const stats = await colourStats(site.browser, png);
      const seen = `console: ${lines.slice(-20).join(" | ")}; colours: ${JSON.stringify(stats)}`;
      assert.ok(stats.commonest < 0.6 && stats.colours >= 32, `the street race looks blank; ${seen}`);
      assert.equal((await state(page)).runner, undefined, "the game scene is not built beside it");
    } finally {
      await context.close();
    }
  });
});
