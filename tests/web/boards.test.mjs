// The practice boards and the quiz in the page: a card turns over on a click, and every answer
// is told by its popup, with its sound, for as long as the popup's time.
import assert from "node:assert/strict";
import { test } from "node:test";
import { answerQuiz, kAnswerPopups, kBoardFe, kMain, kQuiz, Program, siteInBrowser, turnCard } from "./support.mjs";

// The popups of the quiz "記号→名称": how long each stays, and the sound it plays.
const kPopups = {
    right: { name: kAnswerPopups.right, shownMs: 1200, sound: "atari.wav" },
    wrong: { name: kAnswerPopups.wrong, shownMs: 700, sound: "hazure.wav" },
};
// A popup may close this much later than its time after the press, which makes it; the
// toolkit's coarse timers may end a twentieth early, and the page's timers round.
const kLateByMs = 150;
const kEarlyBy = 0.1;

const fixture = siteInBrowser();

test("on the practice board 記号→名称, Fe turns to its name on a click, back on the next, and so on", async () => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    const board = await program.opens("tavrel1", () => program.click(program.main, kMain.practiceSymbolToName));
    const turn = (before, expected) => turnCard(program, board, kBoardFe, before, expected);
    const name = await turn(await program.picture(board.clip(kBoardFe)));
    const symbol = await turn(name);
    await turn(symbol, name);
    await program.close();
});

// Clicks an answer and follows its popup until it has gone: which popup it was, when it was
// painted and gone, and when the button was pressed, in the page's time.
async function answer(program, quiz, n) {
    const { popup, gone, before } = await answerQuiz(program, quiz, n);
    return { popup, clicked: await program.pressedAfter(before), gone };
}

test("the quiz 記号→名称 tells a wrong and a right answer each by its popup, for its time, with its sound", async (t) => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    const quiz = await program.opens("mondai3", () => program.click(program.main, kMain.quizSymbolToName));
    // The question is drawn at random: the answers are tried in turn until the right one, and a
    // new question is drawn until a wrong answer has been seen too.
    const seen = {};
    for (let n = 1; !(seen.right && seen.wrong);) {
        if (n === 1)
            await program.click(quiz, kQuiz.start);
        const told = await answer(program, quiz, n);
        const kind = told.popup.name === kPopups.right.name ? "right" : "wrong";
        seen[kind] ??= told;
        n = kind === "right" ? 1 : n + 1;
        assert.ok(n <= 17, "no answer of 17 was right");
    }
    const { plays } = await program.recorded();
    for (const [kind, { popup, clicked, gone }] of Object.entries(seen)) {
        const { shownMs, sound } = kPopups[kind];
        const shownFor = gone.at - clicked;
        t.diagnostic(`${kind}: painted ${Math.round(popup.at - clicked)} ms (on the page ${Math.round(popup.time - clicked)} ms)`
                     + ` and closed ${Math.round(shownFor)} ms (on the page ${Math.round(gone.time - clicked)} ms) after the press`);
        assert.ok(shownFor >= shownMs * (1 - kEarlyBy) && shownFor <= shownMs + kLateByMs,
                  `the ${kind} popup closed ${Math.round(shownFor)} ms after the press, not after about ${shownMs} ms`);
        assert.ok(popup.time < gone.time);
        const play = plays.find((p) => p.time > clicked && p.time < gone.at);
        assert.ok(play, `no sound started while the ${kind} popup was up`);
        assert.equal(play.name, sound, `the ${kind} popup's sound`);
        assert.notEqual(play.outcome.slice(0, 7), "refused", `the browser refused the ${kind} popup's sound`);
    }
    await program.close();
});
