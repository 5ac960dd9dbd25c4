// Visits: the first shows how far the program has come and fetches it once; after it, the site
// works without the network or with a server that does not answer, and a data.csv that the
// teacher has edited on the server is read on the next visit.
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import net from "node:net";
import { after, before, test } from "node:test";
import { csvRecords, kCu, kFe, kMain, kViewport, launchBrowser, Program, readCard, samePicture, serveSite } from "./support.mjs";

const kJapaneseName = 2;  // the third item of a record, shown in the card's third box

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test("once its offline worker has taken the page, the site starts and shows a card with the network down", async () => {
    const site = await serveSite();
    try {
        const program = await Program.open(browser, site.url);
        await program.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
        await program.context.setOffline(true);
        await site.stop();
        await program.visit();
        await program.opens("setsumei", () => program.click(program.main, kMain.fe));
        await program.close();
    } finally {
        await site.remove();
    }
});

test("the first visit shows how much of the program has come, in bytes and as a share", async () => {
    const site = await serveSite();
    try {
        const context = await browser.newContext({ viewport: kViewport, locale: "ja-JP" });
        const page = await context.newPage();
        // A school's slow line: the program takes a few seconds to come.
        const cdp = await context.newCDPSession(page);
        await cdp.send("Network.emulateNetworkConditions",
                       { offline: false, latency: 20, downloadThroughput: 1e6, uploadThroughput: 1e6 });
        const readings = [];
        let loading = true;
        const watching = (async () => {
            while (loading) {
                const reading = await page.evaluate(() => ({ share: document.getElementById("loading")?.value,
                                                             text: document.getElementById("loaded")?.textContent }))
                    .catch(() => null);
                if (reading && reading.text && readings.at(-1)?.text !== reading.text)
                    readings.push(reading);
                await new Promise((resolve) => setTimeout(resolve, 50));
            }
        })();
        const program = await Program.openIn(context, site.url);
        loading = false;
        await watching;
        const told = readings.map((r) => r.text).join(" | ");
        const shown = /^(\d+\.\d) MB \/ (\d+\.\d) MB（(\d+)%）$/;
        assert.ok(readings.every((r) => shown.test(r.text)), told);
        assert.ok(readings.some((r) => r.share > 0 && r.share < 1), `no reading on the way: ${told}`);
        const last = shown.exec(readings.at(-1).text);
        assert.equal(last[1], last[2], told);
        assert.equal(last[3], "100", told);
        await program.close();
    } finally {
        await site.remove();
    }
});

test("a first visit, as in a private window, fetches the program once: the offline worker keeps the page's copy", async () => {
    const site = await serveSite();
    try {
        const program = await Program.open(browser, site.url);
        await program.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
        const sentTwice = site.sent.filter((file, k) => site.sent.indexOf(file) !== k);
        assert.deepEqual(sentTwice, [], `sent whole more than once: ${site.sent.join(", ")}`);
        assert.ok(site.sent.includes("/quorvane.wasm"), `sent: ${site.sent.join(", ")}`);
        await program.close();
    } finally {
        await site.remove();
    }
});

test("a server that takes connections and never answers costs one wait per visit, not one per file", async () => {
    const site = await serveSite();
    const silent = net.createServer(() => {});
    try {
        const program = await Program.open(browser, site.url);
        await program.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
        await site.stop();
        await new Promise((resolve) => silent.listen(site.port, "127.0.0.1", resolve));
        await program.visit();
        // The worker waits 4 s for the page itself, then answers every file from its copies at once:
        // a wait for each of the page's seven files would take half a minute.
        assert.ok(program.main.time < 12000, `the main window came ${Math.round(program.main.time)} ms after the visit began`);
        await program.opens("setsumei", () => program.click(program.main, kMain.fe));
        await program.close();
    } finally {
        silent.close();
        await site.remove();
    }
});

test("the teacher's edit of data.csv on the server shows on the next visit", async () => {
    const site = await serveSite();
    try {
        const program = await Program.open(browser, site.url);
        const fe = await readCard(program, kMain.fe);
        const cu = await readCard(program, kMain.cu);
        // Fe's Japanese name becomes Cu's, as the teacher's editor would write it.
        const bytes = await fs.readFile(site.file("data.csv"));
        const records = csvRecords(bytes);
        const name = records[kFe][kJapaneseName], cuName = records[kCu][kJapaneseName];
        await fs.writeFile(site.file("data.csv"),
                           Buffer.concat([bytes.subarray(0, name.start), cuName.bytes, bytes.subarray(name.end)]));
        assert.ok(!samePicture(fe[kJapaneseName], cu[kJapaneseName]));
        await program.visit();
        const edited = await readCard(program, kMain.fe);
        assert.ok(samePicture(edited[kJapaneseName], cu[kJapaneseName]), "Fe's card shows Cu's Japanese name");
        edited.forEach((box, k) => {
            if (k !== kJapaneseName)
                assert.ok(samePicture(box, fe[k]), `box ${k + 1} of Fe's card changed`);
        });
        await program.close();
    } finally {
        await site.remove();
    }
});
