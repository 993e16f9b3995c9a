// Keeps the site for play without a network: this build's files in a cache
// named after them, filled when the worker installs. A newer build's worker
// takes over only when the page asks (before its game starts), and then drops
// the caches of older builds, so a page never mixes two builds' files.
'use strict';
const cacheName = 'kivora-@BUILD@';
const files = [
  @FILES@
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n.startsWith('kivora-') && n !== cacheName).map((n) => caches.delete(n)))));
});

// The cache first; the network only for what it does not hold. The page itself is index.html. A hiscore
// server's answers and pages are never kept: they change.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || url.pathname.includes('/api/')) return;
  if (request.mode === 'navigate' && !url.pathname.endsWith('/') && !url.pathname.endsWith('/index.html')) return;
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(request, { ignoreSearch: true }).then((hit) => {
    if (hit) return hit;
    if (request.mode === 'navigate') return cache.match('./index.html').then((page) => page || fetch(request));
    return fetch(request);
  })));
});
