// A whole day 1 in headless Chromium, as a player plays it: the first tap starts the runner, the
// player shifts inside the tachometer's window and fires nitro, the race hands over to the upgrade
// offer, the end panel pays the free claim and day 2 is built. A file of its own, since it plays
// over a minute of game time.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { artifacts, command, frames, phone, press, servedSite, state, toPage, waitForGame } from "./support.mjs";

const site = servedSite();

describe("a day", () => {
  test("day 1 plays through the drag race and the end panel to day 2", async () => {
    const context = await site.browser.newContext(phone);
    const page = await context.newPage();
    const lines = [];
    page.on("console", m => lines.push(m.text()));
    await page.goto(site.url);
    try {
      await waitForGame(page, 15000);
      await page.waitForFunction(() => window.geargate.state().loading === false, null, { timeout: 15000 });
      const { screen } = await command(page, { cmd: "host" });
      const p = await toPage(page, [screen[0] / 2, screen[1] * 0.45]);
      await page.touchscreen.tap(p.x, p.y);
      await page.waitForFunction(() => window.geargate.state().runner?.started === true, null, { timeout: 5000 });
      // Shift inside the tachometer's window, as a player would, until the upgrade offer shows.
      let raced = false;
      const deadline = Date.now() + 150000;
      while (Date.now() < deadline) {
        const s = await state(page);
        if (s.panels?.UpgradeOfferPanel) break;
        const d = s.drag;
        if (d?.started && d.result === "none") {
          raced = true;
          if (d.tachometer >= d.minRange && d.tachometer <= d.maxRange) await command(page, { cmd: "click", object: "ShiftButton" });
          if (d.gear >= 3 && d.nos > 0) await command(page, { cmd: "click", object: "NosButton" });
        }
        await frames(page, 1);
      }
      const s = await state(page);
      await page.screenshot({ path: path.join(artifacts, "upgrade-offer.png") });
      const seen = `console: ${lines.slice(-10).join(" | ")}; drag: ${JSON.stringify(s.drag)}`;
      assert.ok(raced, `the race never started; ${seen}`);
      assert.equal(s.panels.UpgradeOfferPanel, true, `no upgrade offer; ${seen}`);
      assert.ok(["won", "lost"].includes(s.drag.result), seen);

      // On through the end panel: the first claim is free, then the interstitial and day 2.
      const onward = await press(page, "UpgradeOfferContinueButton");
      assert.equal(onward.ok, true, `${onward.reason}; ${seen}`);
      await page.waitForFunction(() => window.geargate.state().end?.rewardMultiplier === true, null, { timeout: 10000 });
      await frames(page, 5);
      await page.screenshot({ path: path.join(artifacts, "end-panel.png") });
      const claim = await press(page, "claimButton");
      assert.equal(claim.ok, true, `${claim.reason}; ${seen}`);
      // An advert holds the game until its close button is tapped, as a player would.
      let closedAdvert = false;
      for (const until = Date.now() + 60000; Date.now() < until && (await state(page)).day !== 2; ) {
        const { ad } = await state(page);
        if (ad?.format !== "none" && ad?.closable) {
          await page.screenshot({ path: path.join(artifacts, `advert-${ad.format}.png`) });
          const scale = screen[0] / 1080;
          const close = await toPage(page, [screen[0] - 90 * scale, screen[1] - 90 * scale]);
          await page.touchscreen.tap(close.x, close.y);
          closedAdvert = true;
        }
        await frames(page, 5);
      }
      assert.equal((await state(page)).day, 2, `day 2 never came; ${seen}`);
      assert.ok(closedAdvert, "no interstitial before day 2");
      await page.waitForFunction(() => window.geargate.state().loading === false && window.geargate.state().runner?.started === false,
                                 null, { timeout: 10000 });
      await page.screenshot({ path: path.join(artifacts, "day-2.png") });
    } finally {
      await context.close();
    }
  });

});
