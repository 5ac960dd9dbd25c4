// The learning record in the page: answers kept in the browser's storage across visits, shown on
// the record window in their colours, exported and printed as downloads; a damaged or full
// storage told once, with the quiz going on.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs/promises";
import { test } from "node:test";
import path from "node:path";
import { answerQuiz, kAnswerPopups, kArtefacts, kMain, kQuiz, Program, savePagePicture, siteInBrowser } from "./support.mjs";

const kRecordName = "quorvane/record";
const kHeading = "quorvane-record\t1\n";
// The elements the quiz asks, by atomic number, in the quiz's order, which numbers their cells on
// the record window's grid: Text1 … Text17.
const kQuizElements = [1, 6, 7, 8, 11, 12, 16, 17, 19, 20, 26, 28, 29, 30, 47, 80, 82];
const cellOf = (number) => `Text${kQuizElements.indexOf(number) + 1}`;
// The legend's colours as the page shows them.
const kColours = { good: [0x80, 0xff, 0x80], fair: [0xff, 0xff, 0x80], weak: [0xff, 0x80, 0x80], none: [0xff, 0xff, 0xff] };
// The record window's "CSVに書き出す".
const kExport = "Command24";
// The worksheet dialog: the lanthanoids and actinoids, and "PDFに保存".
const kSeriesTable = "OptionTable(2)";
const kSavePdf = "CommandPdf";

const fixture = siteInBrowser();

const stored = (program, name = kRecordName) => program.page.evaluate((name) => localStorage.getItem(name), name);

// Closes the message box that the page shows after `time` with Enter: a click on the box first,
// for a key pressed before the box has taken the focus from its window would be lost.
async function closeMessage(program, time) {
    await program.closes("", async () => {
        const box = await program.shown("", time);
        await program.page.mouse.click(box.x + 5, box.y + 5);
        await program.page.keyboard.press("Enter");
    });
}

// Opens the quiz 記号→名称 and answers one question: the answers in turn until the right one.
// Trouble with the record is met as the quiz window opens and reads the record, and told then by a
// message box, which is waited for and closed.
async function answerOneQuestion(program, { trouble = false } = {}) {
    const quiz = await program.opens("mondai3", () => program.click(program.main, kMain.quizSymbolToName));
    if (trouble)
        await closeMessage(program, quiz.time);
    await program.click(quiz, kQuiz.start);
    for (let n = 1; n <= 17; ++n) {
        const { popup } = await answerQuiz(program, quiz, n);
        if (popup.name === kAnswerPopups.right)
            return { quiz, answered: n };
    }
    throw new Error("no answer of 17 was right");
}

// How many message boxes the page has shown.
async function messagesShown(program) {
    return (await program.marks("quorvane-painted")).filter((m) => m.name === "").length;
}

// The answers in a stored record.
function answersIn(text) {
    assert.ok(text.startsWith(kHeading), `a stored record that begins ${JSON.stringify(text.slice(0, 40))}`);
    return text.slice(kHeading.length).split("\n").filter((line) => line).map((line) => {
        const [when, direction, asked, chosen, right] = line.split("\t");
        return { when: new Date(when), direction, asked: Number(asked), chosen: Number(chosen), right: right === "1" };
    });
}

async function openRecordWindow(program) {
    await program.opens("faileme", () => program.page.keyboard.press("Alt+f"));
    return program.opens("kiroku", () => program.page.keyboard.press("r"));
}

async function colourOfCell(program, record, number) {
    const { x, y } = record.clip(cellOf(number));
    // Inside the cell's border, clear of its symbol and its mark.
    const picture = await program.picture({ x: x + 4, y: y + 4, width: 1, height: 1 });
    return [...picture.data.subarray(0, 3)];
}

// The window reads the record as it opens, and colours its cells once it has: a few seconds at most.
async function colourOfCellOnceRead(program, record, number, expected) {
    let colour = [];
    for (const deadline = Date.now() + 5000; Date.now() < deadline;) {
        colour = await colourOfCell(program, record, number);
        if (colour.every((c, i) => c === expected[i]))
            break;
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return colour;
}

test("answers are kept in the page's storage, outlive a reload and colour the record window", async () => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    const started = Date.now();
    const { answered } = await answerOneQuestion(program);
    const answers = answersIn(await stored(program));
    assert.equal(answers.length, answered);
    const asked = answers[0].asked;
    for (const [i, answer] of answers.entries()) {
        assert.equal(answer.direction, "symbol-name");
        assert.equal(answer.asked, asked);
        assert.equal(answer.right, i === answers.length - 1);
        assert.equal(answer.chosen === asked, answer.right);
        assert.ok(answer.when.getTime() >= started - 1000 && answer.when.getTime() <= Date.now() + 1000, `answered at ${answer.when}`);
    }
    await program.visit();
    const record = await openRecordWindow(program);
    // One right answer among the question's: all of them right, half, or fewer.
    const expected = answered === 1 ? "good" : answered === 2 ? "fair" : "weak";
    assert.deepEqual(await colourOfCellOnceRead(program, record, asked, kColours[expected]), kColours[expected], `the cell of ${asked}`);
    const other = kQuizElements.find((n) => n !== asked);
    assert.deepEqual(await colourOfCell(program, record, other), kColours.none, `the cell of ${other}`);
    await savePagePicture(program, path.join(kArtefacts, "record-window.png"));
    // Nothing was told of trouble, though the page went on well past where it would have been.
    assert.equal(await messagesShown(program), 0);
    assert.deepEqual(program.errors, []);
    await program.close();
});

test("the record exported and a worksheet saved arrive as downloads", async () => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    await program.page.evaluate(([name, text]) => localStorage.setItem(name, text),
                                [kRecordName, `${kHeading}2026-06-01T00:05:07.000Z\tname-symbol\t80\t82\t0\n`]);
    await program.visit();
    const record = await openRecordWindow(program);
    const [csv] = await Promise.all([program.page.waitForEvent("download"), program.click(record, kExport)]);
    assert.equal(csv.suggestedFilename(), "学習の記録.csv");
    const rows = (await fs.readFile(await csv.path(), "utf8")).split("\r\n");
    assert.equal(rows[0], "\ufeff日時,暗記問題,問題,選んだ答え,正解/不正解");
    // What the pupil was shown, a name, and what the pupil chose, a symbol.
    assert.match(rows[1], /^2026\/06\/01 \d\d:05:07,名称→記号,水銀,Pb,不正解$/);
    await program.closes("kiroku", () => program.page.keyboard.press("Escape"));

    await program.opens("faileme", () => program.page.keyboard.press("Alt+f"));
    const sheet = await program.opens("purinto", () => program.page.keyboard.press("p"));
    await program.click(sheet, kSeriesTable);
    const [pdf] = await Promise.all([program.page.waitForEvent("download"), program.click(sheet, kSavePdf)]);
    assert.equal(pdf.suggestedFilename(), "ランタノイドとアクチノイド（記号→名称）.pdf");
    // The sheet, before the page of its answers.
    const [text, key] = execFileSync("pdftotext", ["-layout", await pdf.path(), "-"], { encoding: "utf8" }).split("\f");
    assert.match(key, /ルテチウム/, "the answer key");
    for (const symbol of ["La", "Lu", "Ac", "Lr"])
        assert.match(text, new RegExp(`\\b${symbol}\\b`), `${symbol} on the worksheet`);
    assert.doesNotMatch(text, /ランタン|ルテチウム/, "a name that the pupil is to write");
    await program.hidden("purinto", 0);
    await program.close();
});

test("a damaged record is kept aside under a name of its own and a new one begun with what could be read, told once", async () => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    const whole = "2026-06-01T00:05:07.000Z\tname-symbol\t80\t82\t0\n";
    const damaged = `${kHeading}${whole}2026-06-01T00:05:07.000Z\tname-symbol\t80\t8`;
    await program.page.evaluate(([name, text]) => localStorage.setItem(name, text), [kRecordName, damaged]);
    await program.visit();
    const { answered } = await answerOneQuestion(program, { trouble: true });
    await program.closes("mondai3", () => program.page.keyboard.press("Escape"));
    const kept = await program.page.evaluate(() => Object.keys(localStorage).filter((name) => name.includes("damaged")));
    assert.equal(kept.length, 1, `the damaged record kept aside: ${kept}`);
    assert.match(kept[0], /^quorvane\/record-damaged-\d{8}-\d{6}$/);
    assert.equal(await stored(program, kept[0]), damaged);
    assert.ok((await stored(program)).startsWith(kHeading + whole), "the answer that could be read goes on");
    assert.equal(answersIn(await stored(program)).length, 1 + answered);
    await openRecordWindow(program);
    assert.equal(await messagesShown(program), 1, "the damage was told once");
    await program.close();
});

test("storage that is full is told with one message, and the quiz goes on", async () => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    // Another use of the site's storage takes all of it.
    const filled = await program.page.evaluate(() => {
        let text = "";
        for (let chunk = 1 << 22; chunk >= 1;) {
            try {
                localStorage.setItem("filler", text + "x".repeat(chunk));
                text += "x".repeat(chunk);
            } catch {
                chunk >>= 1;
            }
        }
        return text.length;
    });
    assert.ok(filled > 1000, `the storage held only ${filled} characters`);
    const { quiz } = await answerOneQuestion(program, { trouble: true });
    assert.equal(await stored(program), null);
    // The quiz goes on, and says no more: a second question answered, the record window opened.
    await program.click(quiz, kQuiz.start);
    await answerQuiz(program, quiz, 1);
    await program.closes("mondai3", () => program.page.keyboard.press("Escape"));
    await openRecordWindow(program);
    assert.equal(await messagesShown(program), 1, "the full storage was told once");
    await program.close();
});
