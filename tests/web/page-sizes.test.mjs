// The site on the pages that school devices give it: every window whole on the page, shown smaller
// where the page is smaller than the program's windows, and placed anew when the page turns, zooms
// or is resized. Each page size is what a browser leaves for the page on that device.
import assert from "node:assert/strict";
import { test } from "node:test";
import { kArtefacts, kCardBack, kMain, Program, savePagePicture, siteInBrowser } from "./support.mjs";
import path from "node:path";

const kPages = [
    { device: "iPad, upright", width: 768, height: 1024, zoom: 2, touch: true },
    { device: "iPad, on its side", width: 1024, height: 768, zoom: 2, touch: true },
    { device: "1366×768 laptop, browser at 100 %", width: 1366, height: 655, zoom: 1 },
    { device: "1366×768 laptop, browser at 125 %", width: 1093, height: 524, zoom: 1.25 },
    { device: "1280×800 Chromebook, browser at 100 %", width: 1280, height: 687, zoom: 1 },
    { device: "1280×800 Chromebook, browser at 125 %", width: 1024, height: 507, zoom: 1.25 },
    { device: "1920×1080 laptop at 150 %", width: 1280, height: 603, zoom: 1.5 },
];
// Below this the texts of the smallest controls are no longer easy to read.
const kLegibleScale = 0.8;

const fixture = siteInBrowser();

// Where the windows' frames lie on the page, title bars and borders included.
function frames(program) {
    return program.page.evaluate(() => [...document.getElementById("qt-shadow-container").shadowRoot
        .querySelectorAll(".qt-window")].filter((frame) => frame.checkVisibility())
        .map((frame) => frame.getBoundingClientRect().toJSON()));
}

async function assertWhole(program, when) {
    const { width, height } = program.page.viewportSize();
    for (const frame of await frames(program))
        assert.ok(frame.left >= 0 && frame.top >= 0 && frame.right <= width + 0.5 && frame.bottom <= height + 0.5,
                  `${when}: a window at ${JSON.stringify(frame)} runs off the ${width}×${height} page`);
}

// Where the page puts the button that screen readers find for a control of this name: a reader
// that follows a finger, as an iPad's does, finds it there.
async function screenReaderPlace(program, name) {
    const found = await program.page.waitForFunction((name) => {
        const root = document.getElementById("qt-shadow-container").shadowRoot;
        const button = [...root.querySelectorAll(".qt-window-a11y-container button")].find((b) => b.textContent === name);
        return button?.getBoundingClientRect().toJSON();
    }, name);
    return found.jsonValue();
}

async function openRecordWindow(program) {
    await program.opens("faileme", () => program.page.keyboard.press("Alt+f"));
    return program.opens("kiroku", () => program.page.keyboard.press("r"));
}

for (const page of kPages) {
    test(`${page.device}: every window is whole on a ${page.width}×${page.height} page and answers where it is shown`, async () => {
        const context = await fixture.browser.newContext({ viewport: { width: page.width, height: page.height },
                                                            deviceScaleFactor: page.zoom, hasTouch: page.touch,
                                                            isMobile: page.touch, locale: "ja-JP" });
        const program = await Program.openIn(context, fixture.site.url);
        const press = (window, control) => (page.touch ? program.tap(window, control) : program.click(window, control));
        assert.ok(program.main.scale >= kLegibleScale, `the main window shown at ${program.main.scale}`);
        await assertWhole(program, "the main window");
        const name = page.device.replace(/[^A-Za-z0-9]+/g, "-");
        await savePagePicture(program, path.join(kArtefacts, `page-${name}.png`));
        // A press where the page shows Fe opens Fe's card: the program takes the page's places
        // at the scale it shows, and a screen reader finds Fe there too.
        const fe = program.main.centreOf(kMain.fe);
        const heard = await screenReaderPlace(program, "Fe");
        assert.ok(heard && Math.abs(heard.x + heard.width / 2 - fe.x) < 2 && Math.abs(heard.y + heard.height / 2 - fe.y) < 2,
                  `a screen reader finds Fe at ${JSON.stringify(heard)}, the page shows it at ${JSON.stringify(fe)}`);
        const card = await program.opens("setsumei", () => press(program.main, kMain.fe));
        await assertWhole(program, "the element card");
        await program.closes("setsumei", () => press(card, kCardBack));
        const record = await openRecordWindow(program);
        assert.ok(record.scale >= kLegibleScale, `the record window shown at ${record.scale}`);
        await assertWhole(program, "the record window");
        await program.closes("kiroku", () => program.page.keyboard.press("Escape"));
        assert.deepEqual(program.errors, []);
        await program.close();
    });
}

test("turned from its side to upright and back, the windows are shown anew, whole, and answer", async () => {
    const [upright, side] = kPages;
    const context = await fixture.browser.newContext({ viewport: { width: side.width, height: side.height },
                                                        deviceScaleFactor: side.zoom, hasTouch: true, isMobile: true,
                                                        locale: "ja-JP" });
    const program = await Program.openIn(context, fixture.site.url);
    let card = await program.opens("setsumei", () => program.tap(program.main, kMain.fe));
    let main = program.main;
    for (const turned of [upright, side]) {
        // Both windows are shown again at their new places and scale.
        const before = await program.now();
        await program.page.setViewportSize({ width: turned.width, height: turned.height });
        [card, main] = await Promise.all([program.shown("setsumei", before), program.shown("tavrelmain", before)]);
        assert.equal(card.scale < 1, turned === upright, `the card shown at ${card.scale} on ${turned.device}`);
        await assertWhole(program, `turned to ${turned.width}×${turned.height}`);
    }
    await program.closes("setsumei", () => program.tap(card, kCardBack));
    await program.opens("setsumei", () => program.tap(main, kMain.fe));
    assert.deepEqual(program.errors, []);
    await program.close();
});
