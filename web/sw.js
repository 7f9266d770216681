// The service worker of the web build: it keeps one version of the site's files, whole, in a cache
// named after that version, and answers the page's requests for them from there, so that after one
// visit the game starts and plays without the network. A new version is taken whole into a cache of
// its own while the old one goes on serving; it takes over only once no page of the old one is open
// (the browser's own rule for a waiting worker), and then the old cache goes. No page ever gets a
// mix of the two.
"use strict";
// The version and its files with their sizes and SHA-256 (scripts/build-web writes them in).
const site = /*@site@*/null;
const cacheName = "lampfall-" + site.version;

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
  return Array.from(digest, function (b) { return b.toString(16).padStart(2, "0"); }).join("");
}

// The page puts the game's files it has just downloaded into the cache; what is missing comes from
// the network, and only as this version's bytes: a server already on a newer build fails the
// install, which the browser tries again on a later visit.
async function fill() {
  const cache = await caches.open(cacheName);
  for (const [name, file] of Object.entries(site.files)) {
    if (await cache.match(name)) continue;
    const response = await fetch(name, { cache: "reload" });
    if (!response.ok) throw new Error(`${name}: the server answered ${response.status}`);
    const body = await response.arrayBuffer();
    if (await sha256(body) !== file.sha256) throw new Error(`${name} is not of version ${site.version}`);
    await cache.put(name, new Response(body, { headers: { "Content-Type": file.type } }));
  }
}

self.addEventListener("install", function (event) {
  event.waitUntil(fill());
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    const old = names.filter(function (n) { return n.startsWith("lampfall-") && n !== cacheName; });
    return Promise.all(old.map(function (n) { return caches.delete(n); }));
  }));
});

// The site's own files come from the cache; anything else goes to the network as it would.
self.addEventListener("fetch", function (event) {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  if (!(name in site.files)) return;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(name).then(function (kept) { return kept || fetch(event.request); });
  }));
});
