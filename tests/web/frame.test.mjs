// The portrait game in windows of other shapes: a 16:9 desktop window (1280x720, 1920x1080), a
// tablet held sideways and a phone held sideways. The game keeps a centred portrait frame with a
// quiet backdrop around it, laid out as on a portrait phone, with the banner inside; touches and
// clicks beside it reach nothing; a resize keeps it right; a phone held sideways gets the turn
// screen over the game, whose frames stand still until it is upright again.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { artifacts, colourStats, command, frames, servedSite, state, toPage, waitForGame } from "./support.mjs";

const site = servedSite();

const desktop = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };
const tablet = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
const upright = { width: 390, height: 844 };
const sideways = { width: 844, height: 390 };
const phone = { viewport: upright, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// The main screen's interface and the banner, each a point the layout puts on screen.
const interfaceObjects = ["levelText", "SettingsButton", "MoneyPanel", "bossCanvas", "SlideToDriveTutorObj", "handSlide",
                          "topSpeedView", "moneyUpgradeView", "GarageButton", "AdvertBanner"];

const host = page => command(page, { cmd: "host" });
const shot = (page, name) => page.screenshot({ path: path.join(artifacts, name) });

async function openGame(device) {
  const context = await site.browser.newContext(device);
  const page = await context.newPage();
  await page.goto(site.url);
  return { context, page };
}

// Up to the main screen with the banner shown (it comes a few seconds after the start).
async function mainScreenWithBanner(page) {
  await waitForGame(page, 15000);
  await page.waitForFunction(() => {
    const s = window.geargate.state();
    return s.loading === false && s.ad?.banner === true;
  }, null, { timeout: 20000 });
  await frames(page, 10);
}

// The canvas on the page in CSS pixels, and the game's screen in its pixels.
async function frameOf(page) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { rect, screen: (await host(page)).screen };
}

// The frame is the largest portrait frame (9:16 to 9:21) that fits the page, centred.
function assertPortraitFrame({ rect, screen }, { width, height }) {
  const seen = JSON.stringify({ rect, screen, page: { width, height } });
  const expectedWidth = Math.min(width, height * 9 / 16);
  const expectedHeight = Math.min(height, width * 21 / 9);
  assert.ok(Math.abs(rect.width - expectedWidth) < 1 && Math.abs(rect.height - expectedHeight) < 1, seen);
  assert.ok(Math.abs(rect.left - (width - rect.width) / 2) < 1 && Math.abs(rect.top - (height - rect.height) / 2) < 1,
            seen);
  const shape = screen[0] / screen[1];
  assert.ok(shape <= 9 / 16 + 0.002 && shape >= 9 / 21 - 0.002, `the game's screen is not portrait: ${seen}`);
}

// Where each interface object lies, as a share of the game's screen; each must lie on it.
async function layout(page) {
  const { screen } = await host(page);
  const out = {};
  for (const name of interfaceObjects) {
    const o = await command(page, { cmd: "find", object: name });
    assert.equal(o.activeInHierarchy, true, `${name}: ${JSON.stringify(o)}`);
    const at = [o.position[0] / screen[0], o.position[1] / screen[1]];
    assert.ok(at.every(v => v >= 0 && v <= 1), `${name} lies off the game's screen: ${JSON.stringify(at)}`);
    out[name] = at;
  }
  return out;
}

function assertSameLayout(seen, reference, screen, what) {
  for (const name of interfaceObjects) {
    const dx = Math.abs(seen[name][0] - reference[name][0]) * screen[0];
    const dy = Math.abs(seen[name][1] - reference[name][1]) * screen[1];
    assert.ok(dx < 2 && dy < 2, `${what}: ${name} at ${seen[name]} against ${reference[name]} on a portrait page`);
  }
}

// The screenshot beside the frame is the backdrop alone; the frame shows the game, with the
// banner's light strip along its bottom edge.
async function assertBackdropAndGame(png, { rect }, { width, height }) {
  const beside = [[0, (rect.left - 2) / width], [(rect.left + rect.width + 2) / width, 1]];
  for (const columns of beside) {
    const s = await colourStats(site.browser, png, [0, 1], columns);
    assert.ok(s.commonest > 0.999, `beside the frame is not plain: ${JSON.stringify(s)}`);
    assert.deepEqual(s.colour, [0, 16, 32], `the backdrop is not the page's dark blue: ${JSON.stringify(s)}`);
  }
  const inside = [(rect.left + 2) / width, (rect.left + rect.width - 2) / width];
  const game = await colourStats(site.browser, png, [0, 1], inside);
  assert.ok(game.commonest < 0.6 && game.colours >= 32, `the frame looks blank: ${JSON.stringify(game)}`);
  const banner = await colourStats(site.browser, png, [(height - 8) / height, (height - 2) / height], inside);
  assert.ok(banner.commonest > 0.5 && banner.colour.every(c => c >= 224),
            `no banner along the frame's bottom: ${JSON.stringify(banner)}`);
}

const nothingReached = async (page, before) => {
  await frames(page, 10);
  const after = await host(page);
  assert.equal(after.touchesBegan, before.touchesBegan, "a press beside the frame reached the game");
  assert.equal(after.pointer.held, false);
  assert.notEqual((await state(page)).runner?.started, true, "the run started");
};

describe("the game at any window shape", () => {
  test("a 16:9 desktop window shows the portrait game centred, laid out as on a phone; a resize keeps it", async () => {
    const { context, page } = await openGame(desktop);
    try {
      await mainScreenWithBanner(page);
      const pages = [
        { width: 1280, height: 720, name: "frame-1280x720.png" },
        { width: 1920, height: 1080, name: "frame-1920x1080.png" },
        { width: 1280, height: 720, name: "frame-1280x720-again.png" },
      ];
      const layouts = [];
      for (const size of pages) {
        await page.setViewportSize(size);
        await frames(page, 5);
        const frame = await frameOf(page);
        assertPortraitFrame(frame, size);
        assert.deepEqual(frame.screen, [Math.round(frame.rect.width), Math.round(frame.rect.height)]);
        const png = await shot(page, size.name);
        await assertBackdropAndGame(png, frame, size);
        layouts.push({ layout: await layout(page), screen: frame.screen, size });
      }
      // A portrait window of the same height: the game fills it, as it always did.
      await page.setViewportSize({ width: 405, height: 720 });
      await frames(page, 5);
      const portrait = await frameOf(page);
      assert.deepEqual(portrait.rect, { left: 0, top: 0, width: 405, height: 720 });
      const reference = await layout(page);
      for (const l of layouts) assertSameLayout(l.layout, reference, l.screen, `${l.size.width}x${l.size.height}`);

      // Back to 16:9: clicks on the backdrop either side reach nothing, a click in the frame does.
      await page.setViewportSize(desktop.viewport);
      await frames(page, 5);
      const { rect, screen } = await frameOf(page);
      const before = await host(page);
      for (const x of [rect.left / 2, rect.left + rect.width + rect.left / 2]) {
        await page.mouse.click(x, 400);
        await page.mouse.move(x + 40, 420);
        await page.mouse.down();
        await page.mouse.move(rect.left + rect.width / 2, 420, { steps: 4 });
        await page.mouse.up();
      }
      await nothingReached(page, before);
      const at = [screen[0] / 2, screen[1] * 0.45];
      const p = await toPage(page, at);
      await page.mouse.move(p.x - 60, p.y);
      await page.mouse.down();
      await page.mouse.move(p.x - 30, p.y, { steps: 3 });
      await frames(page, 2);
      const held = (await host(page)).pointer;
      assert.equal(held.held, true);
      assert.ok(Math.abs(held.x - (at[0] - 30)) < 3 && Math.abs(held.y - at[1]) < 3, JSON.stringify(held));
      await page.mouse.up();
      await page.waitForFunction(() => window.geargate.state().runner?.started === true, null, { timeout: 5000 });
    } finally {
      await context.close();
    }
  });

  test("a tablet held sideways plays in the frame without the turn screen; a tap beside it reaches nothing", async () => {
    const { context, page } = await openGame(tablet);
    try {
      await mainScreenWithBanner(page);
      const frame = await frameOf(page);
      assertPortraitFrame(frame, tablet.viewport);
      assert.equal(await page.isVisible("#turn"), false);
      await shot(page, "frame-tablet-1024x768.png");
      const before = await host(page);
      await page.touchscreen.tap(frame.rect.left / 2, 400);
      await page.touchscreen.tap(frame.rect.left + frame.rect.width + 40, 300);
      await nothingReached(page, before);
      const p = await toPage(page, [frame.screen[0] / 2, frame.screen[1] * 0.45]);
      await page.touchscreen.tap(p.x, p.y);
      await page.waitForFunction(() => window.geargate.state().runner?.started === true, null, { timeout: 5000 });
    } finally {
      await context.close();
    }
  });

  test("a phone turned sideways shows the turn screen over the paused game, gone when turned back", async () => {
    const { context, page } = await openGame(phone);
    try {
      await mainScreenWithBanner(page);
      assert.equal(await page.isVisible("#turn"), false);
      const reference = await layout(page);
      await page.setViewportSize(sideways);
      await page.waitForSelector("#turn", { state: "visible", timeout: 2000 });
      assert.match(await page.innerText("#turn"), /TURN YOUR PHONE/);
      const frame = await frameOf(page);
      assertPortraitFrame(frame, sideways);
      await shot(page, "frame-phone-sideways.png");
      // The frames stand still: neither the host's nor the game's count moves.
      const paused = await host(page);
      assert.equal(paused.paused, true);
      assert.equal(paused.turned, true);
      const gameFrame = (await state(page)).frame;
      await page.touchscreen.tap(sideways.width / 2, sideways.height / 2);
      await page.waitForTimeout(500);
      const still = await host(page);
      assert.equal(still.frames, paused.frames);
      assert.equal(still.touchesBegan, paused.touchesBegan);
      assert.equal((await state(page)).frame, gameFrame);
      const timeBefore = (await state(page)).unscaledTime;

      const turnedBackAt = await page.evaluate(() => performance.now());
      await page.setViewportSize(upright);
      await page.waitForSelector("#turn", { state: "hidden", timeout: 2000 });
      await frames(page, 5);
      const resumed = await host(page);
      assert.equal(resumed.paused, false);
      assert.ok(resumed.frames > paused.frames);
      // Time away is no frame time: the game's clock moved no more than the time since the turn.
      const sinceTurn = (await page.evaluate(() => performance.now()) - turnedBackAt) / 1000;
      const moved = (await state(page)).unscaledTime - timeBefore;
      assert.ok(moved <= sinceTurn + 0.05, `the clock moved ${moved} s in ${sinceTurn} s since the turn`);
      assertPortraitFrame(await frameOf(page), upright);
      assertSameLayout(await layout(page), reference, resumed.screen, "turned back");
      await shot(page, "frame-phone-upright-again.png");
    } finally {
      await context.close();
    }
  });

  test("a tab the game moved away from stays still and silent when the phone is turned and turned back", async () => {
    const context = await site.browser.newContext(phone);
    try {
      const first = await context.newPage();
      await first.goto(site.url);
      await waitForGame(first, 15000);
      await first.touchscreen.tap(20, 20);
      await first.waitForFunction(() => window.geargate.audioStates().includes("running"), null, { timeout: 5000 });
      const second = await context.newPage();
      await second.goto(site.url);
      await second.click("#play-here");
      await waitForGame(second, 15000);
      await first.waitForSelector("#elsewhere", { state: "visible", timeout: 5000 });
      await first.waitForFunction(() => window.geargate.audioStates().every(s => s !== "running"), null, { timeout: 5000 });
      const stopped = (await host(first)).frames;
      await first.setViewportSize(sideways);
      await first.waitForSelector("#turn", { state: "visible", timeout: 2000 });
      await first.setViewportSize(upright);
      await first.waitForSelector("#turn", { state: "hidden", timeout: 2000 });
      await first.waitForTimeout(500);
      assert.equal((await host(first)).frames, stopped);
      assert.ok((await first.evaluate(() => window.geargate.audioStates())).every(s => s !== "running"),
                "the tab without the game plays sound again");
    } finally {
      await context.close();
    }
  });

  test("a phone opened sideways waits under the turn screen and starts when turned upright", async () => {
    const { context, page } = await openGame({ ...phone, viewport: sideways });
    try {
      await page.waitForFunction(() => window.geargate?.ready === true, null, { timeout: 15000 });
      await page.waitForSelector("#turn", { state: "visible", timeout: 2000 });
      await page.waitForTimeout(1000);
      assert.equal(await page.evaluate(() => window.geargate.firstFrameAt), null, "the game ran under the turn screen");
      await page.setViewportSize(upright);
      await page.waitForSelector("#turn", { state: "hidden", timeout: 2000 });
      await waitForGame(page, 10000);
      assert.equal((await host(page)).paused, false);
    } finally {
      await context.close();
    }
  });
});
