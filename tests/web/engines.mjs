// The site in Debian's other browser engines, beside Chromium: Firefox ESR, which puppeteer-core
// drives over WebDriver BiDi, headless; and WebKitGTK's MiniBrowser, which WebKitWebDriver drives
// over classic WebDriver, in an X server of its own, for the GTK port has no headless mode.
import puppeteer from "puppeteer-core";
import { PNG } from "pngjs";
import { spawn } from "node:child_process";
import { accessSync, constants } from "node:fs";
import net from "node:net";
import { crop, kViewport, kWindowWithinMs, Program } from "./support.mjs";

const kFirefox = "/usr/bin/firefox-esr";
const kWebDriver = "/usr/bin/WebKitWebDriver";
const kXvfb = "/usr/bin/Xvfb";

// The first of these programs that is missing, as "PROGRAM (Debian package)", else null.
function missing(programs) {
    for (const [file, pkg] of programs) {
        try {
            accessSync(file, constants.X_OK);
        } catch {
            return `${file} is not installed (Debian package ${pkg}, scripts/deps.sh web)`;
        }
    }
    return null;
}

// Firefox's page under puppeteer has nearly the methods of Playwright's; only its waitForFunction
// takes its options before the function's argument.
class FirefoxProgram extends Program {
    async waitFor(fn, arg, timeout = kWindowWithinMs) {
        const handle = await this.page.waitForFunction(fn, { timeout }, arg);
        return handle.jsonValue();
    }
}

async function launchFirefox() {
    const browser = await puppeteer.launch({
        browser: "firefox", executablePath: kFirefox, headless: true, defaultViewport: kViewport,
        extraPrefsFirefox: { "intl.accept_languages": "ja-JP" },
    });
    return {
        // A browser context of its own for each visit: nothing cached, no offline worker.
        async open(url) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            const program = new FirefoxProgram(context, page);
            page.on("pageerror", (error) => program.errors.push(error));
            await program.visit(url);
            return program;
        },
        close: () => browser.close(),
    };
}

// A private X server: the display it took, and how to end it.
async function startX() {
    const server = spawn(kXvfb, ["-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                         { stdio: ["ignore", "ignore", "pipe", "pipe"] });
    let complaints = "";
    server.stderr.on("data", (bytes) => { complaints += bytes; });
    const display = await new Promise((resolve, reject) => {
        let said = "";
        server.stdio[3].on("data", (bytes) => {
            said += bytes;
            if (said.includes("\n"))
                resolve(`:${said.trim()}`);
        });
        server.on("exit", (code) => reject(new Error(`Xvfb ended (${code}): ${complaints}`)));
    });
    return { display, stop: () => stopProcess(server) };
}

function stopProcess(child) {
    if (child.exitCode !== null || child.signalCode !== null)
        return Promise.resolve();
    const ended = new Promise((resolve) => child.once("exit", resolve));
    child.kill();
    return ended;
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on("error", reject);
        server.listen(0, "127.0.0.1", () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// The few commands of classic WebDriver that the tests use, over HTTP: fewer than a client
// library's setup would take, and nothing of the library's own driver downloads.
class WebDriverSession {
    static async start(base, capabilities) {
        const { sessionId } = await command(base, "POST", "/session", { capabilities: { alwaysMatch: capabilities } });
        return new WebDriverSession(`${base}/session/${sessionId}`);
    }

    constructor(url) {
        this.url = url;
    }

    send(method, path, body) {
        return command(this.url, method, path, body);
    }
}

// Longer than any script or page load that the session allows, so that a driver that hangs
// fails the test rather than holding it.
const kCommandWithinMs = 4 * kWindowWithinMs;

async function command(base, method, path, body) {
    const response = await fetch(`${base}${path}`, {
        method, headers: { "content-type": "application/json; charset=utf-8" },
        body: body === undefined ? undefined : JSON.stringify(body), signal: AbortSignal.timeout(kCommandWithinMs),
    });
    const { value } = await response.json();
    if (!response.ok)
        throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
}

// The program in MiniBrowser, through WebDriver: scripts run as the text of their functions, the
// pointer moves by actions, and pictures are of the whole view, cut to size here.
class WebKitProgram extends Program {
    constructor(session) {
        super(null, null);
        this.session = session;
        // Classic WebDriver tells nothing of errors in the page.
        this.errors = null;
    }

    evaluate(fn, arg) {
        return this.session.send("POST", "/execute/sync", { script: `return (${fn})(arguments[0]);`, args: [arg ?? null] });
    }

    // Polled in the page, each frame, as Playwright's waitForFunction polls.
    waitFor(fn, arg, timeout = kWindowWithinMs) {
        const script = `return (async (test, arg, timeout) => {
            for (const deadline = performance.now() + timeout; ;) {
                const found = test(arg);
                if (found)
                    return found;
                if (performance.now() > deadline)
                    throw new Error("not within " + timeout + " ms: " + ${JSON.stringify(String(fn))});
                await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
            }
        })(${fn}, arguments[0], arguments[1]);`;
        return this.session.send("POST", "/execute/sync", { script, args: [arg ?? null, timeout] });
    }

    async load(url) {
        if (url)
            await this.session.send("POST", "/url", { url });
        else
            await this.session.send("POST", "/refresh", {});
    }

    clickAt(x, y) {
        const at = { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport", duration: 0 };
        return this.session.send("POST", "/actions", {
            actions: [{
                type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
                actions: [at, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }],
            }],
        });
    }

    async picture(clip) {
        const whole = PNG.sync.read(Buffer.from(await this.session.send("GET", "/screenshot"), "base64"));
        return clip ? crop(whole, clip) : whole;
    }

    // The session goes on for the next visit (see launchWebKit).
    close() {
        return this.load("about:blank");
    }
}

async function launchWebKit() {
    const x = await startX();
    const port = await freePort();
    const driver = spawn(kWebDriver, [`--port=${port}`], { env: { ...process.env, DISPLAY: x.display },
                                                            stdio: ["ignore", "ignore", "pipe"] });
    // What the driver and the browser last said, for a session that does not start.
    let said = "";
    driver.stderr.on("data", (bytes) => { said = (said + bytes).slice(-4000); });
    const base = `http://127.0.0.1:${port}`;
    try {
        for (;;) {
            try {
                await command(base, "GET", "/status");
                break;
            } catch (error) {
                if (driver.exitCode !== null)
                    throw new Error(`WebKitWebDriver ended (${driver.exitCode}) before answering`);
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
        }
    } catch (error) {
        await x.stop();
        throw error;
    }
    // One browser for every visit, unlike Chromium's fresh context for each: WebDriver has no
    // contexts, and a MiniBrowser started anew for each visit once hung here for minutes as its
    // session began. Its automation session keeps nothing on disk; a visit that needs a site unseen
    // (the offline start) takes a server, and so an origin, of its own.
    let session;
    try {
        session = await WebDriverSession.start(base, { "webkitgtk:browserOptions": { args: ["--automation"] } });
        await session.send("POST", "/timeouts", { script: 2 * kWindowWithinMs, pageLoad: 2 * kWindowWithinMs });
        // The window's size less MiniBrowser's tool bar: the view as large as Chromium's page.
        await session.send("POST", "/window/rect", { x: 0, y: 0, ...kViewport });
        const [width, height] = await new WebKitProgram(session).evaluate(() => [innerWidth, innerHeight]);
        await session.send("POST", "/window/rect", { width: 2 * kViewport.width - width, height: 2 * kViewport.height - height });
    } catch (error) {
        await stopProcess(driver);
        await x.stop();
        throw new Error(`${error.message}; WebKitWebDriver said: ${said}`);
    }
    return {
        async open(url) {
            const program = new WebKitProgram(session);
            await program.visit(url);
            return program;
        },
        async close() {
            await session.send("DELETE", "").catch(() => {});
            await stopProcess(driver);
            await x.stop();
        },
    };
}

// Each engine: what is missing to run it, what it cannot do here (by the path's key, why), and
// how to start it.
export const kEngines = [
    {
        name: "Firefox ESR",
        missing: () => missing([[kFirefox, "firefox-esr"]]),
        cannot: {},
        launch: launchFirefox,
    },
    {
        name: "WebKitGTK",
        missing: () => missing([[kWebDriver, "webkit2gtk-driver"], [kXvfb, "xvfb"]]),
        cannot: {},
        launch: launchWebKit,
    },
];
