// The tour's fixed paths through the game, each a list of moments. A path gets a `tour` with
// the game and `moment(name, screens, options)`, which looks at the screen as it is now.
import { textOf } from "./checks.mjs";

// Buttons that start a rewarded advert.
export const advertButtons = ["CarOfferAcceptButton", "NosRewardWatchButton", "claimButton"];
const play = ["status"];
const tutorialsDone = [["DragRaceShiftTutorialDone", "int", 1], ["DragRaceNosTutorialDone", "int", 1]];

// The store's int list encoding: a marker byte 1, then each entry as 32-bit little endian.
function intList(values) {
  const b = Buffer.alloc(1 + 4 * values.length);
  b[0] = 1;
  values.forEach((v, i) => b.writeInt32LE(v, 1 + 4 * i));
  return b.toString("base64");
}

// A press as a finger gives it: down and up on the middle of the control as drawn.
export async function press(tour, name) {
  const layout = await tour.game.layout();
  const named = c => c && (c === name || c.endsWith("/" + name));
  // The control's own graphic, or (a clear touch area) the label that shows where it is.
  const e = layout.elements.find(e => e.isControl && !e.occluded && named(e.name)) ||
            layout.elements.find(e => !e.occluded && named(e.control));
  if (!e) throw new Error(`no control ${name} to press on screen`);
  const x = e.rect[0] + e.rect[2] / 2, y = e.rect[1] + e.rect[3] / 2;
  await tour.game.cmd({ cmd: "touch", phase: "began", x, y });
  await tour.game.step(1);
  await tour.game.cmd({ cmd: "touch", phase: "ended", x, y });
  await tour.game.step(1);
}

async function startRun(tour) {
  const [w, h] = tour.size;
  await tour.game.cmd({ cmd: "touch", phase: "began", x: w / 2, y: h * 0.45 });
  await tour.game.step(1);
  await tour.game.cmd({ cmd: "touch", phase: "ended", x: w / 2, y: h * 0.45 });
  await tour.game.step(1);
}

// The runner from the first touch to its end: a look every 1.5 s, at the drift and the money
// section and at a wall hit when they come.
async function runner(tour, prefix = "runner", { looks = 5, gates = false } = {}) {
  const game = tour.game;
  await startRun(tour);
  let n = 0, drift = false, money = false, parts = null, travelled = 0;
  for (let f = 0; f < 60 * 120; f += 10) {
    const s = await game.state();
    if (s.runner.ended) break;
    // Each gate kind once per path that asks, when its group is a little way ahead.
    const ahead = gates && (s.gates || []).find(g => g.distance - travelled > 9 && g.distance - travelled < 17);
    const fresh = ahead && ahead.gates.filter(g => g.shown && !tour.seen.has(`gate-${gateKind(g)}`));
    if (fresh && fresh.length) {
      for (const g of fresh) tour.seen.add(`gate-${gateKind(g)}`);
      await tour.moment(`${prefix}-gate-${fresh.map(gateKind).join("-").toLowerCase()}`, ["runner", ...play],
                        { world: true, check: gateLabels(ahead) });
    }
    travelled += (s.runner.speed || 0) * 10 / 60;
    if (parts !== null && s.tuning.parts.length < parts) await tour.moment(`${prefix}-wall-hit`, ["runner", ...play], { world: true });
    parts = s.tuning.parts.length;
    if (s.runner.inDriftArea && !drift) {
      drift = true;
      await game.step(20);
      await tour.moment(`${prefix}-drift`, ["runner", ...play], { world: true });
    }
    const layout = await game.layout();
    const collected = layout.elements.find(e => e.name.endsWith("moneyCollectionTimeText") && !e.occluded);
    if (collected && !money) {
      money = true;
      await game.step(20);
      await tour.moment(`${prefix}-money`, ["runner", ...play], { world: true });
    }
    if (f % 90 === 0 && n < looks) await tour.moment(`${prefix}-${++n}`, ["runner", ...play], { world: true });
    await game.step(10);
  }
}

const gateKind = g => g.type;

// Each gate of the group ahead says what it gives: a power gate its signed power with the
// power icon, a paint gate nothing of power.
const gateLabels = group => async () => {
  const faults = [];
  for (const g of group.gates.filter(g => g.shown)) {
    const text = (g.text || "").trim();
    const paint = ["Color", "Window", "Coating"].includes(g.type);
    if (!paint && !/^[+-]\d+(\.\d+)? <sprite index=0>$/.test(text)) faults.push(`gate ${g.name} (${g.type}) reads "${text}"`);
  }
  return faults;
};

// The drag race from the runner's end to the upgrade offer. win: shift in the green window and
// fire the nitro; otherwise never shift.
async function race(tour, { win = true, prefix = "race", toCountdown = false } = {}) {
  const game = tour.game;
  // The intro: the flags in, crossed over the title (a nitro offer first holds it back).
  for (let f = 0; f < 600; f += 5) {
    const layout = await game.layout();
    const title = layout.elements.find(e => e.name.endsWith("RaceTimeText") && !e.occluded);
    if (title && title.ink && title.ink[2] > 0.5 * layout.screen[0]) {
      await game.step(20);
      break;
    }
    if ((await game.find("NosRewardPanel")).activeInHierarchy) break;
    await game.step(5);
  }
  await tour.moment(`${prefix}-intro`, ["race", ...play], { world: true });
  // The countdown: the HUD reads the new race from its first number.
  for (let f = 0; f < 900; f += 2) {
    const layout = await game.layout();
    if (["3", "2", "1"].includes(textOf(layout, "CountDownText")) &&
        layout.elements.some(e => e.name.endsWith("CountDownText") && !e.occluded)) {
      await tour.moment(`${prefix}-countdown`, ["race", ...play], { world: true, check: hudReset });
      break;
    }
    await game.step(2);
  }
  if (toCountdown) return;
  const verdicts = new Set();
  let nitro = false;
  for (let f = 0; f < 60 * 60; ++f) {
    const s = await game.state();
    if (s.end && s.end.upgradeOffer) break;
    if (s.ad.format !== "none") {
      await advertsClosed(tour, prefix);
      continue;
    }
    // The nitro offer of a race begun without bottles: looked at, then declined.
    if ((await game.find("NosRewardPanel")).activeInHierarchy) {
      await tour.moment(`${prefix}-nitro-offer`, ["dialog", "race", ...play], { world: true });
      await press(tour, "NosRewardNoThanksButton");
      continue;
    }
    const d = s.drag;
    if (d && d.started && d.result === "none") {
      if (win && d.tachometer >= d.minRange && d.tachometer <= d.maxRange) {
        await press(tour, "ShiftButton");
        await game.step(8);
        const text = textOf(await game.layout(), "ShiftText");
        if (text && !verdicts.has(text)) {
          verdicts.add(text);
          await tour.moment(`${prefix}-verdict-${text.replace(/[^A-Za-z]+/g, "-").toLowerCase()}`, ["race", ...play], { world: true });
        }
        continue;
      }
      if (win && d.gear >= 3 && d.nos > 0 && !nitro) {
        nitro = true;
        await press(tour, "NosButton");
        await game.step(12);
        await tour.moment(`${prefix}-nitro`, ["race", ...play], { world: true });
        continue;
      }
    }
    if (d && d.result !== "none" && !tour.seen.has(`${prefix}-finish`)) {
      tour.seen.add(`${prefix}-finish`);
      await game.step(6);
      await tour.moment(`${prefix}-finish`, ["race", ...play], { world: true });
    }
    await game.step(1);
  }
}

// At "3" the HUD shows the race about to start: first gear, standing still, empty bars.
async function hudReset(tour, layout) {
  const faults = [];
  const gear = textOf(layout, "GearText");
  const speed = textOf(layout, "SpeedText");
  if (gear !== null && gear !== "1") faults.push(`race HUD at the countdown shows gear ${gear}`);
  if (speed !== null && !/^0\b/.test(speed.trim()) && speed.trim() !== "/mph") faults.push(`race HUD at the countdown shows speed "${speed}"`);
  for (const bar of ["playerSlider", "aiSlider"]) {
    const fill = await tour.game.cmd({ cmd: "image", object: `${bar}Fill` });
    if (fill.ok && fill.fillAmount > 0.02) faults.push(`race HUD at the countdown: ${bar} already ${fill.fillAmount.toFixed(2)} full`);
  }
  return faults;
}

// From the upgrade offer through the end panel; claim or skip, then on to the next day.
async function endOfLevel(tour, { prefix = "end", claim = true, offline = false } = {}) {
  const game = tour.game;
  await game.step(30);
  await tour.moment(`${prefix}-upgrade-offer`, ["end", ...play]);
  await press(tour, "UpgradeOfferContinueButton");
  await game.step(20);
  await tour.moment(`${prefix}-panel-${(await game.state()).drag?.result ?? "shown"}`, ["end", ...play]);
  await game.step(100);
  await tour.moment(`${prefix}-unlock-bar`, ["end", ...play]);
  await game.until(s => s.end && s.end.rewardMultiplier, 600);
  await game.step(150);
  await tour.moment(`${prefix}-multiplier`, ["end", ...play], { adverts: true });
  const day = (await game.state()).day;
  // Offline, the next level's build shows the connection panel.
  if (offline) await game.cmd({ cmd: "online", value: false });
  if (claim) await press(tour, "claimButton");
  else await press(tour, "skipButton");
  await game.step(30);
  await tour.moment(`${prefix}-paid`, ["end", ...play]);
  // On to the next day, through any advert on the way.
  for (let f = 0; f < 60 * 40 && (await game.state()).day === day; f += 10) {
    await advertsClosed(tour, prefix);
    await game.step(10);
  }
  await advertsClosed(tour, prefix);
  await game.step(30);
  if (!offline) return;
  await tour.moment("offline", ["dialog", "main", ...play]);
  await game.cmd({ cmd: "online", value: true });
  // The panel checks again every 0.5 s of the slowed game time.
  for (let f = 0; f < 60 * 30 && (await game.find("NetworkPanel")).activeInHierarchy; f += 30) await game.step(30);
  await game.step(10);
}

async function closeAdvert(tour) {
  const layout = await tour.game.layout();
  const x = layout.elements.find(e => e.name.endsWith("AdvertClose"));
  if (!x) return;
  const px = x.rect[0] + x.rect[2] / 2, py = x.rect[1] + x.rect[3] / 2;
  await tour.game.cmd({ cmd: "touch", phase: "began", x: px, y: py });
  await tour.game.step(1);
  await tour.game.cmd({ cmd: "touch", phase: "ended", x: px, y: py });
  await tour.game.step(1);
}

async function loaded(tour) {
  await tour.game.step(20);
  await tour.moment("loading", ["loading"]);
  await tour.game.until(s => s.loading === false, 900);
  await tour.game.step(30);
  await advertsClosed(tour, "start");
}

// Any full-screen advert up is looked at once and closed with its X, as a finger closes it.
async function advertsClosed(tour, prefix) {
  for (let f = 0; f < 60 * 40; f += 10) {
    const s = await tour.game.state();
    if (s.ad.format === "none") return;
    if (!tour.seen.has(`${prefix}-advert-${s.ad.format}`)) {
      tour.seen.add(`${prefix}-advert-${s.ad.format}`);
      await tour.moment(`${prefix}-advert-${s.ad.format}`, ["advert"]);
    }
    if (s.ad.closable) await closeAdvert(tour);
    await tour.game.step(10);
  }
}

// What a window of a shape plays: a portrait one every path, a wide one (the game in a portrait
// frame in its middle) the short path.
export const isWide = size => {
  const [w, h] = size.split("x").map(Number);
  return w > h;
};
export const pathsFor = size => paths.filter(p => (p.wide ?? false) === isWide(size));

export const paths = [
  {
    name: "first-day",
    prefs: [],
    async run(tour) {
      await loaded(tour);
      await tour.moment("main", ["main", ...play], { world: true });
      // The first two levels hold every gate kind the levels use.
      await runner(tour, "runner", { gates: true });
      await race(tour);
      await endOfLevel(tour, { offline: true });
      await tour.moment("day2-main", ["main", ...play], { world: true });
      // The second race of the session: its HUD must not start from the first one's.
      await runner(tour, "day2-runner", { gates: true });
      await race(tour, { prefix: "day2-race", toCountdown: true });
    },
  },
  {
    // The fourth day's end: a fourth win unlocks a car, the second claim is an advert's, and
    // day 4 brings the car offer and the rating prompt, one after the other.
    name: "day-four",
    // A seed whose third day the shifts in the green window win.
    seed: 4,
    prefs: [["LoopingLevelIndex", "int", 2], ["CurrentLevelIndex", "int", 2], ["DidClaimRewardMultiplier", "int", 1],
            ["unlockFillAmount", "float", 0.75], ["money", "float", 2000], ...tutorialsDone],
    async run(tour) {
      await loaded(tour);
      await tour.moment("day3-main", ["main", ...play], { world: true });
      await runner(tour, "day3-runner");
      await race(tour, { prefix: "day3-race" });
      await endOfLevel(tour, { prefix: "day3-end", claim: false });
      await tour.game.step(10);
      await tour.moment("day4-car-offer", ["dialog", "main", ...play], { adverts: true });
      if ((await tour.game.state()).panels?.CarOfferPanel !== false) await press(tour, "CarOfferDeclineButton").catch(() => {});
      await tour.game.step(10);
      await tour.moment("day4-rating-prompt", ["dialog", "main", ...play]);
      await press(tour, "starButton4").catch(() => {});
      await press(tour, "rateButton").catch(() => {});
      await tour.game.step(10);
      await tour.moment("day4-rated", ["dialog", "main", ...play]);
    },
  },
  {
    // Garage, settings and each advert format from the main screen.
    name: "screens",
    prefs: [["unlockCounter", "int", 2], ["ownedCars", "string", intList([1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0])],
            ["selectedCarID", "int", 1]],
    async run(tour) {
      const game = tour.game;
      await loaded(tour);
      await press(tour, "SettingsButton");
      await game.step(10);
      await tour.moment("settings", ["dialog", "main", ...play]);
      await press(tour, "backButton");
      await game.step(10);
      await press(tour, "GarageButton");
      await game.step(90);
      await tour.moment("garage-owned", ["garage", ...play], { world: true });
      await press(tour, "RightButton");
      await game.step(60);
      await press(tour, "RightButton");
      await game.step(60);
      await tour.moment("garage-locked", ["garage", ...play], { world: true });
      await press(tour, "ExitGarageButton");
      await game.step(90);
      await tour.moment("main-after-garage", ["main", ...play], { world: true });
      for (const format of ["interstitial", "rewarded", "appopen"]) {
        await game.cmd({ cmd: "ads", viewer: "person", length: 5, show: format });
        await game.step(30);
        await tour.moment(`advert-${format}`, ["advert"]);
        for (let f = 0; f < 600 && (await game.state()).ad.format !== "none"; f += 10) {
          if ((await game.state()).ad.closable) await closeAdvert(tour);
          await game.step(10);
        }
      }
      await runner(tour, "after-garage-runner");
    },
  },
  {
    // A lost race on a boss day.
    name: "boss-lost",
    prefs: [["LoopingLevelIndex", "int", 6], ["CurrentLevelIndex", "int", 1], ["TotalWinCount", "int", 3],
            ["DidClaimRewardMultiplier", "int", 1], ...tutorialsDone],
    async run(tour) {
      await loaded(tour);
      await tour.moment("boss-day-main", ["main", ...play], { world: true });
      await runner(tour, "boss-runner");
      await race(tour, { prefix: "boss-race", win: false });
      await endOfLevel(tour, { prefix: "lost-end", claim: false });
    },
  },
  {
    name: "street",
    scene: "street",
    prefs: [],
    async run(tour) {
      const game = tour.game;
      await game.step(30);
      await tour.moment("street-start", ["race"], { world: true });
      await game.until(s => s.street && s.street.started, 900);
      await game.step(120);
      await tour.moment("street-driving", ["race"], { world: true });
      await game.until(s => s.street && s.street.finished, 60 * 150, 30);
      await game.step(30);
      await tour.moment("street-finish", ["race"], { world: true });
    },
  },
  {
    // The short path of a wide window: main screen, settings, garage, runner, the race's
    // countdown and the end panel, the game in a portrait frame in the middle.
    name: "short",
    wide: true,
    prefs: tutorialsDone,
    async run(tour) {
      const game = tour.game;
      await loaded(tour);
      await tour.moment("main", ["main", ...play], { world: true });
      await press(tour, "SettingsButton");
      await game.step(10);
      await tour.moment("settings", ["dialog", "main", ...play]);
      await press(tour, "backButton");
      await game.step(10);
      await press(tour, "GarageButton");
      await game.step(90);
      await tour.moment("garage", ["garage", ...play], { world: true });
      await press(tour, "ExitGarageButton");
      await game.step(90);
      await runner(tour, "runner", { looks: 1 });
      await race(tour);
      await game.step(30);
      await tour.moment("upgrade-offer", ["end", ...play]);
      await press(tour, "UpgradeOfferContinueButton");
      await game.step(20);
      await tour.moment(`end-panel-${(await game.state()).drag?.result ?? "shown"}`, ["end", ...play]);
    },
  },
];
