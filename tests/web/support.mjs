// Shared set-up of the browser tests: the built page served on 127.0.0.1 and Debian's Chromium
// driven by playwright-core, with a software WebGL2 context.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before } from "node:test";
import { chromium } from "playwright-core";
import { startServer } from "../../tools/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, "..", "..");
export const site = process.env.GEARGATE_WEB_SITE || path.join(repo, "build", "web", "apps", "web", "site");
export const artifacts = path.join(here, "artifacts");
mkdirSync(artifacts, { recursive: true });

// The native game (GEARGATE_BINARY, else the release preset's), built when it is missing.
export function nativeGame() {
  const binary = process.env.GEARGATE_BINARY || path.join(repo, "build", "release", "apps", "geargate", "geargate");
  if (!existsSync(binary)) {
    if (process.env.GEARGATE_BINARY) throw new Error(`no game binary at ${binary}`);
    for (const args of [["--preset", "release"], ["--build", "--preset", "release", "--target", "geargate"]])
      execFileSync("cmake", args, { cwd: repo, stdio: ["ignore", "ignore", "inherit"] });
  }
  return binary;
}

export function chromiumPath() {
  if (process.env.GEARGATE_CHROMIUM) return process.env.GEARGATE_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (tools/install-deps web)");
}

export async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    timeout: 30000,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--no-sandbox", "--autoplay-policy=user-gesture-required", ...extraArgs],
  });
}

export async function serve() {
  return startServer({ root: site, port: 0, host: "127.0.0.1" });
}

// The site served and a browser launched before a test file's tests, both closed after them;
// `browser` and `url` are filled in once they are up.
export function servedSite() {
  const shared = {};
  before(async () => {
    ({ server: shared.server, url: shared.url } = await serve());
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.closeAllConnections();
    shared.server?.close();
  });
  return shared;
}

// Bytes the server sends from now on, headers included (counted on its connections), and a line
// per answer, for checking what a visit downloads; reset() starts counting again.
export function countBytes(server) {
  const sockets = new Set();
  const total = () => [...sockets].reduce((n, s) => n + s.bytesWritten, 0);
  let base = 0;
  const count = { answers: [], get bytes() { return total() - base; }, reset() { base = total(); count.answers = []; } };
  server.on("connection", socket => sockets.add(socket));
  server.on("request", (req, res) => res.on("finish", () => count.answers.push(`${res.statusCode} ${req.url}`)));
  return count;
}

// A portrait phone: 9:16 at a device pixel ratio of 2, with touch.
export const phone = { viewport: { width: 405, height: 720 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// Waits until the page has drawn its first frame; fails with the page's own error if it could not start.
export async function waitForGame(page, timeout = 8000) {
  await page.waitForFunction(() => window.geargate && (window.geargate.firstFrameAt !== null || window.geargate.error),
                             null, { timeout });
  const error = await page.evaluate(() => window.geargate.error);
  if (error) throw new Error(`the page could not start: ${error}`);
}

// Frames pass in the page (real time, at the display's rate).
export const frames = (page, n) =>
  page.evaluate(n => new Promise(done => {
    let left = n;
    const tick = () => (--left <= 0 ? done() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), n);

export const command = (page, object) => page.evaluate(o => window.geargate.command(o), object);
export const state = page => page.evaluate(() => window.geargate.state());

// Presses a button as a finger would: a button still growing or fading in, or a panel sliding
// over it, is tried again a few frames later; any other refusal answers at once.
const passing = ["too small to press", "not shown yet", "under a full-screen advert", "is covered by", "is off screen"];
export async function press(page, name, { tries = 40, every = 5 } = {}) {
  let answer;
  for (let attempt = 0; attempt < tries; ++attempt) {
    answer = await command(page, { cmd: "click", object: name });
    if (answer.ok || !passing.some(p => (answer.reason || "").includes(p))) return answer;
    await frames(page, every);
  }
  return answer;
}

// Screen pixels of the game (origin bottom left) to the page's CSS pixels.
export async function toPage(page, [x, y]) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById("canvas");
    const r = canvas.getBoundingClientRect();
    return { x: r.left + x * (r.width / canvas.width), y: r.top + r.height - y * (r.height / canvas.height) };
  }, [x, y]);
}

// Touches through the browser's own input path (as a phone sends them): each step is a list of
// [x, y] in CSS pixels, one per finger; fingers missing from a step have lifted. Fingers still
// down after the last step lift unless `hold` is set.
const touchSessions = new WeakMap();
export async function touchPath(page, steps, { pauseMs = 20, hold = false } = {}) {
  if (!touchSessions.has(page)) touchSessions.set(page, { cdp: await page.context().newCDPSession(page), down: 0 });
  const session = touchSessions.get(page);
  const cdp = session.cdp;
  let down = session.down;
  for (const points of steps) {
    const touchPoints = points.map(([x, y], id) => ({ x, y, id }));
    const type = points.length === 0 ? "touchEnd" : down === 0 ? "touchStart" : "touchMove";
    await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : touchPoints });
    down = points.length;
    await page.waitForTimeout(pauseMs);
  }
  if (down > 0 && !hold) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    down = 0;
  }
  session.down = down;
}

// How a screenshot is coloured, decoded by the browser: the share of the commonest colour (and
// which it is) and
// how many colours there are (to a 4-bit grid per channel), over the whole picture or a band of
// rows given as fractions from the top (and of columns, from the left).
export async function colourStats(browser, png, band = [0, 1], columns = [0, 1]) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async ([data, band, columns]) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const g = canvas.getContext("2d");
      g.drawImage(image, 0, 0);
      const top = Math.floor(band[0] * image.height), bottom = Math.ceil(band[1] * image.height);
      const x0 = Math.floor(columns[0] * image.width), x1 = Math.ceil(columns[1] * image.width);
      const pixels = g.getImageData(x0, top, x1 - x0, bottom - top).data;
      const counts = new Map();
      for (let i = 0; i < pixels.length; i += 4) {
        const key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | pixels[i + 2] >> 4;
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const total = pixels.length / 4;
      const [key, most] = [...counts.entries()].reduce((a, b) => (b[1] > a[1] ? b : a));
      // The commonest colour as the low corner of its grid cell.
      const colour = [(key >> 8) << 4, ((key >> 4) & 15) << 4, (key & 15) << 4];
      return { colours: counts.size, commonest: most / total, colour, width: image.width, height: image.height };
    }, [png.toString("base64"), band, columns]);
  } finally {
    await page.close();
  }
}
