"""A player of one style: plays days through the protocol and notes what happened in each."""
import base64
import json
import random

from .game import GameEnded

SCREEN_W = 1080
FINGER_Y = 1300
# A finger moved one pixel moves the car's target lane this far (sensitivity 1.5, four lane
# widths per screen width).
LANE_PER_PIXEL = 6.0 / SCREEN_W
LANE_LIMIT = 2.0
GATE_LANE = {"gate1": -1.0, "gate2": 1.0, "singleGate": 0.0}
COLOUR_RANK = {"best": 4, "good": 3, "rewarded": 2, "neutral": 1, "bad": 0}
UPGRADE_VIEWS = ["accelerationView", "topSpeedView", "handlingView", "moneyUpgradeView"]
FRAMES_PER_SECOND = 60


class Style:
    """How well a player of this style plays: chances per decision and the shift error."""

    def __init__(self, name, wrong_gate, avoid_wall, drift, shift):
        self.name, self.wrong_gate, self.avoid_wall, self.drift = name, wrong_gate, avoid_wall, drift
        self._shift = shift

    def shift_point(self, rng, low, high):
        """The tachometer reading at which this player shifts, for a perfect window [low, high]."""
        return self._shift(rng, low, high)


def _perfect_shift(rng, low, high):
    return rng.uniform(low + 5, high - 5)


def _poor_shift(rng, low, high):
    if rng.random() < 0.5:
        return rng.uniform(low - 18, low - 2)  # early
    return rng.uniform(high + 2, high + 18)  # late


def _average_shift(rng, low, high):
    # Mostly near the middle; one shift in five the player looks away and shifts as a poor one.
    if rng.random() < 0.2:
        return _poor_shift(rng, low, high)
    return rng.gauss((low + high) / 2, 8.0)


STYLES = {
    "perfect": Style("perfect", 0.0, 1.0, 1.0, _perfect_shift),
    "average": Style("average", 0.15, 0.75, 0.7, _average_shift),
    "poor": Style("poor", 0.4, 0.35, 0.3, _poor_shift),
}


class Stuck(Exception):
    """The game did not change for too long; carries the last state."""

    def __init__(self, message, state):
        super().__init__(message)
        self.state = state


class Watchdog:
    """Ends the run when the state stops changing for `seconds` of game frames."""

    IGNORED = ("frame", "time", "unscaledTime")
    # The reward multiplier's needle swings for as long as the game runs, shown or not.
    IGNORED_IN = {"end": ("multiplier", "claimText")}

    def __init__(self, seconds=120):
        self.limit = seconds * FRAMES_PER_SECOND
        self.last = None
        self.since = 0

    def see(self, state, where):
        kept = {k: v for k, v in state.items() if k not in self.IGNORED}
        for group, keys in self.IGNORED_IN.items():
            if isinstance(kept.get(group), dict):
                kept[group] = {k: v for k, v in kept[group].items() if k not in keys}
        key = json.dumps(kept, sort_keys=True)
        if key != self.last:
            self.last, self.since = key, state.get("frame", 0)
        elif state.get("frame", 0) - self.since > self.limit:
            raise Stuck("no change for %d s while %s" % (self.limit // FRAMES_PER_SECOND, where), state)


def owned_cars(prefs):
    """How many cars the stored bit list marks as owned (its first byte is a header)."""
    value = prefs.get("ownedCars", {}).get("value")
    if not value:
        return 1
    try:
        data = base64.b64decode(value)
    except ValueError:
        return 1
    return max(1, sum(1 for b in data[1:] if b))


def parse_cost(text):
    digits = "".join(c for c in text if c.isdigit() or c == ".")
    try:
        value = float(digits)
    except ValueError:
        return None
    if text.strip().lower().endswith("k"):
        value *= 1000
    return value


class Player:
    def __init__(self, game, style, rng, claim="claim", offers="decline", fast=False, nitro_ad="watch"):
        self.game, self.style, self.rng = game, style, rng
        self.nitro_ad = nitro_ad
        self.claim, self.offers, self.fast = claim, offers, fast
        self.watchdog = Watchdog()
        self.ads = {}
        self._ad_showing = None
        self.state = {}

    # --- plumbing -------------------------------------------------------------------------
    def look(self, where):
        self.state = self.game.state()
        self.watchdog.see(self.state, where)
        return self.state

    def watch_ads(self):
        showing = self.game.send({"cmd": "ads"}).get("showing")
        fmt = showing.get("format") if showing else None
        if fmt and fmt != self._ad_showing:
            self.ads[fmt] = self.ads.get(fmt, 0) + 1
        self._ad_showing = fmt
        return fmt

    def wait_for(self, test, where, frames=10, limit_s=600):
        if self.fast:
            frames = 1
        for _ in range(limit_s * FRAMES_PER_SECOND // frames):
            self.game.step(frames)
            self.watch_ads()
            if test(self.look(where)):
                return self.state
        raise Stuck("gave up after %d s while %s" % (limit_s, where), self.state)

    def prefs(self):
        return self.game.send({"cmd": "prefs"}).get("prefs", {})

    def shown(self, name):
        return bool(self.game.send({"cmd": "find", "object": name}).get("activeInHierarchy"))

    def answer_rating(self, day):
        """Answers the rating prompt a step at a time; False once it is not on the screen."""
        if not self.shown("RateUsPanel"):
            return False
        if self.shown("ReviewDialogPanel"):
            self.game.click("closeButton")
        elif "rating" not in day:
            # Most players who get this far like the game; some do not.
            stars = self.rng.choice([2, 4, 5, 5])
            self.game.click("starButton%d" % (stars - 1))
            self.game.click("rateButton")
            day["rating"] = stars
        else:
            self.game.click("backButton")  # held for a few seconds after a high rating
        return True

    # --- the main screen -----------------------------------------------------------------
    def start(self, ads):
        self.game.send(dict(ads, cmd="ads"))
        self.wait_for(lambda s: not s.get("loading") and s.get("panels", {}).get("mainCanvas"), "loading")

    def buy_upgrades(self):
        bought = []
        for _ in range(40):
            money = self.game.state().get("money", 0)
            for view in UPGRADE_VIEWS:
                cost = parse_cost(self.game.text(view + "/costText"))
                if cost is not None and cost <= money and self.game.click(view):
                    self.game.step(1)
                    if self.game.state().get("money", 0) < money:
                        bought.append(view.replace("View", "").replace("Upgrade", ""))
                        break
            else:
                return bought
        return bought

    # --- the runner -----------------------------------------------------------------------
    def _press(self, x):
        self.game.touch("began", x, FINGER_Y)
        self.finger = x

    def _steer(self, lane):
        """Moves the held finger so that the car's target lane becomes `lane`."""
        lane = max(-LANE_LIMIT, min(LANE_LIMIT, lane))
        dx = (lane - self.target) / LANE_PER_PIXEL
        if abs(dx) < 0.5:
            return
        x = self.finger + dx
        if not 0 <= x <= SCREEN_W:  # off the screen: lift and press again in the middle
            self.game.touch("ended", self.finger, FINGER_Y)
            self.game.step(1)
            self._press(SCREEN_W / 2)
            self.game.step(1)
            x = self.finger + dx
        self.game.touch("moved", x, FINGER_Y)
        self.finger, self.target = x, lane

    def _choose_gate(self, group):
        shown = [g for g in group["gates"] if g.get("shown")]
        if not shown:
            return None
        ranked = sorted(shown, key=lambda g: (COLOUR_RANK.get(g["color"], 1), g["net"], g["power"]), reverse=True)
        if len(ranked) > 1 and self.rng.random() < self.style.wrong_gate:
            return ranked[1]
        return ranked[0]

    def run(self, day):
        for phase in ("began", "ended"):
            self.game.touch(phase, SCREEN_W / 2, FINGER_Y)
            self.game.step(1)
        self.target = self.look("starting the run")["runner"]["offsetX"]
        self._press(SCREEN_W / 2)
        distance, last_time = 0.0, self.state["time"]
        gate_plans, wall_plans = {}, {}
        in_drift = drift_on = False
        passed_gates, passed_walls = set(), set()
        power_at, parts_at = {}, {}
        wiggle = 0
        while True:
            s = self.look("in the runner")
            r = s["runner"]
            if r["ended"] or s.get("drag", {}).get("started"):
                break
            distance += r["speed"] * (s["time"] - last_time)
            last_time = s["time"]
            power, parts = s.get("tuning", {}).get("total", 0.0), len(s.get("tuning", {}).get("parts", []))
            groups = s.get("gates", [])
            walls = s.get("walls", [])
            # Note the power just before each gate and wall, judge it just after.
            for i, g in enumerate(groups):
                if i not in passed_gates and g["distance"] - 4 < distance < g["distance"]:
                    power_at.setdefault(("g", i), power)
                if i not in passed_gates and distance > g["distance"] + 4:
                    passed_gates.add(i)
                    before = power_at.get(("g", i))
                    day["gatesTaken" if before is not None and before != power else "gatesMissed"] += 1
            for i, w in enumerate(walls):
                if i not in passed_walls and w["distance"] - 4 < distance < w["distance"]:
                    parts_at.setdefault(i, (parts, power))
                if i not in passed_walls and distance > w["distance"] + 4:
                    passed_walls.add(i)
                    before = parts_at.get(i)
                    if before and (parts < before[0] or power < before[1]):
                        day["wallsHit"] += 1
            # Where to go: a wall close ahead first, else the next gate group.
            lane = self.target
            next_gate = next((i for i, g in enumerate(groups) if g["distance"] > distance - 1), None)
            next_wall = next((i for i, w in enumerate(walls) if w["distance"] > distance - 1), None)
            gate_d = groups[next_gate]["distance"] if next_gate is not None else 1e9
            if next_gate is not None:
                if next_gate not in gate_plans:
                    gate_plans[next_gate] = self._choose_gate(groups[next_gate])
                plan = gate_plans[next_gate]
                if plan:
                    lane = GATE_LANE.get(plan["name"], 0.0)
            if next_wall is not None:
                w = walls[next_wall]
                if next_wall not in wall_plans:
                    wall_plans[next_wall] = self.rng.random() < self.style.avoid_wall
                if w["distance"] < gate_d and w["distance"] - distance < 45:
                    side = 1.0 if w["offsetX"] > 0 else -1.0
                    if wall_plans[next_wall] and w["offsetX"] != 0:
                        lane = -LANE_LIMIT * side
                    elif not wall_plans[next_wall]:
                        lane = w["offsetX"]
            frames = 3
            if r.get("inDriftArea"):
                if not in_drift:  # a new drift section: this player drifts through it or not
                    in_drift, drift_on = True, self.rng.random() < self.style.drift
                if drift_on:
                    wiggle += 1
                    lane = self.target + (0.03 if (wiggle // 12) % 2 == 0 else -0.03)
                    frames = 1
                    day["driftSeconds"] += 1 / FRAMES_PER_SECOND if r.get("drifting") else 0
            else:
                in_drift = False
            self._steer(lane)
            self.game.step(frames)
        self.game.touch("ended", self.finger, FINGER_Y)
        day["powerAtRunnerEnd"] = self.state.get("tuning", {}).get("total", 0.0)
        day["driftSeconds"] = round(day["driftSeconds"], 2)

    # --- the drag race ----------------------------------------------------------------------
    def race(self, day):
        def started(s):
            # Without nitro the race offers bottles for a rewarded advert.
            panel = self.game.send({"cmd": "find", "object": "NosRewardPanel"})
            if panel.get("activeInHierarchy") and "nitroAdvert" not in day:
                watch = self.nitro_ad == "watch"
                self.game.click("NosRewardWatchButton" if watch else "NosRewardNoThanksButton")
                day["nitroAdvert"] = "watched" if watch else "declined"
            return s.get("drag", {}).get("started")

        s = self.wait_for(started, "waiting for the drag race", frames=1)
        day["_raceStart"] = s["time"]
        gear, shift_at = None, None
        still, last_rev = 0, None
        line, finish = None, {}  # the winner's track position when it crossed; finish times
        before, before_time = {"player": 0.0, "opponent": 0.0}, s["time"]
        while True:
            d = s["drag"]
            opp = d.get("opponent", {})
            at = {"player": d.get("percent", 0.0), "opponent": opp.get("percent", 0.0)}
            if d.get("result", "none") != "none":
                if line is None:
                    winner = "player" if d["result"] == "won" else "opponent"
                    line, finish[winner] = at[winner], s["time"]
                loser = "opponent" if "player" in finish else "player"
                if at[loser] >= line:
                    finish[loser] = s["time"]
                if len(finish) < 2 and s.get("panels", {}).get("UpgradeOfferPanel"):
                    # The race is over before the loser reaches the line: its time at its last pace.
                    pace = (at[loser] - before[loser]) / max(s["time"] - before_time, 1e-6)
                    if pace > 0:
                        finish[loser] = s["time"] + (line - at[loser]) / pace
                if len(finish) == 2 or s.get("panels", {}).get("UpgradeOfferPanel"):
                    break
            else:
                if d["gear"] != gear:
                    gear = d["gear"]
                    shift_at = self.style.shift_point(self.rng, d["minRange"], d["maxRange"])
                # The shift tutorial holds the needle until the player shifts.
                still = still + 1 if d["tachometer"] == last_rev else 0
                last_rev = d["tachometer"]
                if d["tachometer"] >= shift_at or still > 20:
                    if self.game.click("ShiftButton"):
                        shift_at = 1e9
                if d.get("nos", 0) > 0 and d["gear"] >= 2:
                    self.game.click("NosButton")
            if s["time"] > before_time:
                before, before_time = at, s["time"]
            self.game.step(1)
            s = self.look("in the drag race")
        d = s["drag"]
        day["result"] = d.get("result")
        day["boss"] = bool(d.get("boss"))
        day["opponentCar"] = d.get("opponent", {}).get("carID")
        day["opponentTier"] = d.get("opponent", {}).get("tier")
        start = day.pop("_raceStart", None)
        day["finishTime"] = {k: (round(v - start, 3) if start is not None else round(v, 3)) for k, v in finish.items()}
        # Seconds between the two cars at the line, positive when the player was first.
        margin = None
        if len(finish) == 2:
            margin = round(finish["opponent"] - finish["player"], 3)
        day["margin"] = margin

    # --- after the race -------------------------------------------------------------------
    def finish_day(self, day_number, day):
        self.wait_for(lambda s: s.get("panels", {}).get("UpgradeOfferPanel"), "waiting for the upgrade offer", frames=5)
        self.game.click("UpgradeOfferContinueButton")
        self.wait_for(lambda s: s.get("end", {}).get("rewardMultiplier"), "waiting for the reward multiplier", frames=5)
        claim = self.claim == "claim" or (self.claim == "random" and self.rng.random() < 0.5)
        day["multiplier"] = "claimed" if claim else "skipped"
        if claim:
            self.game.click("claimButton")
            claimed_at = self.state["time"]

            def paid(s):
                # Without an advert to watch the claim does nothing: skip as a player would.
                if not s.get("end", {}).get("rewardMultiplier") or self._ad_showing is not None:
                    return True
                if s["time"] - claimed_at > 5 and self.game.click("skipButton"):
                    day["multiplier"] = "skipped (no advert)"
                    return True
                return False

            self.wait_for(paid, "waiting for the multiplier's advert", frames=15)
        else:
            self.wait_for(lambda s: self.game.click("skipButton"), "waiting for the skip button", frames=15)
        offered, clicked_at = [], [None]
        self.next_day_notes = {}

        def next_day(s):
            # A rating prompt over the car offer is answered first: a finger cannot reach under it.
            # The answer goes to the next day, whose screen the prompt is on.
            if self.answer_rating(self.next_day_notes):
                return False
            if s.get("panels", {}).get("CarOfferPanel") and self._ad_showing is None:
                if clicked_at[0] is None:
                    accept = self.offers == "accept" or (self.offers == "random" and self.rng.random() < 0.5)
                    self.game.click("CarOfferAcceptButton" if accept else "CarOfferDeclineButton")
                    offered.append("accepted" if accept else "declined")
                    clicked_at[0] = s["time"]
                elif s["time"] - clicked_at[0] > 10:  # no advert came to pay for the car
                    self.game.click("CarOfferDeclineButton")
                    offered.append("declined")
                    clicked_at[0] = s["time"]
            return (s.get("day") == day_number + 1 and s.get("panels", {}).get("mainCanvas")
                    and not s.get("panels", {}).get("EndPanel") and not s.get("panels", {}).get("CarOfferPanel")
                    and self._ad_showing is None)

        self.wait_for(next_day, "waiting for the next day", frames=10)
        day["carOffer"] = " then ".join(offered) if offered else None

    def play_day(self, number):
        s = self.look("on the main screen")
        day = {"day": number, "levelIndex": s.get("levelIndex"), "moneyBefore": s.get("money"),
               "gatesTaken": 0, "gatesMissed": 0, "wallsHit": 0, "driftSeconds": 0.0}
        self.ads = {}
        day.update(getattr(self, "next_day_notes", {}))
        self.next_day_notes = {}
        if self.answer_rating(day):
            self.wait_for(lambda s: not self.answer_rating(day), "answering the rating prompt", frames=15)
        day["upgrades"] = self.buy_upgrades()
        self.run(day)
        self.race(day)
        self.finish_day(number, day)
        prefs = self.prefs()
        s = self.state
        day["moneyAfter"] = s.get("money")
        day["unlockFill"] = prefs.get("unlockFillAmount", {}).get("value", s.get("end", {}).get("unlockFill"))
        day["carsOwned"] = owned_cars(prefs)
        day["carID"] = s.get("carID")
        day["adverts"] = dict(self.ads)
        return day


def play(game, style, seed, days, ads, claim="claim", offers="decline", fast=False, log=None, nitro_ad="watch"):
    """Plays `days` days; returns (days, error message or None, last state)."""
    player = Player(game, STYLES[style], random.Random(seed), claim, offers, fast, nitro_ad)
    results = []
    try:
        player.start(ads)
        first = player.look("on the main screen").get("day", 1)
        for n in range(first, first + days):
            results.append(player.play_day(n))
            if log:
                log(results[-1])
    except Stuck as e:
        return results, str(e), e.state
    except GameEnded as e:
        return results, str(e), player.state
    return results, None, player.state
