// Remote values in the browser: the page fetches them over http from its own origin, so the
// loading screen ends after its 2.5 s instead of waiting out the 3 s time-out; a failed fetch is
// logged as a failure and the defaults apply. An address's remote_config_url on another origin
// is ignored with one line: a link never points the game at another server.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { command, launch, phone, serve, state, waitForGame } from "./support.mjs";

let browser, site, values;

const served = { interCooldown: 12, runnerSpeedAdjustment: 1.5 };

before(async () => {
  site = await serve();
  values = createServer((req, res) => {
    const headers = { "Access-Control-Allow-Origin": "*", "Content-Type": "application/json", "Cache-Control": "no-store" };
    if (req.url === "/values.json") res.writeHead(200, headers).end(JSON.stringify(served));
    else res.writeHead(404, headers).end("{}");
  });
  await new Promise(done => values.listen(0, "127.0.0.1", done));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  for (const s of [site?.server, values]) {
    s?.closeAllConnections();
    s?.close();
  }
});

describe("remote values", () => {
  const cases = [
    { name: "served values", file: "values.json", ready: true, interCooldown: 12, speed: 1.5, line: "Remote config: data collected" },
    { name: "a missing file", file: "missing.json", ready: true, interCooldown: 0, speed: 0,
      line: "Warning: Remote config: no data collected; the defaults or earlier values apply" },
    { name: "another origin's address", file: "values.json", otherOrigin: true, ready: true, interCooldown: 60, speed: 0,
      line: "Remote config: data collected" },
  ];
  for (const c of cases) {
    test(`${c.name}: fetched in the browser, the loading screen ends at 2.5 s`, async () => {
      const address = c.otherOrigin ? `http://127.0.0.1:${values.address().port}/${c.file}` : c.file;
      const context = await browser.newContext(phone);
      // The page's own origin serves the values.
      await context.route(`${site.url}values.json`, route =>
        route.fulfill({ status: 200, contentType: "application/json", body: JSON.stringify(served) }));
      const page = await context.newPage();
      const console = [];
      page.on("console", m => console.push(m.text()));
      try {
        await page.goto(`${site.url}?remote_config_url=${encodeURIComponent(address)}`);
        await waitForGame(page, 15000);
        // The game time of the first frame without the loading screen, watched from the page.
        const endedAt = await page.evaluate(() => new Promise(done => {
          const look = () => {
            const s = window.geargate.state();
            if (s.loading === false) done(s.time);
            else requestAnimationFrame(look);
          };
          look();
        }));
        const s = await state(page);
        const lines = (await command(page, { cmd: "log" })).lines;
        const seen = `ended at ${endedAt} s; remote ${JSON.stringify(s.remote)}; log: ${lines.slice(-8).join(" | ")}`;
        // The page's frames are real ones, so the end lands a frame or a slow frame after 2.5 s;
        // waiting out the 3 s time-out would end it at 5.5 s at the earliest.
        assert.ok(endedAt >= 2.5 && endedAt < 4.5, `the loading screen waited for the time-out; ${seen}`);
        assert.equal(s.remote.ready, c.ready, seen);
        assert.equal(s.remote.interCooldown, c.interCooldown, seen);
        assert.equal(s.remote.runnerSpeedAdjustment, c.speed, seen);
        assert.ok(lines.includes(c.line), seen);
        if (c.interCooldown === 0)
          assert.ok(lines.includes("Remote config: fetch failed: http status 404"), seen);
        if (c.otherOrigin)
          assert.ok(console.includes(`Warning: address: ignoring ?remote_config_url=${address} (only an address on this page's origin is taken)`),
                    console.join(" | "));
      } finally {
        await context.close();
      }
    });
  }
});
