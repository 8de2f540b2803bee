// The game as a child process driven through the automation protocol: the window host under a
// virtual display (pictures and the sky check), or the headless host (checks only).
import { spawn, execFileSync } from "node:child_process";
import { createInterface } from "node:readline";

export function hasXvfb() {
  try {
    execFileSync("sh", ["-c", "command -v xvfb-run"], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
}

export class Game {
  // binary: the geargate executable; window: under xvfb-run; args: more options.
  constructor(binary, { window, width, height, prefs, scene, seed = 1 }) {
    const options = ["--script", "-", "--screen", `${width}x${height}`, "--seed", String(seed)];
    if (prefs) options.push("--prefs", prefs);
    if (scene) options.push("--scene", scene);
    const env = { ...process.env, ALSOFT_DRIVERS: "null", LIBGL_ALWAYS_SOFTWARE: "1" };
    this.window = window;
    this.proc = window
      ? spawn("xvfb-run", ["-a", "-s", `-screen 0 ${width + 64}x${height + 64}x24`, binary, ...options], { env })
      : spawn(binary, ["--headless", ...options], { env });
    this.stderr = [];
    this.proc.stderr.on("data", d => this.stderr.push(String(d)));
    this.lines = createInterface({ input: this.proc.stdout })[Symbol.asyncIterator]();
    this.exited = new Promise(done => {
      this.proc.on("exit", code => done(code));
      this.proc.on("error", e => {
        this.stderr.push(String(e.message));
        done(-1);
      });
    });
  }

  async cmd(command) {
    this.proc.stdin.write(JSON.stringify(command) + "\n");
    for (;;) {
      const next = await this.lines.next();
      if (next.done) throw new Error(`the game ended: ${this.stderr.join("").slice(-800)}`);
      const line = next.value.trim();
      if (line.startsWith("{")) return JSON.parse(line);
    }
  }
  step(frames = 1) { return this.cmd({ cmd: "step", frames }); }
  state() { return this.cmd({ cmd: "state" }); }
  layout() { return this.cmd({ cmd: "layout" }); }
  find(object) { return this.cmd({ cmd: "find", object }); }

  // Frames until the state says so (at most `limit` frames, `every` at a time).
  async until(test, limit = 3600, every = 5) {
    for (let n = 0; n < limit; n += every) {
      const s = await this.state();
      if (test(s)) return s;
      await this.step(every);
    }
    return null;
  }

  async quit() {
    try {
      await this.cmd({ cmd: "quit" });
    } catch {}
    this.proc.stdin.end();
    return this.exited;
  }
}

// A store with these keys, written by a short headless run: what the game reads at start.
export async function prepareStore(binary, file, prefs) {
  const game = new Game(binary, { window: false, width: 540, height: 960, prefs: file });
  for (const [key, type, value] of prefs) {
    const answer = await game.cmd({ cmd: "setpref", key, type, value });
    if (!answer.ok) throw new Error(`setpref ${key}: ${answer.error}`);
  }
  await game.quit();
}
