"""One headless geargate process and the protocol commands the bot sends it."""
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_BINARY = os.path.join(ROOT, "build", "release", "apps", "geargate", "geargate")


class GameEnded(Exception):
    """The process stopped answering."""


def ensure_binary(path=DEFAULT_BINARY):
    """The game binary, built with the release preset when it is missing."""
    if os.path.exists(path):
        return path
    if path != DEFAULT_BINARY:
        raise SystemExit("bot: no game binary at " + path)
    print("bot: building geargate (release preset)", file=sys.stderr)
    for cmd in (["cmake", "--preset", "release"], ["cmake", "--build", "--preset", "release", "--target", "geargate"]):
        if subprocess.call(cmd, cwd=ROOT, stdout=sys.stderr) != 0:
            raise SystemExit("bot: building the game failed: " + " ".join(cmd))
    return path


class Game:
    def __init__(self, binary, seed, prefs=None, extra=(), content_dir=None):
        args = [binary, "--headless", "--script", "-", "--seed", str(seed)]
        if prefs:
            args += ["--prefs", prefs]
        args += list(extra)
        env = dict(os.environ, ALSOFT_DRIVERS="null")
        if content_dir:
            env["GEARGATE_CONTENT_DIR"] = content_dir
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env, bufsize=1)

    def send(self, command):
        try:
            self.proc.stdin.write(json.dumps(command) + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise GameEnded("the game process closed its input") from None
        line = self.proc.stdout.readline()
        if not line:
            raise GameEnded("the game process ended (exit code %s)" % self.proc.poll())
        return json.loads(line)

    def step(self, frames=1):
        return self.send({"cmd": "step", "frames": frames})

    def state(self):
        return self.send({"cmd": "state"})

    def touch(self, phase, x, y):
        return self.send({"cmd": "touch", "phase": phase, "x": x, "y": y})

    # Refusals that pass as the game moves on: a button still growing or fading in, an advert
    # over the game, a panel sliding over or away. A finger waits for them; other refusals
    # (inactive, not interactable) answer at once.
    PASSING = ("too small to press", "not shown yet", "under a full-screen advert", "is covered by", "is off screen")

    def click(self, name, tries=12, frames=5):
        """Presses the button as a finger would, stepping a few frames while it cannot be pressed yet."""
        for attempt in range(tries):
            answer = self.send({"cmd": "click", "object": name})
            if answer.get("ok") is True:
                return True
            reason = answer.get("reason", "")
            if attempt + 1 == tries or not any(p in reason for p in self.PASSING):
                return False
            self.step(frames)
        return False

    def click_answer(self, name):
        """The whole answer: `ok` false with a `reason` for what a finger could not press."""
        return self.send({"cmd": "click", "object": name})

    def text(self, name):
        return self.send({"cmd": "text", "object": name}).get("text", "")

    def close(self):
        if self.proc.poll() is None:
            try:
                self.send({"cmd": "quit"})
            except GameEnded:
                pass
            self.proc.stdin.close()
            self.proc.wait(timeout=30)
