// The site's main paths in Firefox ESR and in WebKitGTK, as the other files follow them in
// Chromium: the program starts, Fe's card opens, a practice card turns over, the quiz tells an
// answer, and once seen the site starts again from its offline worker with the server gone.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { kEngines } from "./engines.mjs";
import { answerQuiz, blankPicture, cardBoxes, crop, kBoardFe, kCardBack, kClientSize, kMain, kQuiz, kViewport, px,
         serveSite, turnCard } from "./support.mjs";

// Where a window lies on the page, its frame and all.
const placeOf = ({ x, y, width, height }) => ({ x, y, width, height });

// Each path, run on a program that has just started in the engine, on the shared site or, with
// `ownSite`, on a site of its own that it may stop.
const kPaths = [
    {
        key: "start",
        name: "the program starts: its main window is painted at its size, wholly on the page",
        async run(program) {
            const main = program.main;
            assert.equal(main.width, px(kClientSize.tavrelmain[0]), "client width");
            assert.ok(main.x >= 0 && main.y >= 0 && main.x + main.width <= kViewport.width
                      && main.y + main.height <= kViewport.height, `the main window at ${JSON.stringify(main)} is off the page`);
            assert.ok(!blankPicture(await program.picture(program.main.clip(kMain.fe))), "Fe's cell is blank");
        },
    },
    {
        key: "card",
        name: "a click on Fe opens its card, drawn over the main window, and 戻る closes it",
        async run(program) {
            const page = await program.picture();
            const card = await program.opens("setsumei", () => program.click(program.main, kMain.fe));
            await program.pictureChanges(placeOf(card), crop(page, placeOf(card)));
            const boxes = await cardBoxes(program, card);
            assert.ok(boxes.some((box) => !blankPicture(box)), "every box of the card is blank");
            await program.closes("setsumei", () => program.click(card, kCardBack));
        },
    },
    {
        key: "board",
        name: "the practice board 記号→名称 opens and a click turns Fe's card over",
        async run(program) {
            const board = await program.opens("tavrel1", () => program.click(program.main, kMain.practiceSymbolToName));
            await turnCard(program, board, kBoardFe, await program.picture(board.clip(kBoardFe)));
        },
    },
    {
        key: "quiz",
        name: "the quiz 記号→名称 starts, and an answer is told by its popup until it goes",
        async run(program) {
            const quiz = await program.opens("mondai3", () => program.click(program.main, kMain.quizSymbolToName));
            await program.click(quiz, kQuiz.start);
            const { popup, gone } = await answerQuiz(program, quiz, 1);
            assert.ok(popup.time < gone.time, "the popup went before it was shown");
        },
    },
    {
        key: "offline",
        name: "once its offline worker has taken the page, the site starts and opens a card with the server stopped",
        ownSite: true,
        async run(program, site) {
            await program.waitFor(() => Boolean(navigator.serviceWorker?.controller));
            await site.stop();
            await program.visit();
            await program.opens("setsumei", () => program.click(program.main, kMain.fe));
        },
    },
];

for (const engine of kEngines) {
    describe(engine.name, { skip: engine.missing() ?? false }, () => {
        let browser, site;
        before(async () => {
            site = await serveSite();
            browser = await engine.launch();
        });
        after(async () => {
            await browser?.close();
            await site?.remove();
        });
        for (const path of kPaths) {
            test(path.name, { skip: engine.cannot[path.key] ?? false }, async () => {
                const served = path.ownSite ? await serveSite() : site;
                try {
                    const program = await browser.open(served.url);
                    try {
                        await path.run(program, served);
                        if (program.errors)
                            assert.deepEqual(program.errors, [], "errors in the page");
                    } finally {
                        await program.close();
                    }
                } finally {
                    if (path.ownSite)
                        await served.remove();
                }
            });
        }
    });
}
