// Keeps the page's files so that it starts with no network: each is fetched from
// the network while there is one (so a new build shows at once, with no version
// to keep in step) and kept; without a network the kept one answers. The
// address's settings are in the query, which does not change the file.
'use strict';

const CACHE = 'facetraglass-page';
const FILES = [
    'facetraglass.html', 'page.js', 'page_touch.js', 'page_share.js', 'page.css', 'facetraglass.js',
    'facetraglass.wasm', 'facetraglass.webmanifest', 'facetraglass-48.png', 'facetraglass-128.png',
    'facetraglass-256.png', 'facetraglass.svg',
];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

// The page that installed it is kept offline from its first load on.
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(CACHE);
        try {
            const response = await fetch(request);
            if (response.ok) await cache.put(new URL(request.url).pathname, response.clone());
            return response;
        } catch (error) {
            const kept = await cache.match(request, {ignoreSearch: true});
            if (kept) return kept;
            throw error;
        }
    })());
});
