// The screen tour's checks on small layouts: each fault they exist for is found, and a clean
// screen passes.
import assert from "node:assert/strict";
import { test } from "node:test";
import * as checks from "../../tools/tourlib/checks.mjs";

const screen = [540, 960];
const text = (name, ink, extra = {}) => ({ name, kind: "text", text: name.split("/").pop(), rect: ink, ink, alpha: 1,
                                          screen: "main", control: null, isControl: false, opaque: false, occluded: false, ...extra });
const image = (name, rect, extra = {}) => ({ name, kind: "image", sprite: "white", rect, alpha: 1, screen: "main",
                                            control: null, isControl: false, opaque: false, occluded: false, ...extra });
const layout = elements => ({ ok: true, screen, elements });

test("each check finds its fault and passes a clean screen", () => {
  const cases = [
    { name: "award over the unlock percentage", check: l => checks.textsOverlap(l),
      elements: [text("Canvas/EndPanel/unlockPercentageText", [240, 500, 60, 30], { screen: "end" }),
                 text("Canvas/statusBar/EarningMoneyText", [230, 495, 80, 40], { screen: "status" })],
      want: /texts overlap/ },
    { name: "read-out under the banner", check: l => checks.reachable(l, ["race"]),
      elements: [text("Canvas/RaceCanvas/SpeedText", [100, 20, 90, 30], { screen: "race" }),
                 image("AdvertOverlay/AdvertBanner", [0, 0, 540, 42], { screen: "banner" })],
      want: /under the banner/ },
    { name: "control under a panel", check: l => checks.reachable(l, ["garage", "status"]),
      elements: [image("Canvas/GarageUI/ExitGarageButton", [20, 880, 70, 70], { screen: "garage", isControl: true, controlKind: "button", occluded: true })],
      want: /control under a panel/ },
    { name: "garage label on the main screen", check: l => checks.belongs(l, ["main", "status"]),
      elements: [text("Canvas/GarageUI/PlayerStatsText", [40, 60, 400, 20], { screen: "garage" })],
      want: /leak/ },
    { name: "dialog showing another through it", check: l => checks.dialogsOpaque(l),
      elements: [image("Canvas/CarOfferPanel", [0, 0, 540, 960], { screen: "dialog", alpha: 0.75 }),
                 text("Canvas/CarOfferPanel/CarOfferTitle", [60, 700, 400, 30], { screen: "dialog" }),
                 image("Canvas/RateUsPanel", [0, 0, 540, 960], { screen: "dialog", alpha: 0.75 }),
                 image("Canvas/RateUsPanel/rateUsBox", [45, 260, 450, 440], { screen: "dialog", alpha: 0.82 })],
      want: /see-through|shows through/ },
    { name: "advert button without its icon", check: l => checks.advertButtonsMarked(l, ["CarOfferAcceptButton"]),
      elements: [image("Canvas/CarOfferPanel/CarOfferAcceptButton", [120, 300, 300, 75], { screen: "dialog", isControl: true, controlKind: "button" })],
      want: /video icon/ },
  ];
  for (const c of cases) {
    const faults = c.check(layout(c.elements));
    assert.ok(faults.some(f => c.want.test(f)), `${c.name}: ${JSON.stringify(faults)}`);
  }
  const clean = layout([image("Canvas/mainCanvas/GarageButton", [440, 240, 85, 85], { isControl: true, controlKind: "button" }),
                        text("Canvas/mainCanvas/levelText", [405, 841, 101, 24]),
                        text("Canvas/mainCanvas/SlideToDriveTutorObj", [142, 290, 256, 21])]);
  for (const check of [checks.textsOverlap, l => checks.reachable(l, ["main"]), l => checks.belongs(l, ["main"]),
                       checks.dialogsOpaque, l => checks.advertButtonsMarked(l, ["CarOfferAcceptButton"])])
    assert.deepEqual(check(clean), []);
});
