// The day's end in the browser's store: the page reloaded on the end panel before the payout,
// during the interstitial and just after a payout comes back where the player was (the end panel with
// the reward still to claim, or the next day) and counts nothing twice. The store starts as the
// game leaves it at a race's result, so that no race has to be played.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { artifacts, command, phone, press, servedSite, state, waitForGame } from "./support.mjs";

const site = servedSite();

// Loaded, with the app-open advert a start shows closed half-way (the viewer is told to).
async function loaded(page) {
  await waitForGame(page, 15000);
  await command(page, { cmd: "ads", viewer: "close_early" });
  await page.waitForFunction(() => window.geargate.state().loading === false, null, { timeout: 15000 });
  await page.waitForFunction(() => window.geargate.state().ad?.format === "none", null, { timeout: 10000 });
}

async function reload(page) {
  await page.reload();
  await loaded(page);
}

const prefs = async page => (await command(page, { cmd: "prefs" })).prefs;
const value = (p, key) => p[key]?.value;
const setpref = (page, key, type, v) => command(page, { cmd: "setpref", key, type, value: v });

describe("the day's end", () => {
  test("a reload on the end panel, during the interstitial and after a payout resumes it once", async () => {
    const context = await site.browser.newContext(phone);
    const page = await context.newPage();
    const lines = [];
    page.on("console", m => lines.push(m.text()));
    try {
      await page.goto(site.url);
      await loaded(page);
      // A won race's result as the game stores it: the win counted, the bar filled, the reward owed.
      for (const [key, type, v] of [["money", "float", 500], ["TotalWinCount", "int", 1],
                                    ["unlockFillAmount", "float", 0.25], ["DayEnd", "int", 1]])
        assert.equal((await setpref(page, key, type, v)).ok, true, key);

      let since = 0;
      for (const moment of ["the start", "a reload on the end panel"]) {
        await reload(page);
        since = Date.now();
        await page.waitForFunction(() => window.geargate.state().end?.rewardMultiplier === true, null, { timeout: 5000 });
        const s = await state(page);
        const p = await prefs(page);
        const seen = `${moment}: ${JSON.stringify(s.end)} ${JSON.stringify(p)}`;
        assert.equal(s.day, 1, seen);
        assert.equal(s.end.endPanel, true, seen);
        assert.equal(value(p, "money"), 500, `nothing paid yet; ${seen}`);
        assert.equal(value(p, "TotalWinCount"), 1, `the win once; ${seen}`);
        assert.equal(value(p, "DidClaimRewardMultiplier"), undefined, `the free claim is kept; ${seen}`);
      }

      // Skipped once the interstitial has had time to load (10 s after the start), and the page
      // reloaded while the interstitial shows.
      await page.waitForTimeout(Math.max(0, since + 11000 - Date.now()));
      await page.screenshot({ path: path.join(artifacts, "dayend-resumed-panel.png") });
      assert.equal((await command(page, { cmd: "click", object: "skipButton" })).ok, true);
      let p = await prefs(page);
      assert.equal(value(p, "money"), 700, "the won race's base, at once");
      assert.equal(value(p, "DayEnd"), 3);
      await page.waitForFunction(() => window.geargate.state().ad?.format === "interstitial", null, { timeout: 8000 });
      await page.screenshot({ path: path.join(artifacts, "dayend-interstitial.png") });
      await reload(page);
      let s = await state(page);
      p = await prefs(page);
      assert.equal(s.day, 2, JSON.stringify(s.panels));
      assert.equal(s.end.endPanel, false);
      assert.equal(value(p, "money"), 700, "paid once");
      assert.equal(value(p, "LoopingLevelIndex"), 1);
      assert.equal(value(p, "TotalWinCount"), 1);
      assert.equal(value(p, "DayEnd"), undefined);

      // A lost race's reward owed; the free claim pays at once, and a reload before its label
      // lands goes on to the next day with it.
      assert.equal((await setpref(page, "DayEnd", "int", 2)).ok, true);
      await reload(page);
      await page.waitForFunction(() => window.geargate.state().end?.rewardMultiplier === true, null, { timeout: 5000 });
      const claim = await press(page, "claimButton");
      assert.equal(claim.ok, true, claim.reason);
      p = await prefs(page);
      const paid = value(p, "money");
      assert.ok(paid >= 700 + 150, `at least the base: ${paid}`);
      assert.equal(value(p, "DayEnd"), 3);
      assert.equal(value(p, "DidClaimRewardMultiplier"), 1);
      await reload(page);
      s = await state(page);
      p = await prefs(page);
      assert.equal(s.day, 3, JSON.stringify(s.panels));
      assert.equal(s.end.endPanel, false);
      assert.equal(value(p, "money"), paid, "paid once");
      assert.equal(value(p, "LoopingLevelIndex"), 2);
      assert.equal(value(p, "DayEnd"), undefined);
    } catch (e) {
      e.message += `\nconsole: ${lines.slice(-15).join(" | ")}`;
      throw e;
    } finally {
      await context.close();
    }
  });
});
