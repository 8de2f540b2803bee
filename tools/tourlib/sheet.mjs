// The contact sheet: every moment's screenshot in path order, its checks' faults under it.
import { writeFileSync } from "node:fs";
import path from "node:path";

const escape = s => String(s).replace(/[&<>"]/g, c => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);

export function writeSheet(out, moments) {
  const groups = new Map();
  for (const m of moments) {
    const key = `${m.host} · ${m.size} · ${m.quality} · ${m.path}`;
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(m);
  }
  const failed = moments.filter(m => m.faults.length).length;
  let html = `<!doctype html><meta charset="utf-8"><title>GearGate screen tour</title>
<style>
body { font: 14px sans-serif; background: #1b1d24; color: #ddd; margin: 16px; }
h2 { font-size: 16px; margin: 24px 0 8px; color: #fff; }
.row { display: flex; flex-wrap: wrap; gap: 10px; }
figure { margin: 0; width: 230px; background: #262a35; padding: 6px; border: 2px solid #3a3f4d; }
figure.wide { width: 470px; }
figure.fault { border-color: #e0464e; }
figure.known { border-color: #d9a53a; }
img { width: 100%; display: block; }
figcaption { margin-top: 4px; }
ul { margin: 4px 0 0 16px; padding: 0; font-size: 12px; }
li.fault { color: #ff8a8f; } li.known { color: #f0c56a; }
</style>
<h1>Screen tour</h1>
<p>${moments.length} moments, ${failed} with faults. Red: a check failed; amber: a known fault (reported, not failing).</p>`;
  for (const [key, list] of groups) {
    html += `<h2>${escape(key)}</h2><div class="row">`;
    for (const m of list) {
      const [w, h] = String(m.size).split("x").map(Number);
      // A web page of a wide window is pictured whole, backdrop and all.
      const cls = [m.faults.length ? "fault" : m.known.length ? "known" : "", m.host === "web" && w > h ? "wide" : ""].join(" ").trim();
      html += `<figure class="${cls}">`;
      if (m.file) html += `<a href="${escape(m.href || path.posix.join("shots", m.file))}"><img loading="lazy" src="${escape(m.href || path.posix.join("shots", m.file))}"></a>`;
      html += `<figcaption>${escape(m.name)} <small>(${escape(m.screens.join("+"))})</small>`;
      if (m.skyFile) html += ` <a href="${escape(path.posix.join("shots", m.skyFile))}">sky</a>`;
      const items = [...m.faults.map(f => `<li class="fault">${escape(f)}</li>`), ...m.known.map(f => `<li class="known">${escape(f)}</li>`)];
      if (items.length) html += `<ul>${items.join("")}</ul>`;
      html += `</figcaption></figure>`;
    }
    html += `</div>`;
  }
  writeFileSync(path.join(out, "index.html"), html);
}
