// The page shows the main window as the desktop does: every button of the periodic board and
// every mode button has the same edges, to a pixel or two, in a picture of each.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs/promises";
import path from "node:path";
import { test } from "node:test";
import { kArtefacts, kClientSize, kTop, Program, px, readPicture, savePagePicture, savePicture, siteInBrowser } from "./support.mjs";

// The desktop build's program: QUORVANE_BIN, else the one scripts/build.sh builds.
const kDesktop = process.env.QUORVANE_BIN || path.join(kTop, "build/bin/quorvane");
const kAgreeWithinPx = 2;

// The buttons of the main window, [x, y, width, height] in twips: the periodic board's cells
// (periods 1 to 3 have groups 1, 2 and 13 to 18 only, period 1 only 1 and 18) and the six mode buttons.
const kButtons = [];
for (let period = 1; period <= 7; ++period)
    for (let group = 1; group <= 18; ++group)
        if (period > 3 || group <= 2 && (period > 1 || group === 1) || group >= 13 && (period > 1 || group === 18))
            kButtons.push({ name: `period ${period}, group ${group}`, rect: [600 * group, 600 + 840 * (period - 1), 615, 615] });
[1080, 2400, 4920, 6240, 8760, 10080].forEach((x, i) =>
    kButtons.push({ name: `mode button ${i + 1}`, rect: [x, 6600, 1335, 375] }));

// A pixel of a button's face: light and grey. The window's background, the buttons' borders and
// every text are not.
function face(png, x, y) {
    const i = (y * png.width + x) * 4;
    const [r, g, b] = png.data.subarray(i, i + 3);
    return Math.min(r, g, b) >= 0xd0 && Math.max(r, g, b) - Math.min(r, g, b) <= 10;
}

// The edges of the button laid out at `rect`, found in a picture of the main window whose client
// area starts at `top`: from a point of the face near the top, left, right and up to the first
// pixel that is no longer face, and down from near the bottom.
function findButton(png, top, [x, y, w, h]) {
    const cx = px(x) + Math.floor(px(w) / 2), nearTop = top + px(y) + 3, nearBottom = top + px(y) + px(h) - 4;
    if (!face(png, cx, nearTop) || !face(png, cx, nearBottom))
        return null;
    const walk = (x, y, dx, dy) => {
        while (x >= 0 && y >= 0 && x < png.width && y < png.height && face(png, x, y))
            x += dx, y += dy;
        return dx ? x : y;
    };
    return { left: walk(cx, nearTop, -1, 0), right: walk(cx, nearTop, 1, 0), top: walk(cx, nearTop, 0, -1) - top,
             bottom: walk(cx, nearBottom, 0, 1) - top };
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

    const differences = [];
    if (Math.abs(desktop.width - page.width) > kAgreeWithinPx || Math.abs(desktop.height - page.height) > kAgreeWithinPx)
        differences.push(`the main window: ${page.width} × ${page.height} px in the page, ${desktop.width} × ${desktop.height} on the desktop`);
    const clientH = px(kClientSize.tavrelmain[1]);
    for (const { name, rect } of kButtons) {
        const onDesktop = findButton(desktop, desktop.height - clientH, rect);
        const inPage = findButton(page, page.height - clientH, rect);
        assert.ok(onDesktop, `no ${name} on the desktop's picture`);
        assert.ok(inPage, `no ${name} on the page's picture`);
        // The picture of the desktop is the reference: its buttons lie where their layout says.
        const [x, y, w, h] = rect.map(px);
        assert.ok(Math.abs(onDesktop.left - x) <= 1 && Math.abs(onDesktop.top - y) <= 1
                  && Math.abs(onDesktop.right - (x + w - 1)) <= 1 && Math.abs(onDesktop.bottom - (y + h - 1)) <= 1,
                  `${name} found at ${JSON.stringify(onDesktop)} on the desktop, laid out at ${[x, y, w, h]}`);
        for (const edge of ["left", "top", "right", "bottom"])
            if (Math.abs(onDesktop[edge] - inPage[edge]) > kAgreeWithinPx)
                differences.push(`${name}: ${edge} edge at ${inPage[edge]} in the page, ${onDesktop[edge]} on the desktop`);
    }
    assert.deepEqual(differences, []);
});
