"use strict";
// Keeps the site working without a network. Every file is asked of the server first, so that a
// new program or a data.csv edited by the teacher is taken on the next visit (unchanged files
// cost a short "not modified" answer); the copy of the last visit answers when the network is
// down, or too slow at the start of a lesson.
const kCache = "quorvane";
const kNetworkWithinMs = 4000;
const kSite = ["./", "index.html", "quorvane.js", "quorvane.wasm", "manifest.webmanifest", "icon.svg", "icon-64.png",
               "icon-256.png", "@QUORVANE_DATA_FILE@", "@QUORVANE_HELP_FILE@", "@QUORVANE_RIGHT_SOUND@",
               "@QUORVANE_WRONG_SOUND@"];

// Takes only what it has no copy of: the page keeps what it fetched on the first visit, and every
// later visit refreshes the copies as it passes through.
self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(kCache)
                        .then((cache) => Promise.all(kSite.map((url) => cache.match(url).then((kept) =>
                            kept || cache.add(new Request(url, { cache: "no-cache" }))))))
                        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

// Asked with revalidation, whatever the page asked for: the browser's own cache may otherwise
// keep an old program for days.
function fromNetwork(request) {
    return fetch(request.url, { cache: "no-cache", credentials: "same-origin" }).then((response) => {
        if (response.ok) {
            const copy = response.clone();
            caches.open(kCache).then((cache) => cache.put(request.url, copy));
        }
        return response;
    });
}

// Once the server has kept a file waiting too long, the copies answer at once for the rest of the
// visit, while the server is still asked in the background, so that a server that does not answer
// costs the wait once, not once for every file.
const kSlowServerForgottenAfterMs = 60000;
let serverSlowAt = -Infinity;

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
        return;
    event.respondWith(new Promise((resolve, reject) => {
        let answered = false;
        const fromCache = () => caches.match(request.url, { ignoreSearch: true }).then((cached) => {
            if (cached && !answered) {
                answered = true;
                resolve(cached);
            }
            return cached;
        });
        const serverSlow = Date.now() - serverSlowAt < kSlowServerForgottenAfterMs;
        const slow = setTimeout(() => {
            serverSlowAt = Date.now();
            fromCache();
        }, serverSlow ? 0 : kNetworkWithinMs);
        fromNetwork(request).then((response) => {
            clearTimeout(slow);
            serverSlowAt = -Infinity;
            if (!answered) {
                answered = true;
                resolve(response);
            }
        }, () => {
            clearTimeout(slow);
            fromCache().then((cached) => {
                if (!cached && !answered)
                    reject(new TypeError("offline, and not cached"));
            });
        });
    }));
});
