// What a pupil waits for on the site, in the system's headless Chromium against the site served by
// serve-web.py on this machine: the bytes of a first visit, navigation until the main window is
// painted on a first and on a later visit, and a click on Fe until its card is painted, from the
// press as the page saw it. Each round starts a browser with a fresh profile of its own on disk.
// Prints the table for the README.
//
//     node bench/web-speed.mjs [ROUNDS]   (5 unless told; scripts/bench-web.sh builds the site first)
import fs from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { kCardBack, kMain, launchProfile, Program, serveSite } from "../tests/web/support.mjs";

const kRounds = Number(process.argv[2] || 5);
const kCardOpens = 20;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The bytes of every answer that came over the network, compressed, headers included: the page's
// and its offline worker's. What the worker answered from its cache came over no network.
function countBytes(context) {
    const counted = { bytes: 0, pending: [] };
    context.on("requestfinished", (request) => counted.pending.push((async () => {
        const response = await request.response();
        if (response && !response.fromServiceWorker()) {
            const sizes = await request.sizes();
            counted.bytes += sizes.responseHeadersSize + Math.max(0, sizes.responseBodySize);
        }
    })()));
    return counted;
}

// Fe's card opened and closed again and again: from each press to the card painted by the
// program, and to the frame that shows it on the page.
async function openCards(program) {
    const inProgram = [], onPage = [];
    for (let i = 0; i < kCardOpens; ++i) {
        const before = await program.now();
        const card = await program.opens("setsumei", () => program.click(program.main, kMain.fe));
        const pressed = await program.pressedAfter(before);
        inProgram.push(card.at - pressed);
        onPage.push(card.time - pressed);
        await program.closes("setsumei", () => program.click(card, kCardBack));
    }
    return { inProgram, onPage };
}

const site = await serveSite();
const figures = { bytes: [], first: [], firstProgram: [], later: [], laterProgram: [], card: [], cardProgram: [],
                  firstCard: [] };
try {
    for (let round = 0; round < kRounds; ++round) {
        const profile = await fs.mkdtemp(path.join(os.tmpdir(), "quorvane-profile-"));
        const context = await launchProfile(profile);
        try {
            const counted = countBytes(context);
            const program = await Program.openIn(context, site.url);
            figures.first.push(program.main.time);
            figures.firstProgram.push(program.main.at);
            // The first visit is over once the offline worker keeps its copies.
            await program.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
            await program.page.evaluate(() => navigator.serviceWorker.ready);
            await Promise.all(counted.pending);
            figures.bytes.push(counted.bytes);
            await program.visit(site.url);
            figures.later.push(program.main.time);
            figures.laterProgram.push(program.main.at);
            const cards = await openCards(program);
            figures.firstCard.push(cards.onPage[0]);
            figures.card.push(...cards.onPage.slice(1));
            figures.cardProgram.push(...cards.inProgram.slice(1));
        } finally {
            await context.close();
            await fs.rm(profile, { recursive: true, force: true });
        }
        console.error(`round ${round + 1} of ${kRounds} done`);
    }
} finally {
    await site.remove();
}

const ms = (values) => `${Math.round(median(values))} ms`;
const rows = [
    ["bytes over the network, first visit", `${(median(figures.bytes) / 1e6).toFixed(2)} MB`, "≤ 8 MB", median(figures.bytes) <= 8e6],
    ["navigation → main window painted, first visit", `${ms(figures.first)} (program ${ms(figures.firstProgram)})`, "≤ 1.5 s",
     median(figures.first) <= 1500],
    ["navigation → main window painted, later visit", `${ms(figures.later)} (program ${ms(figures.laterProgram)})`, "≤ 1 s",
     median(figures.later) <= 1000],
    ["click on Fe → its card painted", `${median(figures.card).toFixed(1)} ms (program ${median(figures.cardProgram).toFixed(1)} ms)`,
     "≤ 16.7 ms", median(figures.card) <= 16.7],
    ["the first click after the start", `${median(figures.firstCard).toFixed(1)} ms`, "", null],
];
console.log("| what a pupil waits for | the site | goal | met |");
console.log("|---|---|---|---|");
for (const [what, figure, goal, met] of rows)
    console.log(`| ${what} | ${figure} | ${goal} | ${met === null ? "" : met ? "yes" : "no"} |`);
console.log();
console.log(`Median of ${kRounds} rounds, each a fresh profile: a first visit, a second visit and ${kCardOpens} clicks;`
            + ` ${new Date().toISOString().slice(0, 10)}, ${os.availableParallelism()} cores.`);
