// What a screen reader finds in the page, read from Chromium's accessibility tree, which it hands
// to ChromeVox, VoiceOver and NVDA alike: the element buttons by their symbols with their Japanese
// names and numbers, the mode buttons with their groups, the card's texts, and the quiz question
// after スタート, never its answer.
import assert from "node:assert/strict";
import { test } from "node:test";
import { kMain, kQuiz, Program, siteInBrowser } from "./support.mjs";

const fixture = siteInBrowser();

// What a screen reader can read: each node that the tree does not leave out, as "role|name|description".
async function readable(program) {
    const cdp = await program.context.newCDPSession(program.page);
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    await cdp.detach();
    return nodes.filter((node) => !node.ignored)
        .map((node) => [node.role?.value, node.name?.value ?? "", node.description?.value ?? ""].join("|"));
}

// Waits until a node matching the pattern is in the tree: the page follows the program's windows
// a frame or two behind.
async function expectReadable(program, pattern, what) {
    let lines = [];
    for (const deadline = Date.now() + 10000; Date.now() < deadline;) {
        lines = await readable(program);
        if (lines.some((line) => pattern.test(line)))
            return lines;
        await program.nextFrame();
    }
    assert.fail(`${what}: nothing readable matches ${pattern}`);
}

test("the main window's buttons are read by their symbols, names, numbers and groups", async (t) => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    const rows = [
        [/^button\|Fe\|鉄、原子番号 26$/, "Fe with its name and number"],
        [/^button\|H\|水素、原子番号 1$/, "H with its name and number"],
        [/^button\|ランタノイド\|原子番号 57～71$/, "the lanthanoid cell with its range"],
        [/^button\|記号→名称\|暗記練習$/, "a mode button with its group"],
        [/^button\|名称→記号\|中学生用 暗記問題$/, "a quiz button with its group"],
    ];
    for (const [pattern, what] of rows)
        await t.test(what, () => expectReadable(program, pattern, what));
    await program.close();
});

test("a quiz question is told after スタート, and its answer is not told with it", async () => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    const quiz = await program.opens("mondai3", () => program.click(program.main, kMain.quizSymbolToName));
    await program.click(quiz, kQuiz.start);
    const prompt = /この原子の名称は何でしょう？\s*([A-Z][a-z]?)\b/;
    const lines = await expectReadable(program, prompt, "the question after its banner");
    const told = lines.filter((line) => prompt.test(line));
    const symbol = prompt.exec(told[0])[1];
    // The answer: the Japanese name that the main window's button of that symbol is described by.
    const button = lines.find((line) => line.startsWith(`button|${symbol}|`));
    assert.ok(button, `the main window's button of ${symbol}`);
    const name = button.split("|")[2].split("、")[0];
    for (const line of told)
        assert.ok(!line.includes(name), `the question gives its answer ${name} away: ${line}`);
    await program.close();
});
