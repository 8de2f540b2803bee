// The portable maths and the eases give the same bits in the browser build as natively: the
// same program (tests/engine/tween/CurvesProbe.cpp), built with the game's libraries both ways,
// digests each function over the same inputs. Its last line, the C library's sinf, shows that the
// digests tell the two builds apart.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import assert from "node:assert/strict";
import { repo, site } from "./support.mjs";

function nativeProbe() {
  const binary = process.env.GEARGATE_CURVES_PROBE ||
    path.join(repo, "build", "release", "tests", "engine", "tween", "engine_curves_probe");
  if (!existsSync(binary) && !process.env.GEARGATE_CURVES_PROBE)
    for (const args of [["--preset", "release"], ["--build", "--preset", "release", "--target", "engine_curves_probe"]])
      execFileSync("cmake", args, { cwd: repo, stdio: ["ignore", "ignore", "inherit"] });
  return binary;
}

// name -> digest; a name may hold spaces.
const digests = text =>
  new Map(text.trim().split("\n").map(line => [line.slice(0, line.lastIndexOf(" ")), line.slice(line.lastIndexOf(" ") + 1)]));

test("the portable functions and every ease have the same bits natively and in the browser build", () => {
  const wasmProbe = path.join(site, "..", "probe", "curves_probe.js");
  assert.ok(existsSync(wasmProbe), `no browser probe at ${wasmProbe} (tools/build-web)`);
  const native = digests(execFileSync(nativeProbe(), { encoding: "utf8" }));
  const web = digests(execFileSync(process.execPath, ["--no-experimental-fetch", wasmProbe], { encoding: "utf8" }));
  assert.deepEqual([...web.keys()], [...native.keys()]);
  assert.ok([...native.keys()].filter(name => name.startsWith("Ease.")).length >= 31, "every ease");
  for (const [name, digest] of native) {
    if (name === "libc sinf") continue;
    assert.equal(web.get(name), digest, `${name} differs between the builds`);
  }
  assert.notEqual(web.get("libc sinf"), native.get("libc sinf"), "the digests cannot tell the builds apart");
});
