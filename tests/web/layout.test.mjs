// The page shows the main window as the desktop does: every button of the periodic board and
// every mode button has the same edges, to a pixel or two, in a picture of each, and lies in the
// page's picture where the page marks it.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";
import { kArtefacts, kTop, Program, readPicture, savePagePicture, savePicture, siteInBrowser } from "./support.mjs";

// The desktop build's program: QUORVANE_BIN, else the one scripts/build.sh builds.
const kDesktop = process.env.QUORVANE_BIN || path.join(kTop, "build/bin/quorvane");
const kAgreeWithinPx = 2;
// Each picture has a button where the page marks it, to a pixel.
const kMarkedWithinPx = 1;
// The main window's buttons, Command1 … Command96: the periodic board's 88 elements and two
// series cells, and the six mode buttons.
const kButton = /^Command\d+$/;
const kButtonCount = 96;

// A pixel of a button's face: light and grey. The window's background, the buttons' borders and
// every text are not.
function face(png, x, y) {
    const i = (y * png.width + x) * 4;
    const [r, g, b] = png.data.subarray(i, i + 3);
    return Math.min(r, g, b) >= 0xd0 && Math.max(r, g, b) - Math.min(r, g, b) <= 10;
}

// The edges of the button marked at `rect` in the page's picture of the main window, found in a
// picture of the main window whose rows lie `shift` below the page's: from a point of the face near
// the top, left, right and up to the first pixel that is no longer face, and down from near the
// bottom; in the rows of the page's picture.
function findButton(png, shift, { x, y, width, height }) {
    const cx = x + Math.floor(width / 2), nearTop = shift + y + 3, nearBottom = shift + y + height - 4;
    if (!face(png, cx, nearTop) || !face(png, cx, nearBottom))
        return null;
    const walk = (x, y, dx, dy) => {
        while (x >= 0 && y >= 0 && x < png.width && y < png.height && face(png, x, y))
            x += dx, y += dy;
        return dx ? x : y;
    };
    return { left: walk(cx, nearTop, -1, 0), right: walk(cx, nearTop, 1, 0), top: walk(cx, nearTop, 0, -1) - shift,
             bottom: walk(cx, nearBottom, 0, 1) - shift };
}

// Where edges found lie off the rectangle's outermost pixels, as "EDGE edge at FOUND, MARKED".
function misplaced(found, { x, y, width, height }) {
    const marked = { left: x, top: y, right: x + width - 1, bottom: y + height - 1 };
    return Object.keys(marked).filter((edge) => Math.abs(found[edge] - marked[edge]) > kMarkedWithinPx)
        .map((edge) => `${edge} edge at ${found[edge]}, ${marked[edge]}`);
}

const fixture = siteInBrowser();

test("the page's main window and the desktop's agree on the size and on every button's edges", async (t) => {
    const desktopFile = path.join(kArtefacts, "main-window-desktop.png");
    await fs.mkdir(kArtefacts, { recursive: true });
    const shot = spawnSync("bash", [path.join(kTop, "tests/web/desktop-main-window.sh"), kDesktop, desktopFile],
                           { encoding: "utf8" });
    if (shot.status === 77)
        return t.skip(shot.stdout.trim());
    assert.equal(shot.status, 0, `the desktop's picture: ${shot.stdout}${shot.stderr}`);
    const desktop = await readPicture(desktopFile);

    const program = await Program.open(fixture.browser, fixture.site.url);
    const main = program.main;
    await savePagePicture(program, path.join(kArtefacts, "site.png"));
    const page = await program.picture({ x: main.x, y: main.y, width: main.width, height: main.height });
    await savePicture(path.join(kArtefacts, "main-window-browser.png"), page);
    await program.close();

    // The buttons as the page marks them, in the page's picture of the window.
    const buttons = Object.keys(main.controls).filter((key) => kButton.test(key)).map((key) => {
        const { x, y, width, height } = main.rectOf(key);
        return { key, rect: { x: Math.round(x - main.x), y: Math.round(y - main.y), width: Math.round(width),
                              height: Math.round(height) } };
    });
    assert.equal(buttons.length, kButtonCount, `the page marks ${buttons.map((b) => b.key)}`);
    const differences = [];
    if (Math.abs(desktop.width - page.width) > kAgreeWithinPx || Math.abs(desktop.height - page.height) > kAgreeWithinPx)
        differences.push(`the main window: ${page.width} × ${page.height} px in the page, ${desktop.width} × ${desktop.height} on the desktop`);
    // Both client areas end at the windows' bottom edges, under menu bars that may differ.
    const shift = desktop.height - page.height;
    for (const { key, rect } of buttons) {
        const onDesktop = findButton(desktop, shift, rect);
        const inPage = findButton(page, 0, rect);
        assert.ok(onDesktop, `no ${key} on the desktop's picture where the page marks it`);
        assert.ok(inPage, `no ${key} on the page's picture where the page marks it`);
        // The page's picture has the button where its mark says; the picture of the desktop, the
        // reference, has it there too, and the two agree.
        for (const edge of misplaced(inPage, rect))
            differences.push(`${key}: ${edge} by its mark, in the page`);
        for (const edge of misplaced(onDesktop, rect))
            differences.push(`${key}: ${edge} by the page's mark, on the desktop`);
        for (const edge of ["left", "top", "right", "bottom"])
            if (Math.abs(onDesktop[edge] - inPage[edge]) > kAgreeWithinPx)
                differences.push(`${key}: ${edge} edge at ${inPage[edge]} in the page, ${onDesktop[edge]} on the desktop`);
    }
    assert.deepEqual(differences, []);
});
