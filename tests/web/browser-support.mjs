// Helpers of the browser test and the browser benchmark: a static server for the build, the
// browser, and a page of the game with its read-only hooks (Module._lum_web_state and
// Module._lum_web_locate, see host/web/WebExports.cpp).
import { createReadStream, existsSync, statSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Chromium from --chromium, $CHROMIUM, or the PATH (Debian's is /usr/bin/chromium).
export function findChromium(given) {
  const candidates = [given, process.env.CHROMIUM];
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) candidates.push(path.join(dir, name));
  }
  return candidates.find((c) => c && existsSync(c) && statSync(c).isFile()) || null;
}

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Serves `dir` on a free loopback port; resolves to { url, close }.
export function serve(dir) {
  const server = createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const file = path.join(dir, path.normalize(name === "/" ? "/index.html" : name));
    if (!file.startsWith(dir + path.sep) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": statSync(file).size,
    });
    createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// A new browser context (its own storage) with the game loaded at `url`.
export async function openPage(browser, url, { width, height, touch }) {
  const context = await browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: 1,
    hasTouch: touch,
    isMobile: touch,
  });
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("requestfailed", (r) => errors.push(`request failed: ${r.url()}`));
  await page.goto(url);
  const call = (fn, arg) =>
    page
      .evaluate(
        ([f, a]) => {
          const M = window.Module;
          if (!M || !M["_" + f] || !M.UTF8ToString) return null;
          return M.ccall(f, "string", a === undefined ? [] : ["string"], a === undefined ? [] : [a]);
        },
        [fn, arg],
      )
      .then((text) => (text ? JSON.parse(text) : null))
      .catch(() => null);
  const self = {
    page,
    context,
    errors,
    cdp: touch ? await context.newCDPSession(page) : null,
    state: () => call("lum_web_state"),
    locate: (what) => call("lum_web_locate", what),
    times: () => page.evaluate(() => window.Module.times),
    async canvasBox() {
      return page.evaluate(() => {
        const r = document.getElementById("canvas").getBoundingClientRect();
        return { left: r.left, top: r.top };
      });
    },
    async waitForState(test, ms) {
      for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
        const s = await self.state();
        if (s && test(s)) return s;
      }
      return null;
    },
    waitForScene: (name, ms) => self.waitForState((s) => s.scene === name, ms),
    async waitFor(what, ms) {
      for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
        const at = await self.locate(what);
        if (at) return at;
      }
      return null;
    },
    // The settings file as IndexedDB holds it ("" when there is none).
    storedSettings: () =>
      page.evaluate(
        () =>
          new Promise((resolve) => {
            const open = indexedDB.open("/persist");
            open.onerror = () => resolve("");
            open.onsuccess = () => {
              const db = open.result;
              if (!db.objectStoreNames.contains("FILE_DATA")) return resolve("");
              const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/persist/settings.txt");
              get.onsuccess = () =>
                resolve(get.result ? new TextDecoder().decode(get.result.contents) : "");
              get.onerror = () => resolve("");
            };
          }),
      ),
    close: () => context.close(),
  };
  return self;
}

async function touch(p, type, points) {
  await p.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
}

// A tap at a point of the canvas (CSS pixels from its top left).
export async function touchTap(p, at) {
  const box = await p.canvasBox();
  const point = { x: box.left + at.x, y: box.top + at.y };
  await touch(p, "touchStart", [point]);
  await sleep(60);
  await touch(p, "touchEnd", []);
}

// A finger put down at `from`, moved to `to` in a few steps, and lifted there.
export async function touchDrag(p, from, to) {
  const box = await p.canvasBox();
  const at = (t) => ({
    x: box.left + from.x + (to.x - from.x) * t,
    y: box.top + from.y + (to.y - from.y) * t,
  });
  await touch(p, "touchStart", [at(0)]);
  for (const t of [0.25, 0.5, 0.75, 1]) {
    await sleep(40);
    await touch(p, "touchMove", [at(t)]);
  }
  await sleep(60);
  await touch(p, "touchEnd", []);
}
