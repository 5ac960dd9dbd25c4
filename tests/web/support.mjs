// What the site's tests and its timing share: the site served from a copy of its own, the system's
// headless Chromium, the program's windows and their controls as the page marks them, and
// pictures of parts of the page.
import { chromium } from "playwright-core";
import { PNG } from "pngjs";
import { after, before } from "node:test";
import { spawn } from "node:child_process";
import fs from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const kTop = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
// The built site: QUORVANE_SITE, else the folder scripts/build-web.sh builds.
export const kSite = process.env.QUORVANE_SITE || path.join(kTop, "build-web/site");
// Where the tests leave their pictures.
export const kArtefacts = path.join(kTop, "build-web/test-artefacts");
const kBrowserArgs = ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                      "--no-first-run"];
// A pupil's browser runs where file names may be Japanese; under the C locale of a bare system
// Chromium would name every download "download".
const kBrowserEnv = { ...process.env, LC_ALL: "C.UTF-8" };
// A page as large as a school laptop's browser shows, in the language of a pupil's browser.
export const kViewport = { width: 1280, height: 800 };
const kLocale = "ja-JP";
export const kWindowWithinMs = 30000;

// Layouts are in twips; the program turns them into pixels as this does.
export function px(twips) {
    return Math.floor((twips + 7) / 15);
}

// Client areas in twips, by object name, as the windows' tables give them, for the tests of the
// sizes that the page shows the windows at: the main window's lies below its menu bar, and every
// other window's is the whole window.
export const kClientSize = {
    opening: [3735, 1455],
    tavrelmain: [11610, 7515],
};

// Atomic numbers, which are also the indices of their records in data.csv (see csvRecords).
export const kFe = 26, kCu = 29;

// Controls by their keys in their windows' tables: the object name, and "(index)" after it for a
// member of an array. The element buttons of the main window and of the full-table practice
// boards are numbered by atomic number up to Ba.
export const kMain = {
    fe: "Command26",
    cu: "Command29",
    practiceSymbolToName: "Command76",  // "記号→名称" under "暗記練習"
    quizSymbolToName: "Command89",      // "記号→名称" under "暗記問題"
};
// The card's 21 boxes, numbered in the order of data.csv's fields, and its "戻る".
export const kCardBoxes = Array.from({ length: 21 }, (_, k) => `Text${k + 1}`);
export const kCardBack = "Command1";
export const kBoardFe = "Command26";
// A quiz window's スタート, and its answer button n (1 … 17).
export const kQuiz = {
    start: "start",
    answer: (n) => `Command${n}`,
};
// The popups that tell a right and a wrong answer.
export const kAnswerPopups = { right: "atari2", wrong: "hazure2" };

// Serves a copy of the site, which a test may change, as serve-web.py serves the real one.
export async function serveSite() {
    try {
        await fs.access(path.join(kSite, "quorvane.wasm"));
    } catch {
        throw new Error(`no site in ${kSite}: run scripts/build-web.sh`);
    }
    const folder = await fs.mkdtemp(path.join(os.tmpdir(), "quorvane-site-"));
    await fs.cp(kSite, folder, { recursive: true });
    // What the server says on its error stream is kept for a failure to start: once serving, it
    // only tells of connections that the browser dropped.
    const server = spawn("python3", [path.join(kTop, "scripts/serve-web.py"), folder, "0"],
                         { env: { ...process.env, QUORVANE_SERVE_LOG: "sent" } });
    // Every file sent whole, by its path, in order.
    const sent = [];
    let complaints = "";
    server.stderr.on("data", (bytes) => { complaints += bytes; });
    const port = await new Promise((resolve, reject) => {
        let said = "";
        server.stdout.on("data", (bytes) => {
            const lines = (said + bytes).split("\n");
            said = lines.pop();
            for (const line of lines) {
                const serving = / at http:\/\/127\.0\.0\.1:(\d+)\//.exec(line);
                if (serving)
                    resolve(Number(serving[1]));
                else if (line.startsWith("sent "))
                    sent.push(line.slice(5));
            }
        });
        server.on("exit", (code) => reject(new Error(`serve-web.py ended (${code}) before serving: ${complaints}`)));
    });
    let running = true;
    server.on("exit", () => { running = false; });
    return {
        url: `http://127.0.0.1:${port}/`,
        port,
        folder,
        sent,
        file: (name) => path.join(folder, name),
        async stop() {
            if (running) {
                const ended = new Promise((resolve) => server.once("exit", resolve));
                server.kill();
                await ended;
            }
        },
        async remove() {
            await this.stop();
            await fs.rm(folder, { recursive: true, force: true });
        },
    };
}

// `args`: more of Chromium's switches, as a school's device policy sets them.
export function launchBrowser({ args = [] } = {}) {
    return chromium.launch({ executablePath: "/usr/bin/chromium", args: [...kBrowserArgs, ...args], env: kBrowserEnv });
}

// The browser with a profile of its own in `folder`, kept on disk between visits as a pupil's is.
// Serves a copy of the site and starts a browser before a file's tests, and ends both after them.
export function siteInBrowser() {
    const fixture = {};
    before(async () => {
        fixture.site = await serveSite();
        fixture.browser = await launchBrowser();
    });
    after(async () => {
        await fixture.browser?.close();
        await fixture.site?.remove();
    });
    return fixture;
}

export function launchProfile(folder) {
    return chromium.launchPersistentContext(folder, { executablePath: "/usr/bin/chromium", args: kBrowserArgs,
                                                      env: kBrowserEnv, viewport: kViewport, locale: kLocale });
}

// Records, before the page's own scripts run, every sound the page starts (the audio element's
// wave file name, when, and whether the browser let it play) and every press of the pointer, as
// the page's clock has them.
function recordInPage() {
    window.quorvaneTest = { plays: [], presses: [] };
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function () {
        const record = { name: this.dataset.name, time: performance.now(), outcome: "pending" };
        window.quorvaneTest.plays.push(record);
        const started = play.call(this);
        started.then(() => { record.outcome = "playing"; }, (error) => { record.outcome = `refused: ${error.name}`; });
        return started;
    };
    window.addEventListener("pointerdown", (event) => window.quorvaneTest.presses.push(event.timeStamp), { capture: true });
}

// One window of the program as the page marked it: where it lies on the page, the scale it is
// shown at where the page is smaller than the program's windows, and where each control of its
// table lies on the page, by key.
export class ProgramWindow {
    // `at` is the page's time when the program painted the window, `time` when the page showed it.
    constructor(mark) {
        Object.assign(this, mark.detail);
        this.time = mark.startTime;
    }

    rectOf(key) {
        const place = this.controls?.[key];
        if (!place)
            throw new Error(`the page marks no control ${key} on the window "${this.name}"`);
        const [x, y, width, height] = place;
        return { x, y, width, height };
    }

    centreOf(key) {
        const { x, y, width, height } = this.rectOf(key);
        return { x: x + width / 2, y: y + height / 2 };
    }

    // A control's place on the page, for a picture of it: whole pixels, within the control.
    clip(key) {
        const { x, y, width, height } = this.rectOf(key);
        const left = Math.ceil(x), top = Math.ceil(y);
        return { x: left, y: top, width: Math.floor(x + width) - left, height: Math.floor(y + height) - top };
    }
}

// The program running in a page of its own. What it does goes through a few primitives (evaluate,
// waitFor, load, clickAt, picture), which the drivers of other browsers replace (engines.mjs);
// `page` is Playwright's, for the tests that use more of Chromium.
export class Program {
    // A fresh profile each time: nothing cached, no offline worker.
    static async open(browser, url, { hasTouch = false } = {}) {
        return Program.openIn(await browser.newContext({ viewport: kViewport, locale: kLocale, hasTouch }), url);
    }

    static async openIn(context, url) {
        await context.addInitScript(recordInPage);
        const page = context.pages()[0] ?? await context.newPage();
        const program = new Program(context, page);
        page.on("pageerror", (error) => program.errors.push(error));
        await program.visit(url);
        return program;
    }

    constructor(context, page) {
        this.context = context;
        this.page = page;
        this.errors = [];
    }

    // Runs `fn(arg)` in the page and gives what it returns (once settled), as JSON.
    evaluate(fn, arg) {
        return this.page.evaluate(fn, arg);
    }

    // Waits until `fn(arg)`, run in the page, returns something, and gives that.
    async waitFor(fn, arg, timeout = kWindowWithinMs) {
        const handle = await this.page.waitForFunction(fn, arg, { timeout });
        return handle.jsonValue();
    }

    // Goes to `url`, or reloads the page.
    async load(url) {
        if (url)
            await this.page.goto(url);
        else
            await this.page.reload();
    }

    clickAt(x, y) {
        return this.page.mouse.click(x, y);
    }

    // Goes to the site (or reloads it) and waits for the main window.
    async visit(url) {
        await this.load(url);
        this.main = await this.shown("tavrelmain", 0);
        return this.main;
    }

    close() {
        return this.context.close();
    }

    now() {
        return this.evaluate(() => performance.now());
    }

    // The first mark of a window of this name (or of one of these names) after the page's time
    // `after`: "quorvane-painted" once shown, "quorvane-hidden" once gone.
    waitForMark(kind, names, after) {
        return this.waitFor(([kind, names, after]) => {
            const mark = performance.getEntriesByName(kind).find((m) => names.includes(m.detail.name) && m.startTime > after);
            return mark && { detail: mark.detail, startTime: mark.startTime };
        }, [kind, [names].flat(), after]);
    }

    async shown(names, after) {
        return new ProgramWindow(await this.waitForMark("quorvane-painted", names, after));
    }

    // When the window went: `at` in the program, `time` from the page once drawn without it.
    async hidden(name, after) {
        const mark = await this.waitForMark("quorvane-hidden", name, after);
        return { at: mark.detail.at, time: mark.startTime };
    }

    // Does something and waits for the window it shows, or for the first of several.
    async opens(names, action) {
        const before = await this.now();
        await action();
        return this.shown(names, before);
    }

    // Does something and waits until the window has gone (see hidden()).
    async closes(name, action) {
        const before = await this.now();
        await action();
        return this.hidden(name, before);
    }

    // Every mark of this kind ("quorvane-painted" or "quorvane-hidden") so far.
    marks(kind) {
        return this.evaluate((kind) => performance.getEntriesByName(kind).map((m) => ({ name: m.detail.name, time: m.startTime })), kind);
    }

    // Clicks the middle of a window's control, named by its key.
    click(window, key) {
        const { x, y } = window.centreOf(key);
        return this.clickAt(x, y);
    }

    tap(window, key) {
        const { x, y } = window.centreOf(key);
        return this.page.touchscreen.tap(x, y);
    }

    // A picture of part of the page (or of the whole page), decoded.
    async picture(clip) {
        return PNG.sync.read(Buffer.from(await this.page.screenshot({ clip })));
    }

    // Waits until the picture of a part of the page is no longer `before` (or, with `same`, is
    // `before` again): the page draws the program in frames of its own.
    async pictureChanges(clip, before, { same = false, timeout = 5000 } = {}) {
        const deadline = Date.now() + timeout;
        for (;;) {
            const now = await this.picture(clip);
            if (samePicture(now, before) === same)
                return now;
            if (Date.now() > deadline)
                throw new Error(`the page at ${JSON.stringify(clip)} did not ${same ? "return" : "change"} within ${timeout} ms`);
            await this.nextFrame();
        }
    }

    nextFrame() {
        return this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
    }

    recorded() {
        return this.evaluate(() => window.quorvaneTest);
    }

    // The page's time of the first press of the pointer after its time `after`.
    async pressedAfter(after) {
        return (await this.recorded()).presses.find((time) => time > after);
    }
}

// Clicks a practice board's card and waits for its new picture, or with `expected` until it shows
// that picture again. The first click also gives the card the focus and the pointer: pictures
// from then on are compared with each other.
export async function turnCard(program, board, card, before, expected) {
    const clip = board.clip(card);
    await program.click(board, card);
    await program.nextFrame();
    return expected ? program.pictureChanges(clip, expected, { same: true }) : program.pictureChanges(clip, before);
}

// Clicks answer n of a quiz window and follows the popup that tells it until it has gone; `before`
// is the page's time just before the click.
export async function answerQuiz(program, quiz, n) {
    const before = await program.now();
    await program.click(quiz, kQuiz.answer(n));
    const popup = await program.shown(Object.values(kAnswerPopups), before);
    const gone = await program.hidden(popup.name, before);
    return { popup, gone, before };
}

// Pictures of the card's boxes, in field order, cut from one picture of the page.
export async function cardBoxes(program, card) {
    const page = await program.picture();
    return kCardBoxes.map((box) => crop(page, card.clip(box)));
}

// Opens the card of the element whose button on the main window is `button`, takes its boxes and
// closes it. A message box (with no name of its own) says data.csv could not be read.
export async function readCard(program, button) {
    const card = await program.opens(["setsumei", ""], () => program.click(program.main, button));
    if (card.name !== "setsumei")
        throw new Error("a message box instead of the element's card: data.csv could not be read");
    const boxes = await cardBoxes(program, card);
    await program.closes("setsumei", () => program.click(card, kCardBack));
    return boxes;
}

// The part `clip` of a picture.
export function crop(png, { x, y, width, height }) {
    const part = new PNG({ width, height });
    PNG.bitblt(png, part, x, y, width, height, 0, 0);
    return part;
}

export function samePicture(a, b) {
    return a.width === b.width && a.height === b.height && a.data.equals(b.data);
}

// Whether every pixel of a picture has the same colour.
export function blankPicture(png) {
    const first = png.data.readUInt32LE(0);
    for (let i = 4; i < png.data.length; i += 4)
        if (png.data.readUInt32LE(i) !== first)
            return false;
    return true;
}

// The whole page, with the pointer away from the program.
export async function savePagePicture(program, file) {
    await program.page.mouse.move(0, 0);
    await program.nextFrame();
    await savePicture(file, await program.picture(undefined));
}

export async function readPicture(file) {
    return PNG.sync.read(await fs.readFile(file));
}

export async function savePicture(file, png) {
    await fs.mkdir(path.dirname(file), { recursive: true });
    await fs.writeFile(file, PNG.sync.write(png));
}

// The records of data.csv, each split into its items as bytes: the heading first, then the
// element with atomic number Z at index Z. Code page 932 never uses the bytes of a comma, a quote or
// a line end inside a character, so the file splits as plain bytes.
export function csvRecords(bytes) {
    const records = [];
    let record = [], start = 0, quoted = false;
    const item = (end) => {
        let raw = bytes.subarray(start, end);
        if (raw[0] === 0x22 && raw[raw.length - 1] === 0x22)
            raw = raw.subarray(1, raw.length - 1);
        record.push({ bytes: raw, start, end });
    };
    for (let i = 0; i < bytes.length; ++i) {
        const b = bytes[i];
        if (b === 0x22) {
            quoted = !quoted;
        } else if (!quoted && b === 0x2c) {
            item(i);
            start = i + 1;
        } else if (!quoted && b === 0x0d && bytes[i + 1] === 0x0a) {
            item(i);
            records.push(record);
            record = [];
            start = ++i + 1;
        }
    }
    if (start < bytes.length) {
        item(bytes.length);
        records.push(record);
    }
    return records;
}

export const decodeCp932 = (bytes) => new TextDecoder("shift_jis").decode(bytes);
