// The page's caching: the build's files are named by their content and kept for good, the page is
// asked for again each time, a service worker keeps the build, so that a second visit downloads
// next to nothing and the game starts offline after one visit; a manifest lets a phone add the
// game to its home screen.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { get } from "node:http";
import { countBytes, phone, servedSite, waitForGame } from "./support.mjs";

const site = servedSite();

const head = (url, headers = {}) => new Promise((resolve, reject) => {
  get(url, { headers }, res => {
    res.resume();
    res.on("end", () => resolve({ status: res.statusCode, headers: res.headers }));
  }).on("error", reject);
});

// A first visit that ends with the service worker in charge of the page.
async function firstVisit() {
  const context = await site.browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(site.url);
  await waitForGame(page, 15000);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  return { context, page };
}

describe("caching", () => {
  test("the build's files are kept for good, the page is revalidated", async () => {
    const page = await (await fetch(site.url)).text();
    const names = [...page.matchAll(/"(geargate\.[0-9a-f]{12}\.(?:js|wasm|data))"/g)].map(m => m[1]);
    assert.deepEqual([...new Set(names.map(n => n.split(".").pop()))].sort(), ["data", "js", "wasm"], page.slice(0, 400));
    for (const name of names) {
      const { status, headers } = await head(site.url + name);
      assert.equal(status, 200, name);
      assert.match(headers["cache-control"], /max-age=31536000/, name);
    }
    const first = await head(site.url);
    assert.equal(first.headers["cache-control"], "no-cache");
    assert.ok(first.headers["etag"] && first.headers["last-modified"], JSON.stringify(first.headers));
    assert.equal((await head(site.url, { "If-None-Match": first.headers["etag"] })).status, 304);
    assert.equal((await head(site.url, { "If-Modified-Since": first.headers["last-modified"] })).status, 304);
    assert.equal((await head(site.url, { "If-None-Match": '"other"' })).status, 200);
  });

  test("a second visit downloads at most 10 KiB and starts the game", async () => {
    const count = countBytes(site.server);
    const { context, page } = await firstVisit();
    try {
      const firstBytes = count.bytes;
      count.reset();
      // One game per store: the first tab goes before the second comes, as a later visit does.
      await page.close();
      const again = await context.newPage();
      await again.goto(site.url);
      await waitForGame(again, 15000);
      await again.waitForTimeout(1000);
      assert.ok(firstBytes > 300 * 1024, `the first visit downloaded only ${firstBytes} B`);
      assert.ok(count.bytes <= 10 * 1024, `the second visit downloaded ${count.bytes} B: ${count.answers.join(", ")}`);
    } finally {
      await context.close();
    }
  });

  test("after one visit the game starts offline", async () => {
    const { context, page } = await firstVisit();
    try {
      await page.close();
      await context.setOffline(true);
      const offline = await context.newPage();
      await offline.goto(site.url);
      await waitForGame(offline, 15000);
      await offline.waitForFunction(() => window.geargate.state().loading === false, null, { timeout: 15000 });
    } finally {
      await context.close();
    }
  });

  test("the manifest lets a phone add the game to its home screen", async () => {
    const context = await site.browser.newContext(phone);
    try {
      const page = await context.newPage();
      await page.goto(site.url);
      const cdp = await context.newCDPSession(page);
      const { errors, data } = await cdp.send("Page.getAppManifest");
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(data);
      assert.equal(manifest.name, "GearGate");
      for (const icon of manifest.icons) {
        const { status, headers } = await head(new URL(icon.src, site.url).href);
        assert.equal(status, 200, icon.src);
        assert.equal(headers["content-type"], "image/png", icon.src);
      }
      assert.ok(manifest.icons.some(i => i.sizes === "512x512"), JSON.stringify(manifest.icons));
    } finally {
      await context.close();
    }
  });
});
