// The site on the devices that schools manage: a browser whose graphics processor is blocked, and
// a tablet, whose on-screen keyboard must not rise over the table at every tap.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { kAnswerPopups, kCardBack, kMain, kQuiz, launchBrowser, Program, serveSite } from "./support.mjs";

let site;
before(async () => { site = await serveSite(); });
after(async () => { await site?.remove(); });

test("with WebGL blocked the program still starts and opens a card", async () => {
    const browser = await launchBrowser({ args: ["--disable-webgl", "--disable-3d-apis"] });
    try {
        const program = await Program.open(browser, site.url);
        assert.equal(await program.page.evaluate(() => document.createElement("canvas").getContext("webgl")), null,
                     "WebGL is blocked");
        await program.opens("setsumei", () => program.click(program.main, kMain.fe));
        assert.deepEqual(program.errors, []);
        await program.close();
    } finally {
        await browser.close();
    }
});

// What has the browser's focus, and whether it would raise a tablet's keyboard: an element that
// takes typed text, unless it asks for no keyboard.
function focusTakesText(page) {
    return page.evaluate(() => {
        const focused = document.activeElement;
        if (!focused)
            return null;
        const typed = focused.isContentEditable || focused.tagName === "TEXTAREA"
            || (focused.tagName === "INPUT" && !["button", "checkbox", "radio", "range"].includes(focused.type));
        return typed && focused.inputMode !== "none" ? focused.outerHTML.slice(0, 120) : null;
    });
}

test("no tap raises the on-screen keyboard: on the table, a card, a quiz's answers", async () => {
    const browser = await launchBrowser();
    try {
        const program = await Program.open(browser, site.url, { hasTouch: true });
        const card = await program.opens("setsumei", () => program.tap(program.main, kMain.fe));
        assert.equal(await focusTakesText(program.page), null, "after a tap on Fe");
        await program.closes("setsumei", () => program.tap(card, kCardBack));
        assert.equal(await focusTakesText(program.page), null, "after a tap on 戻る");
        const quiz = await program.opens("mondai3", () => program.tap(program.main, kMain.quizSymbolToName));
        await program.tap(quiz, kQuiz.start);
        assert.equal(await focusTakesText(program.page), null, "after a tap on スタート");
        const before = await program.now();
        await program.tap(quiz, kQuiz.answer(1));
        await program.shown(Object.values(kAnswerPopups), before);
        assert.equal(await focusTakesText(program.page), null, "after a tap on an answer");
        await program.close();
    } finally {
        await browser.close();
    }
});
