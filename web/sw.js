// SPDX-License-Identifier: GPL-3.0-or-later
// nadi's offline copy: every file of the site is kept on the first visit and
// served from the kept copy from then on, so the game starts and plays with no
// network. The build writes its version into the cache's name; a new build is
// a new worker, which fetches the new files whole before it takes over and
// then throws the old copies away.
"use strict";

const VERSION = "@NADI_VERSION@";
const CACHE = "nadi-" + VERSION;
const PREFIX = "nadi-";

// Every file of the site, relative to this worker.
const FILES = [
  "./",
  "index.html",
  "nadi.js",
  "nadi.wasm",
  "nadi.data",
  "manifest.webmanifest",
  "version.txt",
  "icons/nadi-192.png",
  "icons/nadi-512.png",
  "icons/nadi.svg",
  "icons/LICENSE",
];

const scope = new URL("./", self.location.href);
const kept = new Set(FILES.map((f) => new URL(f, scope).href));

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // Each file is asked of the server again, so no older copy in the
      // browser's own cache slips into the new version; a file the page has
      // just downloaded comes back as "not modified" and is not sent twice.
      await cache.addAll(FILES.map((f) => new Request(new URL(f, scope), { cache: "no-cache" })));
      // The page loads all its files before it registers the worker, so the
      // new version can take over at once: the next start is the new build.
      await self.skipWaiting();
    })()
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      const names = await caches.keys();
      await Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n)));
      await self.clients.claim();
    })()
  );
});

// The address of the kept file that answers a request, or null for requests
// the worker leaves alone (other sites, the quiz's documents, anything the
// site does not ship).
function keptAddress(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return null;
  // The page is opened with its options in the query (?scene=...&seed=...):
  // every such address is the one page.
  if (request.mode === "navigate" && (url.pathname === scope.pathname || url.pathname === scope.pathname + "index.html"))
    return new URL("index.html", scope).href;
  url.search = "";
  url.hash = "";
  return kept.has(url.href) ? url.href : null;
}

self.addEventListener("fetch", (event) => {
  const address = keptAddress(event.request);
  if (!address) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const hit = await cache.match(address);
      if (hit) return hit;
      // Not kept yet (the first visit, while installing): the network, and
      // keep what came if it is whole.
      const response = await fetch(event.request);
      if (response.ok && response.status === 200 && response.type === "basic") {
        cache.put(address, response.clone()).catch(() => {});
      }
      return response;
    })()
  );
});
