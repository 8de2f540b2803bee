// A session recorded in the browser (?record=1) plays back natively to the same state hashes:
// day 1 as a player plays it, steered with real touches, a moment offline, through the drag race
// to the end panel (GEARGATE_WHOLE_DAY=1: on through the advert to day 2), then replayed by the
// headless host; the page's button saves the same file. A file of its own, since it plays over a
// minute of game time.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { artifacts, command, frames, nativeGame, phone, press, servedSite, state, toPage, touchPath, waitForGame } from "./support.mjs";

const site = servedSite();

// "frame hash" for each hash line of a replay file or of a replay's output.
const hashes = text =>
  text.split("\n").filter(l => l).map(l => JSON.parse(l)).filter(j => j.hash && !j.end).map(j => `${j.frame} ${j.hash}`);

// The runner with a finger held and swept across the screen, as a player steers: `sweeps` times
// left and right around the middle.
async function steer(page, screen, sweeps) {
  const y = screen[1] * 0.3;
  const steps = [];
  for (let i = 0; i < sweeps * 40; ++i) {
    const x = screen[0] * (0.5 + 0.3 * Math.sin((i / 40) * 2 * Math.PI));
    const p = await toPage(page, [x, y]);
    steps.push([[p.x, p.y]]);
  }
  await touchPath(page, steps, { pauseMs: 25 });
}

describe("a recorded browser session", () => {
  test("replays natively to the hashes the browser recorded", async () => {
    const binary = nativeGame();
    const context = await site.browser.newContext(phone);
    const page = await context.newPage();
    const lines = [];
    page.on("console", m => lines.push(m.text()));
    await page.goto(site.url + "?record=1");
    let recording;
    const file = path.join(artifacts, "browser-session.replay.jsonl");
    try {
      await waitForGame(page, 15000);
      await page.waitForFunction(() => window.geargate.state().loading === false, null, { timeout: 15000 });
      const { screen } = await command(page, { cmd: "host" });
      const start = await toPage(page, [screen[0] / 2, screen[1] * 0.45]);
      await page.touchscreen.tap(start.x, start.y);
      await page.waitForFunction(() => window.geargate.state().runner?.started === true, null, { timeout: 5000 });
      await steer(page, screen, 4);
      // The connection drops and comes back: the game sees it, so the replay must too.
      await context.setOffline(true);
      await frames(page, 20);
      await context.setOffline(false);
      // On to the race: shift inside the tachometer's window and fire nitro, as a player would.
      for (const until = Date.now() + 150000; Date.now() < until; ) {
        const s = await state(page);
        if (s.panels?.UpgradeOfferPanel) break;
        const d = s.drag;
        if (d?.started && d.result === "none") {
          // A slow frame can carry the needle past the window during the shift lesson, which
          // then holds the race until the tap.
          const held = s.timeScale === 0;
          if (d.tachometer >= d.minRange && (d.tachometer <= d.maxRange || held))
            await command(page, { cmd: "click", object: "ShiftButton" });
          if (d.gear >= 3 && d.nos > 0) await command(page, { cmd: "click", object: "NosButton" });
        }
        await frames(page, 1);
      }
      const seen = () => `console: ${lines.slice(-10).join(" | ")}`;
      assert.equal((await state(page)).panels?.UpgradeOfferPanel, true, `no upgrade offer; ${seen()}`);
      const onward = await press(page, "UpgradeOfferContinueButton");
      assert.equal(onward.ok, true, `${onward.reason}; ${seen()}`);
      await page.waitForFunction(() => window.geargate.state().end?.rewardMultiplier === true, null, { timeout: 10000 });
      // The panel scales in: a finger presses once the button has grown under it.
      const claim = await press(page, "claimButton");
      assert.equal(claim.ok, true, `${JSON.stringify(claim)}; ${seen()}`);
      await frames(page, 30);
      const wholeDay = process.env.GEARGATE_WHOLE_DAY === "1";
      for (const until = Date.now() + 60000; wholeDay && Date.now() < until && (await state(page)).day !== 2; ) {
        const { ad } = await state(page);
        if (ad?.format !== "none" && ad?.closable) {
          const scale = screen[0] / 1080;
          const close = await toPage(page, [screen[0] - 90 * scale, screen[1] - 90 * scale]);
          await page.touchscreen.tap(close.x, close.y);
        }
        await frames(page, 5);
      }
      if (wholeDay) {
        assert.equal((await state(page)).day, 2, `day 2 never came; ${seen()}`);
        await frames(page, 30);
      }
      recording = await page.evaluate(() => window.geargate.recording());
      // The page's button offers the same replay as a file to save.
      const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save-replay")]);
      assert.match(download.suggestedFilename(), /^geargate-\d{8}-\d{6}\.replay\.jsonl$/);
      const saved = readFileSync(await download.path(), "utf8");
      assert.equal(saved.slice(0, saved.indexOf("\n")), recording.slice(0, recording.indexOf("\n")));
      assert.ok(saved.length >= recording.length * 0.9, "the saved file holds the session");
    } finally {
      recording ??= await page.evaluate(() => window.geargate.recording()).catch(() => null);
      if (recording) writeFileSync(file, recording);
      await context.close();
    }
    const replayLines = recording.split("\n").filter(l => l).map(l => JSON.parse(l));
    assert.ok(replayLines.some(j => j.online === false) && replayLines.some(j => j.online === true && j.frame > 0),
              "the recording holds the connection's drop and return");
    const want = hashes(recording);
    assert.ok(want.length >= 40, `the run and the race have their hashes: ${want.length}`);

    const replay = spawnSync(binary, ["--replay", file], { encoding: "utf8", env: { ...process.env, ALSOFT_DRIVERS: "null" } });
    assert.equal(replay.status, 0, `the native replay differs:\n${replay.stderr}`);
    assert.deepEqual(hashes(replay.stdout), want);
  });
});
