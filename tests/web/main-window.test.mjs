// The main window in the page, its element cards with what data.csv says, and the pupil's other
// ways in: a tap on a touch screen and the keyboard.
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import { test } from "node:test";
import { csvRecords, decodeCp932, kCardBack, kCardBoxes, kClientSize, kCu, kFe, kMain, kViewport, Program, px,
         readCard, samePicture, siteInBrowser } from "./support.mjs";

const fixture = siteInBrowser();

test("the main window is shown at the size of its layout, after the splash, and wholly on the page", async () => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    const main = program.main;
    const [clientW, clientH] = kClientSize.tavrelmain;
    assert.equal(main.width, px(clientW), "client width");
    // The menu bar lies above the client area, within the window's geometry.
    const menuBar = main.height - px(clientH);
    assert.ok(menuBar >= 16 && menuBar <= 32, `a menu bar of ${menuBar} px above the client area`);
    assert.ok(main.x >= 0 && main.y >= 0 && main.x + main.width <= kViewport.width
              && main.y + main.height <= kViewport.height, `the main window at ${JSON.stringify(main)} is off the page`);
    const splash = await program.shown("opening", 0);
    assert.deepEqual([splash.width, splash.height], kClientSize.opening.map(px), "the splash's size");
    assert.ok(splash.time < main.time, "the splash is painted before the main window");
    assert.ok((await program.hidden("opening", 0)).at <= main.at, "the splash has gone when the main window shows");
    assert.deepEqual(program.errors, []);
    await program.close();
});

test("a click on Fe opens its card with the items of its record in data.csv, box for box", async () => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    const fe = await readCard(program, kMain.fe);
    const cu = await readCard(program, kMain.cu);
    const records = csvRecords(await fs.readFile(fixture.site.file("data.csv")));
    // Equal texts draw equal boxes: the boxes of Fe's and Cu's cards differ exactly where their
    // records in the site's data.csv do.
    for (let k = 0; k < kCardBoxes.length; ++k) {
        const feItem = decodeCp932(records[kFe][k].bytes), cuItem = decodeCp932(records[kCu][k].bytes);
        assert.equal(samePicture(fe[k], cu[k]), feItem === cuItem,
                     `box ${k + 1}: Fe's "${feItem}" and Cu's "${cuItem}" should look ${feItem === cuItem ? "alike" : "different"}`);
    }
    await program.close();
});

test("a tap on Fe opens its card, and a tap on 戻る closes it", async () => {
    const program = await Program.open(fixture.browser, fixture.site.url, { hasTouch: true });
    const card = await program.opens("setsumei", () => program.tap(program.main, kMain.fe));
    await program.closes("setsumei", () => program.tap(card, kCardBack));
    await program.close();
});

test("the keyboard: Enter presses the focused button, Esc leaves a card open, access keys open the help", async () => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    // The first element button has the focus when the main window opens: Enter opens H's card.
    await program.opens("setsumei", () => program.page.keyboard.press("Enter"));
    // No button of the card answers Esc. Once the frame after Esc has been drawn, the card
    // would be marked gone if Esc had closed it.
    await program.page.keyboard.press("Escape");
    await program.nextFrame();
    await program.nextFrame();
    const enter = await program.now();
    await program.page.keyboard.press("Enter");  // "戻る" has the focus
    const gone = await program.hidden("setsumei", 0);
    assert.ok(gone.at > enter, "the card closed on Enter, not before");
    // "ﾍﾙﾌﾟ(&H)" and its item "ﾍﾙﾌﾟ(&H)".
    await program.opens("help", () => program.page.keyboard.press("Alt+h"));
    await program.opens("helpWindow", () => program.page.keyboard.press("h"));
    await program.close();
});
