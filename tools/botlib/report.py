"""report.json and a self-contained report.html (inline SVG plots, opens offline)."""
import html
import math
import json
import os

W, H, PAD = 500, 210, 40


def _finish(d):
    f = d.get("finishTime") or {}
    you, them = f.get("player"), f.get("opponent")
    return "%s / %s" % ("-" if you is None else "%g" % you, "-" if them is None else "%g" % them)


def _car(car, tier):
    return "-" if car is None else "%s (%s)" % (car, tier or "?")


def _boss(d):
    return ("won" if d.get("result") == "won" else "lost") if d.get("boss") else "-"


def _levels(d):
    levels = d.get("upgradeLevels")
    if not isinstance(levels, dict):
        return "-"
    return ", ".join("%s %s" % (k.replace("Upgrade", "").replace("Level", ""), levels[k]) for k in sorted(levels)) or "-"


def _reward(d):
    paid = d.get("reward")
    if d.get("multiplier") == "claimed":
        return "%s (x%g)" % ("-" if paid is None else "%g" % paid, d.get("multiplierValue") or 0)
    return "%s (%s)" % ("-" if paid is None else "%g" % paid, d.get("multiplier") or "-")


def _shifts(d):
    shifts = d.get("shifts") or []
    counts = {v: shifts.count(v) for v in ("perfect", "good", "bad")}
    return "%d/%d/%d" % (counts["perfect"], counts["good"], counts["bad"]) if shifts else "-"


def _nitro(d):
    used = d.get("nitro") or []
    return ", ".join("g%d@%gs" % (n["gear"], n["s"]) for n in used) or "-"


def _walls(d):
    return "%d/%d" % (d.get("wallsHit", 0), d.get("wallsMet", 0))


# (heading, what a cell shows): one column per line.
COLUMNS = [
    ("day", lambda d: d.get("day")), ("result", lambda d: d.get("result")), ("boss", _boss),
    ("car (tier)", lambda d: _car(d.get("car", d.get("carID")), d.get("carTier"))),
    ("opponent (tier)", lambda d: _car(d.get("opponent", d.get("opponentCar")), d.get("opponentTier"))),
    ("finish (you / them, s)", _finish), ("margin s", lambda d: d.get("margin")),
    ("power", lambda d: d.get("powerAtRunnerEnd")), ("gates", lambda d: d.get("gatesTaken")),
    ("missed", lambda d: d.get("gatesMissed")), ("walls hit/met", _walls),
    ("drift s", lambda d: d.get("driftSeconds")), ("shifts perfect/good/bad", _shifts), ("nitro (gear@s)", _nitro),
    ("money before", lambda d: d.get("moneyBefore")), ("after", lambda d: d.get("moneyAfter")),
    ("reward (multiplier)", _reward), ("upgrades bought", lambda d: d.get("upgrades")),
    ("upgrade levels", _levels), ("unlock", lambda d: d.get("unlockFill")), ("cars", lambda d: d.get("carsOwned")),
    ("adverts", lambda d: d.get("adverts")),
]


def win_rate(days, window=5):
    rates = []
    for i in range(len(days)):
        recent = days[max(0, i - window + 1): i + 1]
        rates.append(sum(1 for d in recent if d.get("result") == "won") / len(recent))
    return rates


def _scale(values, lo=None, hi=None):
    """A y mapping whose range always holds 0, so that bars and lines read from zero."""
    lo = min(min(values), 0) if lo is None else lo
    hi = max(max(values), 0) if hi is None else hi
    if hi == lo:
        hi = lo + 1
    return lambda v: H - PAD - (v - lo) / (hi - lo) * (H - 2 * PAD), lo, hi


def _ticks(lo, hi, count=5):
    """Round tick values covering [lo, hi]."""
    raw = (hi - lo) / count
    mag = 10 ** math.floor(math.log10(raw)) if raw > 0 else 1
    step = next(m * mag for m in (1, 2, 2.5, 5, 10) if m * mag >= raw)
    first = math.ceil(lo / step) * step
    return [first + i * step for i in range(int((hi - first) / step + 1e-9) + 1)]


def _axes(xs, lo, hi, label, y=None):
    n = max(len(xs), 1)
    y = y or _scale([lo, hi], lo, hi)[0]
    parts = ['<line x1="%d" y1="%d" x2="%d" y2="%d" class="axis"/>' % (PAD, H - PAD, W - 10, H - PAD),
             '<line x1="%d" y1="%d" x2="%d" y2="%d" class="axis"/>' % (PAD, 10, PAD, H - PAD),
             '<text x="%d" y="%d" class="t">%s</text>' % (PAD, 14, html.escape(label))]
    for v in _ticks(lo, hi):
        parts.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" class="tick"/>' % (PAD - 4, y(v), PAD, y(v)))
        parts.append('<text x="%d" y="%.1f" class="t" text-anchor="end">%g</text>' % (PAD - 6, y(v) + 3, round(v, 6)))
    if lo < 0 < hi:
        parts.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" class="zero"/>' % (PAD, y(0), W - 10, y(0)))
    step = max(1, n // 10)
    for i in range(0, n, step):
        parts.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" class="tick"/>' % (_x(i, n), H - PAD, _x(i, n), H - PAD + 4))
        parts.append('<text x="%.1f" y="%d" class="t" text-anchor="middle">%s</text>' % (_x(i, n), H - PAD + 14, xs[i]))
    return parts


def _x(i, n):
    return PAD + (i + 0.5) / n * (W - PAD - 10)


def line_plot(xs, series, label, lo=None, hi=None):
    """series: list of (name, values, colour)."""
    values = [v for _, vs, _ in series for v in vs if v is not None] or [0]
    y, lo, hi = _scale(values, lo, hi)
    parts = _axes(xs, lo, hi, label, y)
    n = max(len(xs), 1)
    for k, (name, vs, colour) in enumerate(series):
        pts = " ".join("%.1f,%.1f" % (_x(i, n), y(v)) for i, v in enumerate(vs) if v is not None)
        parts.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2"/>' % (pts, colour))
        parts.append('<text x="%d" y="%d" class="t" style="fill:%s">%s</text>' % (W - 150, 14 + 12 * k, colour, html.escape(name)))
    return _svg(parts)


def bar_plot(xs, values, label, colours):
    vals = [v if v is not None else 0 for v in values] or [0]
    y, lo, hi = _scale(vals)
    parts = _axes(xs, lo, hi, label, y)
    n = max(len(xs), 1)
    bw = (W - PAD - 10) / n * 0.7
    for i, v in enumerate(vals):
        top, base = sorted((y(v), y(0)))
        parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (
            _x(i, n) - bw / 2, top, bw, max(base - top, 0.5), colours[i]))
    return _svg(parts)


def event_plot(xs, days):
    """Unlock fill as bars, with boss days and car unlocks marked."""
    fills = [d.get("unlockFill") or 0 for d in days]
    y, lo, hi = _scale([0, 1], 0, 1)
    parts = _axes(xs, lo, hi, "unlock fill; boss days won (B) or lost (b), cars gained (C)", y)
    n = max(len(xs), 1)
    bw = (W - PAD - 10) / n * 0.7
    owned = 1
    for i, d in enumerate(days):
        parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#8ab"/>' % (
            _x(i, n) - bw / 2, y(fills[i]), bw, y(0) - y(fills[i])))
        if d.get("boss"):
            won = d.get("result") == "won"
            parts.append('<text x="%.1f" y="%d" class="%s">%s</text>' % (_x(i, n) - 4, 28, "bw" if won else "b", "B" if won else "b"))
        if (d.get("carsOwned") or 1) > owned:
            parts.append('<text x="%.1f" y="%d" class="c">C</text>' % (_x(i, n) - 4, 42))
        owned = max(owned, d.get("carsOwned") or 1)
    return _svg(parts)


def _svg(parts):
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>' % (
        W, H, W, H, "".join(parts))


def _cell(v):
    if isinstance(v, dict):
        return ", ".join("%s %s" % (k, v[k]) for k in sorted(v)) or "-"
    if isinstance(v, list):
        return ", ".join(str(x) for x in v) or "-"
    if isinstance(v, float):
        return "%g" % round(v, 3)
    return "-" if v is None else str(v)


def summary(days):
    races = len(days)
    wins = sum(1 for d in days if d.get("result") == "won")
    streak = worst = 0
    for d in days:
        streak = streak + 1 if d.get("result") != "won" else 0
        worst = max(worst, streak)
    first_boss = next((d["day"] for d in days if d.get("boss")), None)
    first_car = next((d["day"] for d in days if (d.get("carsOwned") or 1) > 1), None)
    boss_days = [d for d in days if d.get("boss")]
    return {"races": races, "wins": wins, "winRate": round(wins / races, 3) if races else None,
            "longestLosingStreak": worst, "firstBossDay": first_boss, "firstCarDay": first_car,
            "bossRaces": len(boss_days), "bossWins": sum(1 for d in boss_days if d.get("result") == "won")}


def render(run, days):
    xs = [d["day"] for d in days]
    s = summary(days)
    plots = [
        line_plot(xs, [("money after", [d.get("moneyAfter") for d in days], "#c80")], "money over days"),
        line_plot(xs, [("power at runner end", [d.get("powerAtRunnerEnd") for d in days], "#36c")], "power over days"),
        line_plot(xs, [("wins, last 5 races", win_rate(days), "#2a2")], "win rate over a sliding window", 0, 1),
        event_plot(xs, days),
        bar_plot(xs, [d.get("margin") for d in days], "race margins (s, + ahead)",
                 ["#2a2" if d.get("result") == "won" else "#c33" for d in days]),
    ]
    head = "".join("<th>%s</th>" % html.escape(t) for t, _ in COLUMNS)
    rows = "".join("<tr class='%s'>%s</tr>" % (d.get("result"), "".join(
        "<td>%s</td>" % html.escape(_cell(show(d))) for _, show in COLUMNS)) for d in days)
    error = "<p class='err'>Stopped: %s</p>" % html.escape(run["error"]) if run.get("error") else ""
    return """<!doctype html><html><head><meta charset="utf-8"><title>GearGate bot report</title>
<style>body{font:13px sans-serif;margin:16px;background:#fafafa}h1{font-size:18px}
.plots{display:flex;flex-wrap:wrap;gap:8px}svg{background:#fff;border:1px solid #ddd}
.axis{stroke:#999}.tick{stroke:#999}.zero{stroke:#333;stroke-dasharray:3 2}.bw{font-size:11px;fill:#2a2;font-weight:bold}.t{font-size:10px;fill:#555}.b{font-size:11px;fill:#c33;font-weight:bold}
.c{font-size:11px;fill:#36c;font-weight:bold}table{border-collapse:collapse;margin-top:12px}
td,th{border:1px solid #ddd;padding:2px 5px;text-align:right}tr.lost{background:#fee}.err{color:#c33}</style>
</head><body><h1>GearGate bot report: style %s, seed %s, %d days</h1>%s
<p>won %d of %d races (%s); longest losing streak %d; first boss day %s; boss races won %d of %d; first car gained on day %s</p>
<div class="plots">%s</div><table><tr>%s</tr>%s</table></body></html>
""" % (html.escape(run["style"]), run["seed"], len(days), error, s["wins"], s["races"],
       "-" if s["winRate"] is None else "%d %%" % round(100 * s["winRate"]), s["longestLosingStreak"],
       s["firstBossDay"], s["bossWins"], s["bossRaces"], s["firstCarDay"], "".join(plots), head, rows)


def write(folder, run, days):
    with open(os.path.join(folder, "report.json"), "w") as f:
        json.dump({"run": run, "summary": summary(days), "days": days}, f, indent=1)
    with open(os.path.join(folder, "report.html"), "w") as f:
        f.write(render(run, days))
