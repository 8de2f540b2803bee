"""report.json and a self-contained report.html (inline SVG plots, opens offline)."""
import html
import json
import os

W, H, PAD = 500, 210, 40
COLUMNS = [
    ("day", "day"), ("result", "result"), ("boss", "boss"), ("opponentCar", "opponent"),
    ("opponentTier", "tier"), ("finishTime", "finish (you / them, s)"), ("margin", "margin s"),
    ("powerAtRunnerEnd", "power"), ("gatesTaken", "gates"), ("gatesMissed", "missed"),
    ("wallsHit", "walls"), ("driftSeconds", "drift s"), ("moneyBefore", "money before"), ("moneyAfter", "after"),
    ("upgrades", "upgrades"), ("unlockFill", "unlock"), ("carsOwned", "cars"), ("adverts", "adverts"),
]


def win_rate(days, window=5):
    rates = []
    for i in range(len(days)):
        recent = days[max(0, i - window + 1): i + 1]
        rates.append(sum(1 for d in recent if d.get("result") == "won") / len(recent))
    return rates


def _scale(values, lo=None, hi=None):
    lo = min(values) if lo is None else lo
    hi = max(values) if hi is None else hi
    if hi == lo:
        hi = lo + 1
    return lambda v: H - PAD - (v - lo) / (hi - lo) * (H - 2 * PAD), lo, hi


def _axes(xs, lo, hi, label):
    n = max(len(xs), 1)
    parts = ['<line x1="%d" y1="%d" x2="%d" y2="%d" class="axis"/>' % (PAD, H - PAD, W - 10, H - PAD),
             '<line x1="%d" y1="%d" x2="%d" y2="%d" class="axis"/>' % (PAD, 10, PAD, H - PAD),
             '<text x="%d" y="%d" class="t">%s</text>' % (PAD, 14, html.escape(label)),
             '<text x="2" y="%d" class="t">%g</text>' % (H - PAD, round(lo, 2)),
             '<text x="2" y="%d" class="t">%g</text>' % (PAD, round(hi, 2))]
    step = max(1, n // 10)
    for i in range(0, n, step):
        parts.append('<text x="%.1f" y="%d" class="t">%s</text>' % (_x(i, n), H - PAD + 14, xs[i]))
    return parts


def _x(i, n):
    return PAD + (i + 0.5) / n * (W - PAD - 10)


def line_plot(xs, series, label, lo=None, hi=None):
    """series: list of (name, values, colour)."""
    values = [v for _, vs, _ in series for v in vs if v is not None] or [0]
    y, lo, hi = _scale(values, lo, hi)
    parts = _axes(xs, lo, hi, label)
    n = max(len(xs), 1)
    for k, (name, vs, colour) in enumerate(series):
        pts = " ".join("%.1f,%.1f" % (_x(i, n), y(v)) for i, v in enumerate(vs) if v is not None)
        parts.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2"/>' % (pts, colour))
        parts.append('<text x="%d" y="%d" class="t" fill="%s">%s</text>' % (W - 150, 14 + 12 * k, colour, html.escape(name)))
    return _svg(parts)


def bar_plot(xs, values, label, colours):
    vals = [v if v is not None else 0 for v in values] or [0]
    y, lo, hi = _scale(vals + [0])
    parts = _axes(xs, lo, hi, label)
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
    parts = _axes(xs, lo, hi, "unlock fill; boss days (B) and cars gained (C)")
    n = max(len(xs), 1)
    bw = (W - PAD - 10) / n * 0.7
    owned = 1
    for i, d in enumerate(days):
        parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#8ab"/>' % (
            _x(i, n) - bw / 2, y(fills[i]), bw, y(0) - y(fills[i])))
        if d.get("boss"):
            parts.append('<text x="%.1f" y="%d" class="b">B</text>' % (_x(i, n) - 4, 28))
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
    return {"races": races, "wins": wins, "winRate": round(wins / races, 3) if races else None,
            "longestLosingStreak": worst, "firstBossDay": first_boss, "firstCarDay": first_car}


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
    head = "".join("<th>%s</th>" % html.escape(t) for _, t in COLUMNS)
    rows = "".join("<tr class='%s'>%s</tr>" % (d.get("result"), "".join(
        "<td>%s</td>" % html.escape(_cell(d.get(k))) for k, _ in COLUMNS)) for d in days)
    error = "<p class='err'>Stopped: %s</p>" % html.escape(run["error"]) if run.get("error") else ""
    return """<!doctype html><html><head><meta charset="utf-8"><title>GearGate bot report</title>
<style>body{font:13px sans-serif;margin:16px;background:#fafafa}h1{font-size:18px}
.plots{display:flex;flex-wrap:wrap;gap:8px}svg{background:#fff;border:1px solid #ddd}
.axis{stroke:#999}.t{font-size:10px;fill:#555}.b{font-size:11px;fill:#c33;font-weight:bold}
.c{font-size:11px;fill:#36c;font-weight:bold}table{border-collapse:collapse;margin-top:12px}
td,th{border:1px solid #ddd;padding:2px 5px;text-align:right}tr.lost{background:#fee}.err{color:#c33}</style>
</head><body><h1>GearGate bot report: style %s, seed %s, %d days</h1>%s
<p>won %d of %d races (%s); longest losing streak %d; first boss day %s; first car gained on day %s</p>
<div class="plots">%s</div><table><tr>%s</tr>%s</table></body></html>
""" % (html.escape(run["style"]), run["seed"], len(days), error, s["wins"], s["races"],
       "-" if s["winRate"] is None else "%d %%" % round(100 * s["winRate"]), s["longestLosingStreak"],
       s["firstBossDay"], s["firstCarDay"], "".join(plots), head, rows)


def write(folder, run, days):
    with open(os.path.join(folder, "report.json"), "w") as f:
        json.dump({"run": run, "summary": summary(days), "days": days}, f, indent=1)
    with open(os.path.join(folder, "report.html"), "w") as f:
        f.write(render(run, days))
