// Photographs the page with the main window for the README: node tests/web/photograph.mjs FILE.png
import { launchBrowser, Program, savePagePicture, serveSite } from "./support.mjs";

const site = await serveSite();
const browser = await launchBrowser();
try {
    await savePagePicture(await Program.open(browser, site.url), process.argv[2]);
} finally {
    await browser.close();
    await site.remove();
}
