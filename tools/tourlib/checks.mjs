// What a program can see of one moment of the tour, from the interface's layout answer: each
// check returns a list of faults (strings); an empty list passes.

// Rectangles are [x, y, width, height] in screen pixels, origin bottom left.
export const area = r => Math.max(0, r[2]) * Math.max(0, r[3]);
export function intersection(a, b) {
  const x = Math.max(a[0], b[0]), y = Math.max(a[1], b[1]);
  const w = Math.min(a[0] + a[2], b[0] + b[2]) - x, h = Math.min(a[1] + a[3], b[1] + b[3]) - y;
  return w > 0 && h > 0 ? [x, y, w, h] : null;
}
const shape = e => e.ink || e.rect;
const label = e => (e.kind === "text" ? `${e.name} "${e.text}"` : e.name);
// The part of the interface a player sees: drawn, and not under an opaque panel.
export const seen = layout => layout.elements.filter(e => !e.occluded);
const onScreen = (layout, e) => {
  const [w, h] = layout.screen;
  return intersection(shape(e), [0, 0, w, h]) !== null;
};
const isAdvert = e => e.screen === "advert" || e.screen === "banner";

// No two texts cover each other: a few pixels of touching glyph boxes are allowed.
export function textsOverlap(layout) {
  const texts = seen(layout).filter(e => e.kind === "text" && onScreen(layout, e));
  const faults = [];
  for (let i = 0; i < texts.length; ++i)
    for (let j = i + 1; j < texts.length; ++j) {
      const cut = intersection(texts[i].ink, texts[j].ink);
      if (cut && area(cut) > 0.12 * Math.min(area(texts[i].ink), area(texts[j].ink)) && area(cut) > 16)
        faults.push(`texts overlap: ${label(texts[i])} and ${label(texts[j])}`);
    }
  return faults;
}

// Every control and every read-out lies whole on the screen and clear of the banner, and no
// control sits under an opaque panel drawn over it.
export function reachable(layout, screens) {
  const [w, h] = layout.screen;
  const banner = seen(layout).find(e => e.screen === "banner" && e.kind === "image");
  const faults = [];
  // A dialog under the one on top is held by it: its controls are meant to be out of reach.
  const root = e => e.name.split("/").slice(0, 2).join("/");
  const dialogs = seen(layout).filter(e => e.screen === "dialog");
  const topDialog = dialogs.length ? root(dialogs[dialogs.length - 1]) : null;
  const heldDialog = e => e.screen === "dialog" && topDialog && root(e) !== topDialog;
  for (const e of layout.elements) {
    if (isAdvert(e) || !(e.isControl || e.kind === "text")) continue;
    if (e.occluded) {
      // A control of a screen that is up, hidden by something drawn over it, cannot be pressed.
      if (e.isControl && e.controlKind !== "slider" && screens.includes(e.screen) && !heldDialog(e))
        faults.push(`control under a panel: ${label(e)}`);
      continue;
    }
    if (!onScreen(layout, e)) continue;  // wholly off screen: it slides in later
    const r = shape(e);
    if (r[0] < -1 || r[1] < -1 || r[0] + r[2] > w + 1 || r[1] + r[3] > h + 1)
      faults.push(`off the screen's edge: ${label(e)} at ${r.map(Math.round)}`);
    if (banner && intersection(r, banner.rect)) faults.push(`under the banner: ${label(e)}`);
  }
  return faults;
}

// Every element on screen belongs to a screen that is up at this moment (banner and adverts
// are the host's and always allowed).
export function belongs(layout, screens) {
  const faults = [];
  for (const e of seen(layout)) {
    if (isAdvert(e) || !onScreen(layout, e)) continue;
    if (!e.screen) faults.push(`declares no screen: ${label(e)}`);
    else if (!screens.includes(e.screen)) faults.push(`leak: ${label(e)} of "${e.screen}" shown over ${screens.join("+")}`);
  }
  return faults;
}

// The dialog on top shows nothing of what lies under it through its box: every text of another
// root that falls inside the box must be covered.
export function dialogsOpaque(layout) {
  const root = e => e.name.split("/").slice(0, 2).join("/");
  const dialogs = seen(layout).filter(e => e.screen === "dialog");
  if (dialogs.length === 0) return [];
  const top = root(dialogs[dialogs.length - 1]);
  const boxes = dialogs.filter(e => root(e) === top && e.kind === "image" && area(e.rect) > 0.15 * area([0, 0, ...layout.screen]));
  // The dialog's box: its largest image short of the full-screen shade.
  const full = area([0, 0, ...layout.screen]) * 0.95;
  const box = boxes.filter(e => area(e.rect) < full).sort((a, b) => area(b.rect) - area(a.rect))[0];
  const faults = [];
  if (!box) return [`dialog ${top} has no box of its own`];
  if (!box.opaque) faults.push(`dialog box ${box.name} is see-through (alpha ${box.alpha.toFixed(2)})`);
  for (const e of seen(layout))
    if (e.kind === "text" && root(e) !== top && !isAdvert(e) && intersection(e.ink, box.rect))
      faults.push(`shows through ${top}: ${label(e)}`);
  return faults;
}

// Buttons that start a rewarded advert say so with the video icon.
export function advertButtonsMarked(layout, names) {
  const faults = [];
  const all = seen(layout);
  for (const name of names) {
    const button = all.find(e => e.isControl && e.name.endsWith("/" + name));
    if (!button) continue;
    // A claim that costs nothing says FREE instead.
    if (all.some(e => e.kind === "text" && e.text === "FREE" && intersection(e.ink, button.rect))) continue;
    const icon = all.find(e => e.kind === "image" && e.sprite === "icon_video" && intersection(e.rect, button.rect));
    if (!icon) faults.push(`advert button without the video icon: ${name}`);
  }
  return faults;
}

// The texts of the interface by object name (the last part of the path).
export function textOf(layout, name) {
  const e = layout.elements.find(e => e.kind === "text" && (e.name === name || e.name.endsWith("/" + name)));
  return e ? e.text : null;
}

// Faults found and owned by work under way elsewhere: reported on the sheet in amber, not
// failing the run. Remove an entry when its mend lands; the check then holds it.
export const knownFaults = [
];
export const isKnown = fault => knownFaults.some(k => k.match.test(fault));
