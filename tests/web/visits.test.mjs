// Visits after the first: the site works without the network once it has been seen, and a
// data.csv that the teacher has edited on the server is read on the next visit.
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import { after, before, test } from "node:test";
import { csvRecords, kCu, kFe, kMain, launchBrowser, Program, readCard, samePicture, serveSite } from "./support.mjs";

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
