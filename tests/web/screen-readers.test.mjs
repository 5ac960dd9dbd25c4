// What a screen reader finds in the page, read from Chromium's accessibility tree, which it hands
// to ChromeVox, VoiceOver and NVDA alike: the element buttons by their symbols with their Japanese
// names and numbers, the mode buttons with their groups, the card's boxes by their headings with
// their texts, and the quiz question after スタート, never its answer. What data.csv says is read
// as text, never run as markup.
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import { test } from "node:test";
import { csvRecords, kFe, kMain, kQuiz, Program, siteInBrowser } from "./support.mjs";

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

// The text boxes that a screen reader finds, as "name|value".
async function textBoxes(program) {
    const cdp = await program.context.newCDPSession(program.page);
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    await cdp.detach();
    return nodes.filter((node) => !node.ignored && node.role?.value === "textbox")
        .map((node) => `${node.name?.value ?? ""}|${node.value?.value ?? ""}`);
}

async function expectTextBox(program, pattern) {
    let boxes = [];
    for (const deadline = Date.now() + 10000; Date.now() < deadline;) {
        boxes = await textBoxes(program);
        if (boxes.some((box) => pattern.test(box)))
            return;
        await program.nextFrame();
    }
    assert.fail(`no text box matches ${pattern}: ${boxes.join(", ")}`);
}

// Opens Fe's card and moves the focus with Tab, box after box, as a pupil listening to it does:
// the 戻る button first, then the boxes in field order.
async function tabThroughFeCard(program, boxes) {
    await program.opens("setsumei", () => program.click(program.main, kMain.fe));
    for (let k = 0; k < boxes; ++k)
        await program.page.keyboard.press("Tab");
}

test("the card's boxes are read by their headings with their texts as the focus reaches them", async (t) => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    const rows = [
        [1, /^原子番号：?\|26$/, "the atomic number"],
        [2, /^原子の記号：?\|Fe$/, "the symbol"],
        [3, /^日本語名：?\|鉄$/, "the Japanese name"],
    ];
    await tabThroughFeCard(program, 0);
    for (const [tabs, pattern, what] of rows) {
        await program.page.keyboard.press("Tab");
        await t.test(`${what}, after ${tabs} Tab`, () => expectTextBox(program, pattern));
    }
    await program.close();
});

test("markup in data.csv is read out as text and never runs in the page", async () => {
    const kEnglishName = 4;  // the fifth item of a record: the card's 英語名
    const markup = "<img src=x onerror=window.quorvaneRan=1>";
    const bytes = await fs.readFile(fixture.site.file("data.csv"));
    const item = csvRecords(bytes)[kFe][kEnglishName];
    await fs.writeFile(fixture.site.file("data.csv"),
                       Buffer.concat([bytes.subarray(0, item.start), Buffer.from(markup), bytes.subarray(item.end)]));
    try {
        const program = await Program.open(fixture.browser, fixture.site.url);
        await tabThroughFeCard(program, 5);
        await expectTextBox(program, /^英語名：?\|<img src=x onerror=window\.quorvaneRan=1>$/);
        assert.equal(await program.page.evaluate(() => window.quorvaneRan), undefined, "the markup ran");
        await program.close();
    } finally {
        await fs.writeFile(fixture.site.file("data.csv"), bytes);
    }
});
