// The browser's store in Chromium: what an earlier build wrote loads (an unreadable item dropped
// alone with one line), a full storage refuses a purchase before any money moves and says so on
// screen, every write is a whole batch so that a reload between any two finds one, and a second
// tab waits with "GearGate is open in another tab" until the game is moved to it.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { artifacts, command, phone, servedSite, state, waitForGame } from "./support.mjs";

const site = servedSite();
const item = "geargate.prefs";

// A page of the site's origin with storage as given, then the game on it.
async function openWith(context, storage, query = "") {
  const page = await context.newPage();
  const lines = [];
  page.on("console", m => lines.push(m.text()));
  await page.goto(site.url + "settings.json");
  await page.evaluate(items => { localStorage.clear(); for (const [k, v] of Object.entries(items)) localStorage.setItem(k, v); }, storage);
  await page.goto(site.url + query);
  return { page, lines };
}

async function mainScreen(page) {
  await waitForGame(page);
  await page.waitForFunction(() => window.geargate.state().loading === false, null, { timeout: 10000 })
    .catch(async e => { throw new Error(`${e.message}; state ${JSON.stringify(await state(page).catch(() => null))?.slice(0, 300)}`); });
}

const stored = page => page.evaluate(item => localStorage.getItem(item), item);
// The values of the one item, by key.
function parse(text) {
  const values = {};
  for (const line of (text || "").split("\n").slice(1)) {
    const [key, value] = JSON.parse(line);
    values[key] = value;
  }
  return values;
}
const shot = (page, name) => page.screenshot({ path: path.join(artifacts, name) });

describe("the browser's store", () => {
  test("an earlier build's items load, one unreadable item dropped alone with one line", async () => {
    const context = await site.browser.newContext(phone);
    try {
      const { page, lines } = await openWith(context, {
        "geargate/money": "f:3819",
        "geargate/Name": "s:\ud800",
        "geargate/TotalWinCount": "i:2",
        "geargate/ownedCars": "s:AQEAAAABAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
        "other-site/key": "kept",
      });
      await mainScreen(page);
      const s = await state(page);
      assert.equal(s.money, 3819);
      const prefs = (await command(page, { cmd: "prefs" })).prefs;
      assert.equal(prefs.TotalWinCount.value, 2);
      assert.ok(!("Name" in prefs));
      assert.deepEqual(lines.filter(l => l.includes("Name")), ["Warning: prefs: ignoring the stored value of Name (not a preference)"]);
      const keys = await page.evaluate(() => Object.keys(localStorage).sort());
      assert.deepEqual(keys, [item, "other-site/key"]);
      assert.equal(parse(await stored(page)).money, "f:3819");

      // The same in the one item: a line broken by hand is dropped, the others load.
      const text = (await stored(page)).replace('["TotalWinCount","i:2"]', '["TotalWinCount","s:\ud800"]').replace('["money"', 'x["money"');
      await page.evaluate(([k, t]) => localStorage.setItem(k, t), [item, text]);
      lines.length = 0;
      await page.reload();
      await mainScreen(page);
      const again = (await command(page, { cmd: "prefs" })).prefs;
      // The game starts those two keys again from their defaults; the rest is as it was.
      assert.equal(again.ownedCars.value, prefs.ownedCars.value);
      assert.equal(again.TotalWinCount.value, 0);
      assert.equal(lines.filter(l => l.includes("dropped line")).length, 2, lines.join(" | "));
    } finally {
      await context.close();
    }
  });

  test("a full storage refuses a purchase before any money moves, and says so on screen", async () => {
    const context = await site.browser.newContext(phone);
    try {
      const { page, lines } = await openWith(context, { [item]: 'geargate prefs 2\n["money","f:100000"]' });
      await mainScreen(page);
      // Fill the origin's storage to the last character.
      await page.evaluate(() => {
        let n = 0;
        for (let size = 1 << 20; size >= 1; size = Math.floor(size / 2))
          for (;;) {
            try { localStorage.setItem("filler" + n++, "x".repeat(size)); } catch { break; }
          }
      });
      const before = await stored(page);
      const levelBefore = (await command(page, { cmd: "prefs" })).prefs["TOP SPEED"]?.value ?? 0;
      const click = await command(page, { cmd: "click", object: "topSpeedView" });
      assert.equal(click.ok, true, JSON.stringify(click));
      await page.waitForTimeout(200);
      assert.equal((await state(page)).money, 100000);
      assert.equal((await command(page, { cmd: "prefs" })).prefs["TOP SPEED"]?.value ?? 0, levelBefore);
      assert.equal(await stored(page), before);
      assert.ok(lines.includes("Warning: prefs: the browser's storage is full; a purchase was refused before any money moved"), lines.slice(-5).join(" | "));
      const noticeShown = () => window.geargate.command({ cmd: "find", object: "SaveNoticeStrip" }).activeInHierarchy;
      await page.waitForFunction(noticeShown, null, { timeout: 5000 });
      const note = await command(page, { cmd: "text", object: "SaveNoticeText" });
      assert.match(note.text, /purchase was not made/);
      await shot(page, "storage-full.png");

      // With room again the purchase goes through, money and level in one write.
      await page.evaluate(() => { for (const k of Object.keys(localStorage)) if (k.startsWith("filler")) localStorage.removeItem(k); });
      assert.equal((await command(page, { cmd: "click", object: "topSpeedView" })).ok, true);
      await page.waitForTimeout(200);
      const after = parse(await stored(page));
      assert.ok(Number(after.money.slice(2)) < 100000, JSON.stringify(after));
      assert.equal(after["TOP SPEED"], "i:" + (levelBefore + 1));
      await page.waitForFunction(() => !window.geargate.command({ cmd: "find", object: "SaveNoticeStrip" }).activeInHierarchy,
                                 null, { timeout: 5000 }).catch(() => {});
      assert.equal((await command(page, { cmd: "find", object: "SaveNoticeStrip" })).activeInHierarchy, false);
    } finally {
      await context.close();
    }
  });

  test("every write is a whole batch: a reload between any two finds money and what it bought together", async () => {
    const context = await site.browser.newContext(phone);
    // Every state the storage passes through, as a reload at that moment would find it.
    await context.addInitScript(() => {
      window.storageStates = [];
      const set = Storage.prototype.setItem;
      Storage.prototype.setItem = function (k, v) {
        set.call(this, k, v);
        if (k === "geargate.prefs") window.storageStates.push(v);
      };
    });
    try {
      const { page } = await openWith(context, { [item]: 'geargate prefs 2\n["money","f:100000"]' });
      await mainScreen(page);
      const views = ["topSpeedView", "accelerationView", "handlingView", "topSpeedView"];
      for (const object of views) assert.equal((await command(page, { cmd: "click", object })).ok, true, object);
      await page.waitForTimeout(300);
      const states = await page.evaluate(() => window.storageStates);
      // Prices rise with the level: what was spent is the sum of the levels' prices, and each
      // state's money is the start less the price of each level it holds.
      let seen = 0;
      const prices = new Map();
      for (const text of states) {
        const v = parse(text);
        const levels = ["TOP SPEED", "ACCELERATION", "HANDLING"].map(k => Number((v[k] || "i:0").slice(2)));
        const bought = levels.reduce((a, b) => a + b, 0);
        const money = Number(v.money.slice(2));
        if (!prices.has(bought)) prices.set(bought, money);
        assert.equal(prices.get(bought), money, `state ${JSON.stringify(v)} holds ${bought} levels`);
        seen = Math.max(seen, bought);
      }
      assert.equal(seen, views.length);
      // Each purchase was one write.
      assert.equal(new Set(states.map(t => parse(t).money)).size, views.length + 1);
      // A reload at the last of them plays on from it.
      const last = parse(states.at(-1));
      await page.reload();
      await mainScreen(page);
      assert.equal("f:" + (await state(page)).money, last.money.replace(/\.0+$/, ""));
    } finally {
      await context.close();
    }
  });
});

describe("one game per store", () => {
  // Pages served over plain http to another device have no Web Locks: the tabs then ask each
  // other over their channel alone.
  for (const locks of [true, false])
  test(`a second tab waits until the game is moved to it; the first then stops writing (${locks ? "Web Locks" : "no Web Locks"})`, async () => {
    const context = await site.browser.newContext(phone);
    if (!locks) await context.addInitScript(() => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined }));
    try {
      const first = await openWith(context, {});
      await mainScreen(first.page);
      const second = await context.newPage();
      await second.bringToFront();
      await second.goto(site.url);
      await second.waitForSelector("#elsewhere", { state: "visible", timeout: 5000 });
      assert.equal(await second.textContent("#elsewhere-text"), "GearGate is open in another tab");
      assert.equal(await second.evaluate(() => window.geargate.ready), false);
      if (locks) await shot(second, "open-in-another-tab.png");
      // The first plays on meanwhile.
      assert.equal((await command(first.page, { cmd: "setpref", key: "FirstTab", type: "int", value: 1 })).ok, true);

      // As a player would: in the tab in front.
      await second.bringToFront();
      await second.click("#play-here");
      await mainScreen(second);
      await first.page.waitForSelector("#elsewhere", { state: "visible", timeout: 5000 });
      const prefs = (await command(second, { cmd: "prefs" })).prefs;
      assert.equal(prefs.FirstTab?.value, 1, "the second tab starts from what the first saved");
      // The first writes nothing more; the second does.
      await command(first.page, { cmd: "setpref", key: "FirstTabLate", type: "int", value: 1 });
      assert.equal((await command(second, { cmd: "setpref", key: "SecondTab", type: "int", value: 2 })).ok, true);
      const saved = parse(await stored(second));
      assert.ok(!("FirstTabLate" in saved), JSON.stringify(saved));
      assert.equal(saved.SecondTab, "i:2");

      // And back: the first tab starts again from what the second saved.
      await first.page.bringToFront();
      await first.page.click("#play-here");
      await mainScreen(first.page);
      await second.waitForSelector("#elsewhere", { state: "visible", timeout: 5000 });
      assert.equal((await command(first.page, { cmd: "prefs" })).prefs.SecondTab?.value, 2);
    } finally {
      await context.close();
    }
  });
});
