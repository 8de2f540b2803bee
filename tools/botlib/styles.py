"""How each kind of player plays: every figure the bot draws its choices from, in one table."""
from dataclasses import dataclass, fields


@dataclass(frozen=True)
class Style:
    name: str
    # Seconds from seeing something to acting on it: a normal draw (mean, spread), never below 0.12 s.
    reaction: tuple
    # Spread of where the finger puts the car, in lane metres, drawn once per steering decision.
    steer_noise: float
    # Chance of taking the second best gate of a group.
    wrong_gate: float
    # Chance of trying to steer round a wall seen ahead.
    avoid_wall: float
    # Chance of wiggling through a drift section.
    drift: float
    # Shift moment against the needle reaching the window's middle, seconds: a normal draw
    # (bias, spread); with chance `shift_lapse` the player looks away and shifts this much later.
    shift: tuple
    shift_lapse: float
    shift_lapse_late: tuple
    # Nitro: the gear after whose shift the first bottle is fired (a person waits for the
    # car to pull), and the chance of forgetting a bottle in a race.
    nitro_gear: tuple
    nitro_forget: float
    # Adverts: chance of claiming the reward multiplier, of watching the advert for nitro
    # bottles, of accepting a car offer; the range the stand-in network's fill rate is drawn from
    # per run (some players sit on poor connections).
    claim: float
    nitro_advert: float
    car_offer: float
    ad_fill: tuple
    # Seconds spent looking at the reward panel before answering it: uniform range.
    reward_look: tuple


STYLES = {
    "perfect": Style("perfect", reaction=(0.20, 0.03), steer_noise=0.05, wrong_gate=0.0, avoid_wall=1.0,
                     drift=1.0, shift=(0.0, 0.12), shift_lapse=0.0, shift_lapse_late=(0.0, 0.0),
                     nitro_gear=(2, 2), nitro_forget=0.0, claim=0.9, nitro_advert=0.8, car_offer=0.3,
                     ad_fill=(0.85, 0.98), reward_look=(0.3, 1.5)),
    "average": Style("average", reaction=(0.30, 0.07), steer_noise=0.15, wrong_gate=0.15, avoid_wall=0.8,
                     drift=0.7, shift=(0.05, 0.35), shift_lapse=0.15, shift_lapse_late=(0.9, 0.3),
                     nitro_gear=(1, 3), nitro_forget=0.1, claim=0.75, nitro_advert=0.6, car_offer=0.3,
                     ad_fill=(0.8, 0.97), reward_look=(0.5, 3.0)),
    "poor": Style("poor", reaction=(0.45, 0.12), steer_noise=0.3, wrong_gate=0.4, avoid_wall=0.45,
                  drift=0.3, shift=(0.25, 0.6), shift_lapse=0.3, shift_lapse_late=(1.2, 0.4),
                  nitro_gear=(1, 2), nitro_forget=0.3, claim=0.6, nitro_advert=0.4, car_offer=0.3,
                  ad_fill=(0.75, 0.95), reward_look=(0.5, 4.0)),
}

HEADINGS = {
    "reaction": "reaction s (mean, sd)", "steer_noise": "steer noise m", "wrong_gate": "wrong gate",
    "avoid_wall": "tries to avoid a wall", "drift": "drifts", "shift": "shift s vs window middle (bias, sd)",
    "shift_lapse": "shift lapse", "shift_lapse_late": "lapse late by s (mean, sd)",
    "nitro_gear": "first nitro after shift into gear", "nitro_forget": "forgets a bottle",
    "claim": "claims multiplier", "nitro_advert": "watches nitro advert", "car_offer": "accepts car offer",
    "ad_fill": "ad fill rate", "reward_look": "looks at reward panel s",
}


def markdown_table():
    """The README's style table, from the figures above."""
    names = [f.name for f in fields(Style) if f.name != "name"]
    rows = ["| parameter | " + " | ".join(STYLES) + " |", "|---|" + "---|" * len(STYLES)]
    for n in names:
        cells = []
        for s in STYLES.values():
            v = getattr(s, n)
            cells.append(" to ".join("%g" % x for x in v) if isinstance(v, tuple) and n in ("nitro_gear", "ad_fill", "reward_look")
                         else ", ".join("%g" % x for x in v) if isinstance(v, tuple) else "%g" % v)
        rows.append("| %s | %s |" % (HEADINGS[n], " | ".join(cells)))
    return "\n".join(rows)
