#!/usr/bin/python3
"""A tiny farm (two workers, two seeds, two variants, two days) against single bot runs."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from botlib import farm_report, variants  # noqa: E402

BINARY = os.environ.get("GEARGATE_BINARY", os.path.join(ROOT, "build", "release", "apps", "geargate", "geargate"))
VARY = "dragrace.json:opponent.randomAcceleration=13"


def farm(tmp, *extra):
    cmd = ["/usr/bin/python3", os.path.join(ROOT, "tools", "farm"), "--seeds", "1-2", "--styles", "average",
           "--days", "2", "--vary", VARY, "--workers", "2", "--cache", os.path.join(tmp, "cache"),
           "--out", os.path.join(tmp, "out"), "--binary", BINARY, "--quiet", *extra]
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600)
    if proc.returncode != 0:
        raise AssertionError("farm failed: " + proc.stderr[-3000:])
    with open(os.path.join(tmp, "out", "farm-report.json")) as f:
        return json.load(f)


def single(tmp, patch, seed):
    content = variants.write(os.path.join(ROOT, "content"), patch, os.path.join(tmp, "content-%d" % seed))
    out = os.path.join(tmp, "bot-%d" % seed)
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "bot"), "--days", "2", "--style", "average", "--seed",
                    str(seed), "--quiet", "--content", content, "--out", out, "--binary", BINARY],
                   check=True, timeout=300, env=dict(os.environ, ALSOFT_DRIVERS="null"))
    with open(os.path.join(out, "report.json")) as f:
        return json.load(f)["days"]


class FarmTest(unittest.TestCase):
    def test_merged_figures_match_single_runs_and_a_second_run_plays_nothing(self):
        with tempfile.TemporaryDirectory() as tmp:
            report = farm(tmp)
            self.assertEqual(list(report["variants"]), ["shipped", "randomAcceleration=13"])
            self.assertEqual((report["farm"]["played"], report["farm"]["cached"]), (4, 0))
            for name, patch in [("shipped", {})] + variants.parse_vary(VARY):
                runs = [single(tmp, patch, seed) for seed in (1, 2)]
                got = report["variants"][name]["average"]
                with self.subTest(variant=name):
                    wins = sum(d["result"] == "won" for days in runs for d in days)
                    self.assertEqual((got["races"], got["wins"]), (4, wins))
                    self.assertEqual(got["winRate95"], list(farm_report.wilson(wins, 4)))
                    self.assertEqual(got["perSeedWinRate"], {str(s): sum(d["result"] == "won" for d in days) / 2
                                                             for s, days in zip((1, 2), runs)})
                    self.assertEqual([d["meanMoney"] for d in got["overDays"]],
                                     [sum(days[i]["moneyAfter"] for days in runs) / 2 for i in range(2)])
            # Everything is in the cache now: the same farm plays no cell again.
            again = farm(tmp)
            self.assertEqual((again["farm"]["played"], again["farm"]["cached"]), (0, 4))
            self.assertEqual(again["variants"], report["variants"])


class FiguresTest(unittest.TestCase):
    def test_wilson_interval(self):
        cases = [((8, 10), (0.4902, 0.9433)), ((0, 10), (0.0, 0.2775))]
        for (wins, n), want in cases:
            with self.subTest(wins=wins, n=n):
                self.assertEqual(tuple(round(x, 4) for x in farm_report.wilson(wins, n)), want)

    def test_boss_attempts_count_until_the_boss_is_beaten(self):
        days = [{"day": 1, "boss": True, "opponentCar": 3, "result": "lost"},
                {"day": 2, "boss": True, "opponentCar": 3, "result": "won"},
                {"day": 3, "boss": False, "result": "won"},
                {"day": 4, "boss": True, "opponentCar": 4, "result": "lost"}]
        cells = [{"variant": "v", "style": "s", "seed": 1, "days": days}]
        got = farm_report.merge(cells)["v"]["s"]["bossAttempts"]
        self.assertEqual(got, {3: {"runs": 1, "attempts": 2, "beaten": 1, "meanAttempts": 2.0},
                               4: {"runs": 1, "attempts": 1, "beaten": 0, "meanAttempts": 1.0}})

    def test_a_variant_is_a_merge_patch(self):
        base = {"opponent": {"randomAcceleration": 11, "shiftTime": 2.5}, "bosses": [1, 2]}
        patch = {"opponent": {"randomAcceleration": 9, "shiftTime": None}, "bosses": [3]}
        self.assertEqual(variants.merge(base, patch), {"opponent": {"randomAcceleration": 9}, "bosses": [3]})


if __name__ == "__main__":
    unittest.main()
