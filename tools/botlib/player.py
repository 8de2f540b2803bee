"""A player of one style: plays days through the protocol and notes what happened in each."""
import base64
import json
import os
import random

from .game import GameEnded
from .styles import STYLES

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
CONTENT_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")
# How far ahead a player sees a gate group and a wall and decides, metres.
GATE_SIGHT = 45.0
WALL_SIGHT = 35.0
# Half widths across the track, metres: a wall of seven bricks, the car's body; and how far
# along the track the car's body and the wall overlap.
WALL_HALF = 1.95
CAR_HALF = 0.95
WALL_DEPTH = 2.4
GEAR_COUNT = 6
DODGE_OVERSHOOT = 1.15
# Where a thumb taps the road to shift: left of the controls, below the verdict text.
SHIFT_TAP = (300, 700)
SHIFT_VERDICTS = {"Perfect Shift!": "perfect", "Good Shift!": "good", "Bad Shift!": "bad"}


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
    def __init__(self, game, style, rng, claim="style", offers="style", fast=False, nitro_ad="style", tiers=None):
        self.game, self.style, self.rng = game, style, rng
        self.claim, self.offers, self.nitro_ad, self.fast = claim, offers, nitro_ad, fast
        self.tiers = tiers or {}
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

    def reaction(self):
        mean, sd = self.style.reaction
        return max(0.12, self.rng.gauss(mean, sd))

    def pause(self, seconds):
        """Lets the game run while the player takes `seconds` to see and decide."""
        frames = max(1, round(seconds * FRAMES_PER_SECOND))
        while frames > 0:
            n = min(frames, 15)
            self.game.step(n)
            self.watch_ads()
            frames -= n

    def chance(self, cli, p):
        """A yes/no answer: forced by the command line or drawn with this style's chance."""
        if cli in ("claim", "accept", "watch"):
            return True
        if cli in ("skip", "decline"):
            return False
        if cli == "random":
            return self.rng.random() < 0.5
        return self.rng.random() < p

    def press(self, name, where, tries=40):
        """Presses a button as a finger would: after a reaction, and again a moment later while
        the game refuses it (inactive, at zero scale, covered, not interactable)."""
        self.pause(self.reaction())
        for _ in range(tries):
            answer = self.game.click_answer(name)
            if answer.get("ok"):
                return True
            self.pause(0.1)
        self.refused = (name, answer.get("reason"), where)
        return False

    def prefs(self):
        return self.game.send({"cmd": "prefs"}).get("prefs", {})

    def shown(self, name):
        return bool(self.game.send({"cmd": "find", "object": name}).get("activeInHierarchy"))

    def settled(self, name, frames=3):
        """True once `name` is shown at a steady, non-zero scale (its scale-in has ended)."""
        last = None
        for _ in range(frames):
            found = self.game.send({"cmd": "find", "object": name})
            scale = tuple(found.get("scale") or (0, 0, 0))
            if not found.get("activeInHierarchy") or min(scale) <= 0 or (last is not None and scale != last):
                return False
            last = scale
            self.game.step(1)
            self.watch_ads()
        return True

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

    def upgrade_levels(self, prefs, car):
        """The driven car's upgrade level per kind, from its stored record."""
        for key, entry in prefs.items():
            if key.endswith("_upgrades") and (car is None or key.startswith(str(car))):
                try:
                    record = json.loads(entry.get("value") or "{}")
                except ValueError:
                    return None
                return {k: v for k, v in record.items() if isinstance(v, (int, float))} or record
        return None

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

    def _noisy(self, lane):
        return lane + self.rng.gauss(0.0, self.style.steer_noise)

    def run(self, day):
        for phase in ("began", "ended"):
            self.game.touch(phase, SCREEN_W / 2, FINGER_Y)
            self.game.step(1)
        self.target = self.look("starting the run")["runner"]["offsetX"]
        self._press(SCREEN_W / 2)
        distance, last_time = 0.0, self.state["time"]
        seen_gates, seen_walls = {}, {}  # by distance: the plan and what was noted on passing
        intent = []  # (time it takes effect, lane, reason): what the finger will do after a reaction
        lane_now, dodging = self.target, None
        in_drift = drift_on = False
        wiggle = 0
        while True:
            s = self.look("in the runner")
            r = s["runner"]
            if r["ended"] or s.get("drag", {}).get("started"):
                break
            now = s["time"]
            distance += r["speed"] * (now - last_time)
            last_time = now
            tuning = s.get("tuning", {})
            power, parts = tuning.get("total", 0.0), len(tuning.get("parts", []))
            groups, walls = s.get("gates", []), s.get("walls", [])

            for g in groups:
                key = round(g["distance"], 1)
                seen = seen_gates.get(key)
                if seen is None and 0 < g["distance"] - distance < GATE_SIGHT:
                    plan = self._choose_gate(g)
                    gives = max((x["net"] for x in g["gates"] if x.get("shown")), default=0)
                    seen = seen_gates[key] = {"plan": plan, "gives": gives, "power": None, "done": False}
                    if plan and dodging is None:
                        intent.append((now + self.reaction(), self._noisy(GATE_LANE.get(plan["name"], 0.0)), "gate"))
                if seen and not seen["done"]:
                    if g["distance"] - 3 < distance < g["distance"] and seen["power"] is None:
                        seen["power"] = power
                    if distance > g["distance"] + 3:
                        seen["done"] = True
                        if seen["power"] is not None and seen["power"] != power:
                            day["gatesTaken"] += 1
                        elif seen["gives"] > 0:
                            day["gatesMissed"] += 1

            for w in walls:
                key = round(w["distance"], 1)
                seen = seen_walls.get(key)
                if seen is None and 0 < w["distance"] - distance < WALL_SIGHT:
                    lane = avoid_lane(w["offsetX"], self.rng)
                    tries = self.rng.random() < self.style.avoid_wall
                    seen = seen_walls[key] = {"tries": tries, "avoidable": lane is not None, "done": False,
                                              "x": w["offsetX"], "parts": None}
                    if tries and lane is not None:
                        # A dodge is a hard swipe past the side the car can reach; the game stops it there.
                        dodging = key
                        intent.append((now + self.reaction(), self._noisy(lane * DODGE_OVERSHOOT), "wall"))
                if seen and not seen["done"]:
                    if abs(w["distance"] - distance) < 3 and seen["parts"] is None:
                        seen["parts"] = (parts, power)
                    if abs(w["distance"] - distance) < WALL_DEPTH:
                        # Counted while the car's body is level with the wall, not before.
                        seen["closest"] = min(seen.get("closest", 9), abs(r["offsetX"] - w["offsetX"]))
                        if abs(r["offsetX"] - w["offsetX"]) < WALL_HALF + CAR_HALF:
                            seen["hit"] = True
                    if distance > w["distance"] + WALL_DEPTH:
                        seen["done"] = True
                        day["wallsMet"] += 1
                        knocked = seen["parts"] is not None and (parts < seen["parts"][0] or power < seen["parts"][1])
                        day["walls"].append({"at": round(w["distance"], 1), "x": w["offsetX"], "tried": seen["tries"],
                                             "closest": round(seen.get("closest", 9), 2), "knocked": knocked})
                        if seen.get("hit") or knocked:
                            day["wallsHit"] += 1
                        elif seen["tries"]:
                            day["wallsAvoided"] += 1
                        if not seen["avoidable"]:
                            day["wallsUnavoidable"] += 1
                        if dodging == key:
                            dodging = None
                            nxt = next((seen_gates[k]["plan"] for k in sorted(seen_gates)
                                        if not seen_gates[k]["done"] and seen_gates[k]["plan"]), None)
                            if nxt:
                                intent.append((now + self.reaction(), self._noisy(GATE_LANE.get(nxt["name"], 0.0)), "gate"))

            due = [i for i in intent if i[0] <= now]
            if due:
                lane_now = due[-1][1]
                intent = [i for i in intent if i[0] > now]
            lane, frames = lane_now, 3
            if r.get("inDriftArea"):
                if not in_drift:  # a new drift section: this player drifts through it or not
                    in_drift, drift_on = True, self.rng.random() < self.style.drift
                if drift_on:
                    wiggle += 1
                    # Small swings round the lane the player means to hold (walls still count).
                    phase = wiggle % 24  # the finger keeps moving: a 0.36 m swing each way
                    lane = lane_now - 0.18 + 0.03 * (phase if phase < 12 else 24 - phase)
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
    def tap_screen(self):
        """A tap on the road, away from every control: the drag race's shift."""
        self.game.touch("began", *SHIFT_TAP)
        self.game.step(1)
        self.game.touch("ended", *SHIFT_TAP)

    def _shift_error(self):
        """Seconds after the needle reaches the window's middle at which this player taps."""
        bias, sd = self.style.shift
        err = self.rng.gauss(bias, sd)
        if self.rng.random() < self.style.shift_lapse:
            err += max(0.0, self.rng.gauss(*self.style.shift_lapse_late))
        return err

    def race(self, day):
        offered = [False]

        def started(s):
            # Without nitro the race offers bottles for a rewarded advert.
            if not offered[0] and self.shown("NosRewardPanel"):
                offered[0] = True
                watch = self.chance(self.nitro_ad, self.style.nitro_advert)
                self.press("NosRewardWatchButton" if watch else "NosRewardNoThanksButton", "the nitro offer")
                day["nitroAdvert"] = "watched" if watch else "declined"
            return s.get("drag", {}).get("started")

        s = self.wait_for(started, "waiting for the drag race", frames=1)
        day["_raceStart"] = s["time"]
        gear, aim, tapped_at, last_rev, last_t, rate = None, None, None, None, s["time"], 20.0
        still, rising = 0, False
        nitro_after = self.rng.randint(*self.style.nitro_gear)
        forget = self.rng.random() < self.style.nitro_forget
        nitro_at = None  # the time the player means to fire the next bottle
        shifts, nitro_used = [], []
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
                rev, now = d["tachometer"], s["time"]
                if d["gear"] != gear:
                    if gear is not None and tapped_at is not None:
                        verdict = self.game.text("ShiftText")
                        shifts.append(SHIFT_VERDICTS.get(verdict, verdict or "?"))
                        if d["gear"] >= nitro_after and d.get("nos", 0) > 0 and nitro_at is None and not forget:
                            nitro_at = now + self.reaction()
                    gear, aim, tapped_at, rising = d["gear"], None, None, False
                if last_rev is not None and now > last_t:
                    if rev > last_rev:
                        # The needle climbs again: the shift's fall is over and this gear's pace shows.
                        rising = True
                        rate = (rev - last_rev) / (now - last_t)
                still = still + 1 if rev == last_rev else 0
                last_rev, last_t = rev, now
                top_gear = d["gear"] >= GEAR_COUNT
                if rising and not top_gear and aim is None:
                    # The tap lands this many seconds after the needle passes the window's middle.
                    aim = (d["minRange"] + d["maxRange"]) / 2 + rate * self._shift_error()
                frozen = s.get("timeScale", 1) == 0 and still > 20  # the shift lesson holds the game
                if not top_gear and (frozen or (aim is not None and rev >= aim)):
                    if tapped_at is None or now - tapped_at > 0.5 or frozen:
                        self.tap_screen()
                        tapped_at = now
                if nitro_at is None and d.get("nos", 0) > 0 and not forget and nitro_after <= 1 and now - day["_raceStart"] > 1.6:
                    nitro_at = now + self.reaction()
                if nitro_at is None and d.get("nos", 0) > 0 and not forget and at["opponent"] > at["player"] + 0.005 \
                        and now - day["_raceStart"] > 1.6:
                    nitro_at = now + self.reaction()  # being overtaken: a player answers with a bottle
                slow = s.get("timeScale", 1)
                if nitro_at is None and d.get("nos", 0) > 0 and 0 < slow < 1 and tapped_at is None and rev < d["minRange"]:
                    # The nitro lesson slows the game and points at the button: a player presses it.
                    nitro_at = now + self.reaction() * slow
                if nitro_at is not None and now >= nitro_at:
                    answer = self.game.click_answer("NosButton")
                    if answer.get("ok"):
                        nitro_used.append({"gear": d["gear"], "s": round(now - day["_raceStart"], 2)})
                        nitro_at = None
                        if d.get("nos", 0) > 1:
                            nitro_at = now + 3.5 + self.reaction()  # the next once this one has burnt
                    else:
                        nitro_at = now + 0.25
            if s["time"] > before_time:
                before, before_time = at, s["time"]
            self.game.step(1)
            s = self.look("in the drag race")
        d = s["drag"]
        day["result"] = d.get("result")
        day["boss"] = bool(d.get("boss"))
        day["opponentCar"] = d.get("opponent", {}).get("carID")
        day["opponent"] = self.tiers.get(day["opponentCar"], (None,))[0]
        day["opponentTier"] = d.get("opponent", {}).get("tier")
        day["shifts"] = shifts
        day["nitro"] = nitro_used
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
        self.press("UpgradeOfferContinueButton", "the upgrade offer")
        self.wait_for(lambda s: s.get("end", {}).get("rewardMultiplier") and self.settled("claimButton"),
                      "waiting for the reward panel to open", frames=5)
        money_before = self.state.get("money", 0)
        self.pause(self.rng.uniform(*self.style.reward_look))
        claim = self.chance(self.claim, self.style.claim)
        day["multiplier"] = "skipped"
        if claim:
            multiplier = self.look("at the reward panel").get("end", {}).get("multiplier")
            if self.press("claimButton", "the reward panel", tries=5):
                day["multiplier"] = "claimed"
                day["multiplierValue"] = multiplier
                claimed_at = self.state["time"]

                def paid(s):
                    # Without an advert to watch the claim does nothing: skip as a player would.
                    if not s.get("end", {}).get("rewardMultiplier") or self._ad_showing is not None:
                        return True
                    if s["time"] - claimed_at > 5 and self.game.click("skipButton"):
                        day["multiplier"] = "skipped (no advert)"
                        day.pop("multiplierValue", None)
                        return True
                    return False

                self.wait_for(paid, "waiting for the multiplier's advert", frames=15)
        if day["multiplier"] == "skipped":
            self.wait_for(lambda s: not s.get("end", {}).get("rewardMultiplier") or self.game.click("skipButton"),
                          "waiting for the skip button", frames=15)
        offered, clicked_at, calm = [], [None], [0]
        self.next_day_notes = {}

        def next_day(s):
            # A rating prompt over the car offer is answered first: a finger cannot reach under it.
            # The answer goes to the next day, whose screen the prompt is on.
            if self.answer_rating(self.next_day_notes):
                return False
            if s.get("panels", {}).get("CarOfferPanel") and self._ad_showing is None:
                if clicked_at[0] is None:
                    accept = self.chance(self.offers, self.style.car_offer)
                    self.press("CarOfferAcceptButton" if accept else "CarOfferDeclineButton", "the car offer")
                    offered.append("accepted" if accept else "declined")
                    clicked_at[0] = s["time"]
                elif s["time"] - clicked_at[0] > 10:  # no advert came to pay for the car
                    self.press("CarOfferDeclineButton", "the car offer")
                    offered.append("declined")
                    clicked_at[0] = s["time"]
            settled = (s.get("day") == day_number + 1 and s.get("panels", {}).get("mainCanvas")
                       and not s.get("panels", {}).get("EndPanel") and not s.get("panels", {}).get("CarOfferPanel")
                       and self._ad_showing is None)
            # A dialog held back behind the offer opens a frame after it closes: look twice.
            calm[0] = calm[0] + 1 if settled else 0
            return calm[0] >= 2

        self.wait_for(next_day, "waiting for the next day", frames=10)
        day["reward"] = round(self.state.get("money", 0) - money_before, 1)
        day["carOffer"] = " then ".join(offered) if offered else None

    def play_day(self, number):
        s = self.look("on the main screen")
        day = {"day": number, "levelIndex": s.get("levelIndex"), "moneyBefore": s.get("money"),
               "gatesTaken": 0, "gatesMissed": 0, "wallsMet": 0, "wallsHit": 0, "wallsAvoided": 0,
               "wallsUnavoidable": 0, "walls": [], "driftSeconds": 0.0}
        self.ads = {}
        day.update(getattr(self, "next_day_notes", {}))
        self.next_day_notes = {}
        if self.answer_rating(day):
            self.wait_for(lambda s: not self.answer_rating(day), "answering the rating prompt", frames=15)
        day["upgrades"] = self.buy_upgrades()
        car = self.look("on the main screen").get("carID")
        day["carID"] = car
        day["car"], day["carTier"] = self.tiers.get(car, (None, None))
        day["upgradeLevels"] = self.upgrade_levels(self.prefs(), car)
        self.run(day)
        self.race(day)
        self.finish_day(number, day)
        prefs = self.prefs()
        s = self.state
        day["moneyAfter"] = s.get("money")
        day["unlockFill"] = prefs.get("unlockFillAmount", {}).get("value", s.get("end", {}).get("unlockFill"))
        day["carsOwned"] = owned_cars(prefs)
        day["adverts"] = dict(self.ads)
        return day


def avoid_lane(wall_x, rng):
    """The lane farthest from a wall that keeps the car clear of it, or None when none does."""
    lanes = [-LANE_LIMIT, LANE_LIMIT]
    if wall_x == 0:
        rng.shuffle(lanes)
    lane = max(lanes, key=lambda l: abs(l - wall_x))
    return lane if abs(lane - wall_x) >= WALL_HALF + CAR_HALF else None


def car_tiers(content_dir):
    """Podium index -> (car name, tier letter): the podiums in order, split as the opponent tier lists are."""
    try:
        with open(os.path.join(content_dir, "cars.json")) as f:
            podiums = [p["CarSelection"] for p in json.load(f)["podiums"]]
        with open(os.path.join(content_dir, "dragrace.json")) as f:
            lists = json.load(f)["opponents"]
    except (OSError, ValueError, KeyError):
        return {}
    # The state names cars by podium index; the report shows the podium's name with its tier.
    tiers, i = {}, 0
    for tier, cars in lists.items():
        for _ in cars:
            if i < len(podiums):
                tiers[i] = (podiums[i], tier)
            i += 1
    return tiers


def play(game, style, seed, days, ads=None, claim="style", offers="style", fast=False, log=None, nitro_ad="style",
         content_dir=None):
    """Plays `days` days; returns (days, error message or None, last state)."""
    st = STYLES[style]
    rng = random.Random("%s-%d" % (style, seed))
    ads = dict(ads or {})
    if ads.get("fill") is None:
        ads["fill"] = round(rng.uniform(*st.ad_fill), 3)
    player = Player(game, st, rng, claim, offers, fast, nitro_ad, car_tiers(content_dir or CONTENT_DIR))
    results = []
    try:
        player.start(ads)
        first = player.look("on the main screen").get("day", 1)
        for n in range(first, first + days):
            results.append(player.play_day(n))
            results[-1]["adFill"] = ads["fill"]
            if log:
                log(results[-1])
    except Stuck as e:
        return results, str(e), e.state
    except GameEnded as e:
        return results, str(e), player.state
    return results, None, player.state
