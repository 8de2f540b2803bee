"""The farm's merged report: figures per content variant and style over every seed played."""
import html
import json
import math
import os
import statistics

from . import report

BANDS = [(1, 10), (11, 20), (21, 30), (31, 40), (41, 50)]


def wilson(wins, n, z=1.96):
    """The 95 % Wilson score interval of a win rate, as (low, high)."""
    if n == 0:
        return (None, None)
    p = wins / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return (round(centre - half, 4), round(centre + half, 4))


def _streak(days):
    streak = worst = 0
    for d in days:
        streak = streak + 1 if d.get("result") != "won" else 0
        worst = max(worst, streak)
    return worst


def _boss_attempts(days):
    """Per boss car: races against it until it was beaten (or until the run ended)."""
    attempts, beaten = {}, set()
    for d in days:
        if not d.get("boss"):
            continue
        car = d.get("opponentCar")
        if car in beaten:
            continue
        attempts[car] = attempts.get(car, 0) + 1
        if d.get("result") == "won":
            beaten.add(car)
    return attempts, beaten


def _mean(values):
    values = [v for v in values if v is not None]
    return round(statistics.fmean(values), 3) if values else None


def _median(values):
    values = [v for v in values if v is not None]
    return round(statistics.median(values), 3) if values else None


def group(cells):
    """Figures for one (variant, style): `cells` are the runs of its seeds."""
    runs = sorted(cells, key=lambda c: c["seed"])
    races = sum(len(c["days"]) for c in runs)
    wins = sum(1 for c in runs for d in c["days"] if d.get("result") == "won")
    streaks = {c["seed"]: _streak(c["days"]) for c in runs}
    worst_seed = max(streaks, key=lambda s: (streaks[s], -s)) if streaks else None
    per_seed = {c["seed"]: round(sum(1 for d in c["days"] if d.get("result") == "won") / len(c["days"]), 3)
                for c in runs if c["days"]}
    first_car = {c["seed"]: report.summary(c["days"])["firstCarDay"] for c in runs}
    bosses = {}
    for c in runs:
        attempts, beaten = _boss_attempts(c["days"])
        for car, n in attempts.items():
            b = bosses.setdefault(car, {"runs": 0, "attempts": 0, "beaten": 0})
            b["runs"] += 1
            b["attempts"] += n
            b["beaten"] += car in beaten
    for b in bosses.values():
        b["meanAttempts"] = round(b["attempts"] / b["runs"], 2)
    bands = []
    longest = max((len(c["days"]) for c in runs), default=0)
    for lo, hi in BANDS:
        if lo > longest:
            break
        days = [d for c in runs for d in c["days"] if lo <= d["day"] <= hi]
        won = sum(1 for d in days if d.get("result") == "won")
        ordinary = [d.get("margin") for d in days if not d.get("boss")]
        bands.append({"days": "%d-%d" % (lo, hi), "races": len(days), "winRate": round(won / len(days), 3) if days else None,
                      "medianMargin": _median([d.get("margin") for d in days]), "medianOrdinaryMargin": _median(ordinary)})
    over_days = []
    for i in range(longest):
        day = [c["days"][i] for c in runs if len(c["days"]) > i]
        over_days.append({"day": i + 1, "meanMoney": _mean([d.get("moneyAfter") for d in day]),
                          "meanUpgradesBought": _mean([sum(len(x.get("upgrades") or []) for x in c["days"][:i + 1])
                                                       for c in runs if len(c["days"]) > i]),
                          "meanPower": _mean([d.get("powerAtRunnerEnd") for d in day]),
                          "winRate": _mean([1.0 if d.get("result") == "won" else 0.0 for d in day])})
    low, high = wilson(wins, races)
    return {"runs": len(runs), "races": races, "wins": wins, "winRate": round(wins / races, 4) if races else None,
            "winRate95": [low, high], "perSeedWinRate": per_seed,
            "minSeedWinRate": min(per_seed.values()) if per_seed else None,
            "longestLosingStreak": streaks.get(worst_seed, 0), "worstStreakSeed": worst_seed,
            "losingStreaks": {str(k): sum(1 for v in streaks.values() if v == k) for k in sorted(set(streaks.values()))},
            "firstCarDay": {"median": _median(first_car.values()),
                            "latest": max((v for v in first_car.values() if v is not None), default=None),
                            "never": sorted(s for s, v in first_car.items() if v is None)},
            "bossAttempts": bosses, "bands": bands, "overDays": over_days,
            "errors": {str(c["seed"]): c["error"] for c in runs if c.get("error")}}


def merge(cells):
    """cells: [{variant, style, seed, days, error}] -> {variant: {style: figures}}."""
    out = {}
    for c in cells:
        out.setdefault(c["variant"], {}).setdefault(c["style"], []).append(c)
    return {v: {s: group(cs) for s, cs in sorted(styles.items())} for v, styles in out.items()}


def _pct(x):
    return "-" if x is None else "%.1f" % (100 * x)


def _heat(x):
    """Red at 40 % and below, green at 90 % and above."""
    if x is None:
        return "#eee"
    t = min(max((x - 0.4) / 0.5, 0.0), 1.0)
    return "rgb(%d,%d,%d)" % (230 - 110 * t, 120 + 100 * t, 120)


def render(merged, meta):
    variants = list(merged)
    styles = sorted({s for v in merged.values() for s in v})
    parts = ["<h2>Win rate across variants</h2><table><tr><th>variant</th>%s</tr>" %
             "".join("<th>%s</th>" % html.escape(s) for s in styles)]
    for v in variants:
        cells = []
        for s in styles:
            g = merged[v].get(s)
            r = g and g["winRate"]
            cells.append("<td style='background:%s'>%s %%<br><small>%s-%s</small></td>" % (
                _heat(r), _pct(r), _pct(g and g["winRate95"][0]), _pct(g and g["winRate95"][1])))
        parts.append("<tr><th>%s</th>%s</tr>" % (html.escape(v), "".join(cells)))
    parts.append("</table>")
    for v in variants:
        parts.append("<h2>%s</h2><table><tr><th>style</th><th>runs</th><th>win %%</th><th>95 %% interval</th>"
                     "<th>lowest seed %%</th><th>longest losing streak (seed)</th><th>streaks: runs</th>"
                     "<th>first car day median / latest / never</th><th>boss: mean attempts (beaten/runs)</th>"
                     "<th>by day band: win %% / median margin s (ordinary)</th></tr>" % html.escape(v))
        for s, g in merged[v].items():
            bosses = ", ".join("%s %.2f (%d/%d)" % (car, b["meanAttempts"], b["beaten"], b["runs"])
                               for car, b in g["bossAttempts"].items())
            bands = "; ".join("%s: %s / %s (%s)" % (b["days"], _pct(b["winRate"]), b["medianMargin"], b["medianOrdinaryMargin"])
                              for b in g["bands"])
            fc = g["firstCarDay"]
            parts.append("<tr><td>%s</td><td>%d</td><td>%s</td><td>%s-%s</td><td>%s</td><td>%d (%s)</td><td>%s</td>"
                         "<td>%s / %s / %s</td><td>%s</td><td>%s</td></tr>" % (
                             html.escape(s), g["runs"], _pct(g["winRate"]), _pct(g["winRate95"][0]),
                             _pct(g["winRate95"][1]), _pct(g["minSeedWinRate"]), g["longestLosingStreak"],
                             g["worstStreakSeed"], html.escape(", ".join("%s: %d" % kv for kv in g["losingStreaks"].items())),
                             fc["median"], fc["latest"], html.escape(",".join(map(str, fc["never"])) or "-"),
                             html.escape(bosses or "-"), html.escape(bands)))
        parts.append("</table><div class='plots'>")
        colours = ["#36c", "#2a2", "#c33", "#c80", "#839"]
        for key, label, lo, hi in (("winRate", "win rate by day, over seeds", 0, 1), ("meanMoney", "mean money after the day", None, None),
                                   ("meanUpgradesBought", "mean upgrades bought so far", None, None)):
            series = [(s, [d[key] for d in g["overDays"]], colours[i % len(colours)]) for i, (s, g) in enumerate(merged[v].items())]
            xs = [d["day"] for d in next(iter(merged[v].values()))["overDays"]]
            parts.append(report.line_plot(xs, series, label, lo, hi))
        parts.append("</div>")
    return """<!doctype html><html><head><meta charset="utf-8"><title>GearGate farm report</title>
<style>body{font:13px sans-serif;margin:16px;background:#fafafa}h1{font-size:18px}h2{font-size:15px}
table{border-collapse:collapse;margin:8px 0}td,th{border:1px solid #ddd;padding:3px 6px;text-align:right}
.plots{display:flex;flex-wrap:wrap;gap:8px}svg{background:#fff;border:1px solid #ddd}.axis,.tick{stroke:#999}
.zero{stroke:#333;stroke-dasharray:3 2}.t{font-size:10px;fill:#555}</style></head><body>
<h1>GearGate farm report</h1><p>%s</p>%s</body></html>
""" % (html.escape(meta), "".join(parts))


def write(folder, merged, info):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "farm-report.json"), "w") as f:
        json.dump({"farm": info, "variants": merged}, f, indent=1)
    meta = "seeds %s, %s days, styles %s; %d cells played, %d from the cache" % (
        info.get("seeds"), info.get("days"), ", ".join(info.get("styles", [])), info.get("played", 0), info.get("cached", 0))
    with open(os.path.join(folder, "farm-report.html"), "w") as f:
        f.write(render(merged, meta))


def _bands_step(g):
    rates = [b["winRate"] for b in g["bands"] if b["winRate"] is not None]
    return max((abs(a - b) for a, b in zip(rates, rates[1:])), default=0.0)


def targets(styles):
    """The progression targets against one variant's figures: [(style, figures, target, met)]."""
    rows = []
    a, p, q = styles.get("average"), styles.get("perfect"), styles.get("poor")
    if a:
        lo, hi = a["winRate95"]
        worst_boss = max((b["meanAttempts"] for b in a["bossAttempts"].values()), default=0)
        rows.append(("average", "%s %% (%s-%s), streak %d, boss attempts at most %.2f, bands step %.0f points" % (
            _pct(a["winRate"]), _pct(lo), _pct(hi), a["longestLosingStreak"], worst_boss, 100 * _bands_step(a)),
            "60-78 % with the interval in 55-80 %, at most 4 losses in a row, every boss in 3 attempts or fewer, "
            "day bands within 15 points",
            0.60 <= a["winRate"] <= 0.78 and lo >= 0.55 and hi <= 0.80 and a["longestLosingStreak"] <= 4
            and worst_boss <= 3 and _bands_step(a) <= 0.15))
    if p:
        rows.append(("perfect", "%s %%, lowest seed %s %%" % (_pct(p["winRate"]), _pct(p["minSeedWinRate"])),
                     "at least 90 % on every seed", p["minSeedWinRate"] >= 0.90))
    if q:
        fc = q["firstCarDay"]
        rows.append(("poor", "%s %%, first car by day %s (never on %d seeds)" % (_pct(q["winRate"]), fc["latest"], len(fc["never"])),
                     "at least 45 %, first car by day 12",
                     q["winRate"] >= 0.45 and not fc["never"] and fc["latest"] is not None and fc["latest"] <= 12))
    return rows


def targets_markdown(styles):
    lines = ["| style | measured | target | met |", "|---|---|---|---|"]
    for style, got, want, met in targets(styles):
        lines.append("| %s | %s | %s | %s |" % (style, got, want, "yes" if met else "no"))
    return "\n".join(lines)
