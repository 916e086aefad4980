// The browser build played in Chromium, as a phone player would: the page loads from a local
// server, the map comes up, a tap on level 1 and on PLAY starts the level, two shots are
// fired by touch, and after a reload the saved progress is still there. Then the same page
// in a landscape desktop window, by mouse. Screenshots go to the output folder; any error in
// the page's console fails the test.
//
//   node tests/web/browser-test.mjs --web build/web --out build/web-test [--chromium PATH]
//
// Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium or no browser build).
import { existsSync, mkdirSync } from "node:fs";
import path from "node:path";
import { findChromium, openPage, serve, sleep, touchTap, touchDrag } from "./browser-support.mjs";

const SKIP = 77;
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, arg, i, all) => {
    if (arg.startsWith("--")) pairs.push([arg.slice(2), all[i + 1]]);
    return pairs;
  }, []),
);
const webDir = path.resolve(args.web || "build/web");
const outDir = path.resolve(args.out || "build/web-test");

const chromium = findChromium(args.chromium);
if (!chromium) {
  console.log("SKIPPED: no Chromium found (install Debian's chromium, or pass --chromium PATH)");
  process.exit(SKIP);
}
if (!existsSync(path.join(webDir, "index.html")) || !existsSync(path.join(webDir, "lumarids.wasm"))) {
  console.log(`SKIPPED: no browser build in ${webDir} (run make web)`);
  process.exit(SKIP);
}
mkdirSync(outDir, { recursive: true });

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

const server = await serve(webDir);
let browser;
try {
  const { chromium: launcher } = await import("playwright-core");
  browser = await launcher.launch({ executablePath: chromium, args: launchArgs() });

  // --- A phone: 390 × 844, touch.
  const phone = await openPage(browser, server.url, { width: 390, height: 844, touch: true });
  const mapAt = await phone.waitForScene("Map", 20000);
  check(mapAt !== null, "the level map comes up on a phone");
  const first = await phone.state();
  check(first.returning === false, "a first visit starts without saved progress");
  check(first.soundHeld === true, "sound waits for the first touch");
  console.log(`first map frame at ${Math.round((await phone.times()).map)} ms`);
  await sleep(800);  // the map's entrance settles
  await phone.page.screenshot({ path: path.join(outDir, "phone-map.png") });

  // Pop-ups ignore presses while they slide in, so a tap is repeated until it takes.
  const tapUntil = async (what, done) => {
    for (let attempt = 0; attempt < 8; ++attempt) {
      const at = await phone.locate(what);
      if (at) await touchTap(phone, at);
      if (await done()) return true;
    }
    return false;
  };
  check((await phone.locate("level 1")) !== null, "level 1's button is on the map");
  check(
    await tapUntil("level 1", async () => (await phone.waitFor("play", 800)) !== null),
    "a tap on level 1 opens its goal card",
  );
  const audio = await phone.page.evaluate(() => {
    const context = window.Module.SDL2 && window.Module.SDL2.audioContext;
    return context ? context.state : "none";
  });
  check(
    (await phone.state()).soundHeld === false && audio === "running",
    `the first touch starts the sound (audio ${audio})`,
  );
  await sleep(600);
  await phone.page.screenshot({ path: path.join(outDir, "phone-goal-card.png") });
  check(
    await tapUntil("play", async () => (await phone.waitForScene("Play", 800)) !== null),
    "PLAY starts the level",
  );

  // Level 1 opens with the tutorial's guide: closed with its button.
  if ((await phone.waitFor("guide close", 10000)) !== null) {
    check(
      await tapUntil("guide close", async () => {
        await sleep(800);
        return (await phone.locate("guide close")) === null;
      }),
      "the tutorial's guide closes",
    );
  }

  // Two shots, each aimed by dragging above the launcher and fired on release; the
  // launcher takes a shot only once the level's opening tips have gone.
  let balls = await phone.waitForState((s) => typeof s.balls === "number" && s.balls > 0, 8000);
  for (const shot of [1, 2]) {
    const before = balls ? balls.balls : 0;
    let fired = null;
    for (let attempt = 0; attempt < 12 && !fired; ++attempt) {
      const from = await phone.locate(`design 700 ${1300 + 40 * shot}`);
      const to = await phone.locate(`design ${640 + 120 * shot} 1200`);
      await touchDrag(phone, from, to);
      fired = await phone.waitForState((s) => typeof s.balls === "number" && s.balls < before, 1500);
    }
    check(fired !== null, `shot ${shot} by touch is fired`);
    balls = fired;
    await sleep(1500);  // the shot lands and the board settles
  }
  await phone.page.screenshot({ path: path.join(outDir, "phone-play.png") });
  // The board's frame as the canvas holds it after frames redrawn where they changed, drawn
  // whole, and drawn with what the level's background hides: the same picture.
  const drawing = await phone.page.evaluate(() =>
    JSON.parse(window.Module.ccall("lum_web_drawing_check", "string", [], [])),
  );
  check(
    drawing && drawing.keepsPixels === true && drawing.keptSame === true,
    `redrawing only what changed keeps every pixel (${JSON.stringify(drawing)})`,
  );
  check(
    drawing && drawing.hiddenSame === true && drawing.hidden > 0,
    `leaving out what the background hides keeps every pixel (${JSON.stringify(drawing)})`,
  );

  const saved = await phone.storedSettings();
  check(saved.includes("fLaunch=") && saved.includes("COIN="), "the progress is stored in IndexedDB");
  const before = await phone.state();
  await phone.page.reload();
  check((await phone.waitForScene("Map", 20000)) !== null, "the map comes up again after a reload");
  const after = await phone.state();
  check(after.returning === true, "after the reload the game finds the saved progress");
  check(
    after.coins === before.coins && after.level === before.level && after.farest === before.farest,
    `coins, level and furthest level survive the reload (${JSON.stringify(before)} then ${JSON.stringify(after)})`,
  );
  check((await phone.storedSettings()) === saved, "the stored progress is unchanged by the reload");
  await phone.close();

  // --- A landscape desktop window: 1280 × 720, mouse.
  const desk = await openPage(browser, server.url, { width: 1280, height: 720, touch: false });
  check((await desk.waitForScene("Map", 20000)) !== null, "the level map comes up in a landscape window");
  const box = await desk.canvasBox();
  const picture = (await desk.state()).picture;
  const middle = box.left + picture.x + picture.width / 2;
  check(
    picture.height === 720 && picture.width <= 540 && Math.abs(middle - 640) <= 1,
    `the portrait picture stands whole in the middle (${JSON.stringify(picture)} at ${box.left})`,
  );
  await sleep(800);
  await desk.page.screenshot({ path: path.join(outDir, "desktop-map.png") });
  const deskLevel = await desk.locate("level 1");
  if (deskLevel) await desk.page.mouse.click(box.left + deskLevel.x, box.top + deskLevel.y);
  check((await desk.waitFor("play", 5000)) !== null, "a click on level 1 opens its goal card");
  await sleep(600);
  await desk.page.screenshot({ path: path.join(outDir, "desktop-goal-card.png") });
  await desk.close();

  // --- A slow connection: the loading bar fills while the files come in.
  const slow = await openPage(browser, "about:blank", { width: 390, height: 844, touch: true });
  const network = await slow.context.newCDPSession(slow.page);
  await network.send("Network.enable");
  await network.send("Network.emulateNetworkConditions", {
    offline: false, latency: 20, downloadThroughput: 3 * 1024 * 1024, uploadThroughput: -1,
  });
  await slow.page.goto(server.url);
  let partway = null;
  for (let i = 0; i < 100 && partway === null; ++i) {
    const value = Number(await slow.page.getAttribute("#loading", "aria-valuenow"));
    if (value >= 20 && value <= 80) partway = value;
    else await sleep(50);
  }
  check(partway !== null, `a loading bar shows the download (${partway} %)`);
  await slow.page.screenshot({ path: path.join(outDir, "phone-loading.png") });
  check((await slow.waitForScene("Map", 30000)) !== null, "the map follows the loading bar");
  await slow.close();

  for (const p of [phone, desk, slow]) {
    for (const e of p.errors) check(false, `no error in the page's console: ${e}`);
  }
} catch (e) {
  check(false, `the run went through (${e && e.stack ? e.stack : e})`);
} finally {
  if (browser) await browser.close();
  server.close();
}

console.log(`screenshots in ${outDir}`);
console.log(failures.length ? `${failures.length} failed` : "browser test passed");
process.exit(failures.length ? 1 : 0);

function launchArgs() {
  // Chromium's own network services have nowhere to go here, and software WebGL is what a
  // machine without a GPU has.
  return [
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-quic",
    "--enable-unsafe-swiftshader",
  ];
}
