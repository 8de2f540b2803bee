// The service worker: keeps this build so that the game starts offline after one visit, and a
// second visit downloads only what changed. The build's files are named by their content and never
// change: from the cache first. The page and its small files: from the network first (revalidated,
// so a new build shows at the next visit), from the cache when offline.
"use strict";
const cacheName = "geargate-@VERSION@";
const build = ["geargate.js", "geargate.wasm", "geargate.data"];
const page = ["./", "settings.json", "remote-values.json", "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(cacheName).then(cache => cache.addAll([...build, ...page])).then(() => self.skipWaiting()));
});

// Earlier builds' caches go once this one is in charge. The page's request starts while the
// worker itself starts (navigation preload), rather than after.
self.addEventListener("activate", event => {
  event.waitUntil(Promise.resolve(self.registration.navigationPreload?.enable())
    .then(() => caches.keys())
    .then(keys => Promise.all(keys.filter(k => k.startsWith("geargate-") && k !== cacheName).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return;
  const name = url.pathname.slice(url.pathname.lastIndexOf("/") + 1);
  if (build.includes(name)) {
    event.respondWith(caches.match(request, { ignoreSearch: true }).then(hit => hit || fetch(request)));
    return;
  }
  // The page under one key whatever its query (?scene=street and the like).
  const key = request.mode === "navigate" ? new URL("./", location.href).href : request;
  const network = request.mode === "navigate"
    ? Promise.resolve(event.preloadResponse).then(preloaded => preloaded || fetch(request)) : fetch(request);
  event.respondWith(network
    .then(response => {
      if (response.ok && (request.mode === "navigate" || page.includes(name))) {
        const copy = response.clone();
        event.waitUntil(caches.open(cacheName).then(cache => cache.put(key, copy)));
      }
      return response;
    })
    .catch(() => caches.match(key, { ignoreSearch: true }).then(hit => hit || Response.error())));
});
