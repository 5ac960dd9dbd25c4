import { launchBrowser, Program, serveSite, kMain, savePagePicture } from "/work/main/tests/web/support.mjs";
const site = await serveSite();
const browser = await launchBrowser();
const program = await Program.open(browser, site.url);
await new Promise(r => setTimeout(r, 1000));
const cdp = await program.context.newCDPSession(program.page);
const dump = async (label) => {
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const lines = nodes.filter(n => !n.ignored).map(n => `${n.role?.value}|${n.name?.value ?? ""}|${n.description?.value ?? ""}|${n.value?.value ?? ""}`)
     .filter(s => !/^(none|generic|InlineTextBox|StaticText|image)\|/.test(s));
  console.log(label, nodes.length, lines.length); console.log(lines.filter(l => !l.startsWith("textbox|||")).slice(0, 60).join("\n"));
};
await dump("main");
const card = await program.opens("setsumei", () => program.click(program.main, kMain.fe));
await new Promise(r => setTimeout(r, 500));
await dump("card");
console.log("errors:", program.errors.length, String(program.errors[0]?.stack).slice(0, 300));
await program.close(); await browser.close(); await site.remove();
