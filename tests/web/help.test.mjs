// The help in the page: the menu opens the help file, and a topic of its contents opens its page.
import assert from "node:assert/strict";
import { test } from "node:test";
import { blankPicture, Program, siteInBrowser } from "./support.mjs";

// Places in pixels that the toolkit chooses, measured from the window's top left: the title
// "ﾍﾙﾌﾟ(&H)" on the main window's menu bar, the first item of a menu, and the second topic of the
// help window's contents, "周期表の画面".
const kHelpTitle = { x: 83, y: 9 };
const kFirstItem = { x: 40, y: 11 };
const kSecondTopic = { x: 73, y: 132 };

const fixture = siteInBrowser();

test("ﾍﾙﾌﾟ → ﾍﾙﾌﾟ opens the help at its first page, and a topic of its contents opens that topic's page", async () => {
    const program = await Program.open(fixture.browser, fixture.site.url);
    const { main, page } = program;
    const menu = await program.opens("help", () => page.mouse.click(main.x + kHelpTitle.x, main.y + kHelpTitle.y));
    const help = await program.opens(["helpWindow", "helpMessage"],
                                     () => page.mouse.click(menu.x + kFirstItem.x, menu.y + kFirstItem.y));
    assert.equal(help.name, "helpWindow", "the help reported a fault instead of opening");
    assert.ok(help.width >= 600 && help.height >= 400, `a help window of ${help.width} × ${help.height} px is too small to read`);
    // The right half of the window shows the page.
    const pageArea = { x: help.x + Math.round(help.width / 2), y: help.y + 80, width: Math.round(help.width / 2) - 40, height: 300 };
    const first = await program.picture(pageArea);
    assert.ok(!blankPicture(first), "the help's first page is blank");
    await page.mouse.click(help.x + kSecondTopic.x, help.y + kSecondTopic.y);
    assert.ok(!blankPicture(await program.pictureChanges(pageArea, first)), "the topic's page is blank");
    // Nor did the topic.
    assert.deepEqual((await program.marks("quorvane-painted")).filter((m) => m.name === "helpMessage"), []);
    await program.close();
});
