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

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(kCache)
                        .then((cache) => cache.addAll(kSite.map((url) => new Request(url, { cache: "no-cache" }))))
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
        const slow = setTimeout(fromCache, kNetworkWithinMs);
        fromNetwork(request).then((response) => {
            clearTimeout(slow);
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
