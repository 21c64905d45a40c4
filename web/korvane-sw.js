// Korvane's offline copy: this version's files, kept by the browser, so
// that after the first visit the game starts without the network and a
// reload downloads nothing. web/pack.py writes the version and the list of
// files in; a new version is a new text here, which the browser notices on
// its own, and its files (named by their contents) are taken from the old
// copy where they did not change.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'korvane-' + VERSION;
const FILES = @FILES@;

function address(name) { return new URL(name, self.registration.scope).href; }

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const name of FILES) {
      const url = address(name);
      // Files named by a hash never change: an older copy's will do, and
      // so will the browser's cache of the page that just loaded them.
      const hashed = /\.[0-9a-f]{16}\./.test(name);
      const old = hashed ? await caches.match(url) : undefined;
      if (old) {
        await cache.put(url, old);
        continue;
      }
      const response = await fetch(url, { cache: hashed ? 'default' : 'no-cache' });
      if (!response.ok) throw new Error(name + ': ' + response.status);
      await cache.put(url, response);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('korvane-') && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself, under any of its addresses, is index.html.
  const key = request.mode === 'navigate' ? address('./') : url.origin + url.pathname;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(key);
    if (kept) return kept;
    return fetch(request);
  })());
});
