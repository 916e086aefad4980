// Figures of the browser build in headless Chromium (software WebGL on a machine without a
// GPU): the time to the first frame of the level map over fresh loads, and the frame rate
// while a level is played (by default level 391, a crowded board).
//
//   node tests/web/browser-bench.mjs --web build/web [--level 391] [--seconds 10] [--loads 3]
//          [--width 390 --height 844] [--close-guide 1] [--unthrottled 1] [--finish 1] [--mute 1]
//          [--chromium PATH]
//
// The frame rate counts the page's display frames (requestAnimationFrame) and the game's
// own fixed 1/60 s steps over the same wall time; a frame "misses" when it comes more than
// 1.5 display intervals after the one before.
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { findChromium, openPage, serve, sleep, touchTap } from "./browser-support.mjs";

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, arg, i, all) => {
    if (arg.startsWith("--")) pairs.push([arg.slice(2), all[i + 1]]);
    return pairs;
  }, []),
);
const webDir = path.resolve(args.web || "build/web");
const level = Number(args.level || 391);
const seconds = Number(args.seconds || 10);
const loads = Number(args.loads || 3);
const width = Number(args.width || 390);
const height = Number(args.height || 844);
const chromium = findChromium(args.chromium);
if (!chromium) {
  console.error("no Chromium found");
  process.exit(2);
}

const { chromium: launcher } = await import("playwright-core");
const server = await serve(webDir);
const browser = await launcher.launch({
  executablePath: chromium,
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run", "--disable-quic", "--enable-unsafe-swiftshader",
         // --unthrottled: display frames as fast as they can be made, to see the headroom.
         ...(args.unthrottled === "1" ? ["--disable-gpu-vsync", "--disable-frame-rate-limit"] : [])],
});
// CPU time (ms) Chromium's GPU process has used so far, where /proc shows it (Linux; clock
// ticks of 1/100 s): the browser's own drawing, which in software GL is mostly the filling of
// the canvas's pixels. Null elsewhere.
function gpuProcessCpuMs() {
  const procs = new Map();
  try {
    for (const pid of readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
      try {
        const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        const gpu = readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=gpu-process");
        procs.set(pid, { parent: fields[1], ticks: Number(fields[11]) + Number(fields[12]), gpu });
      } catch {
        // gone meanwhile
      }
    }
  } catch {
    return null;
  }
  const ours = (pid) => {
    for (let up = procs.get(pid)?.parent; up && procs.has(up); up = procs.get(up).parent) {
      if (up === String(process.pid)) return true;
    }
    return false;
  };
  for (const [pid, p] of procs) if (p.gpu && ours(pid)) return p.ticks * 10;
  return null;
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
try {
  const mapTimes = [];
  for (let i = 0; i < loads; ++i) {
    const p = await openPage(browser, server.url, { width, height, touch: true });
    await p.waitForScene("Map", 30000);
    mapTimes.push((await p.times()).map);
    await p.close();
  }
  console.log(`first map frame: median ${Math.round(median(mapTimes))} ms ` +
              `(${mapTimes.map(Math.round).join(", ")} ms; from the start of the page's load)`);

  const p = await openPage(browser, `${server.url}?level=${level}&seed=1`, { width, height, touch: true });
  await p.waitForScene("Map", 30000);
  // With --mute 1 the sound stays off (the page's first-touch hook does nothing).
  if (args.mute === "1") await p.page.evaluate(() => { window.Module._lum_web_unlock_audio = () => {}; });
  for (let i = 0; i < 10 && (await p.state()).scene !== "Play"; ++i) {
    const play = await p.waitFor("play", 3000);
    if (play) await touchTap(p, play);
    await p.waitForScene("Play", 1500);
  }
  if ((await p.state()).scene !== "Play") throw new Error(`level ${level} did not start`);
  await sleep(3000);  // the board's entrance and the target tips
  // With --close-guide 1 the level's how-to-play card (shown on a tutorial level's first
  // play) is closed, so the frames are those of the board in play.
  if (args["close-guide"] === "1") {
    const close = await p.waitFor("guide close", 3000);
    if (!close) throw new Error(`level ${level} shows no guide to close`);
    await touchTap(p, close);
    await sleep(1500);
  }
  const before = await p.state();
  // The game's own work in each display frame, from emscripten's hooks around its callback.
  await p.page.evaluate(() => {
    const M = window.Module;
    M.benchWork = [];
    let started = 0;
    M.preMainLoop = () => { started = performance.now(); };
    M.benchDrawn = [];
    M.postMainLoop = () => {
      M.benchWork.push(performance.now() - started);
      // With --finish 1, also the time until the browser's GL has drawn the frame.
      if (M.benchFinish && M.ctx) {
        M.ctx.finish();
        M.benchDrawn.push(performance.now() - started);
      }
    };
  });
  if (args.finish === "1") await p.page.evaluate(() => { window.Module.benchFinish = true; });
  const gpuBefore = gpuProcessCpuMs();
  const frames = await p.page.evaluate(
    (ms) =>
      new Promise((resolve) => {
        const stamps = [];
        const end = performance.now() + ms;
        const tick = (t) => {
          stamps.push(t);
          if (t < end) requestAnimationFrame(tick);
          else resolve(stamps);
        };
        requestAnimationFrame(tick);
      }),
    seconds * 1000,
  );
  const gpuAfter = gpuProcessCpuMs();
  const after = await p.state();
  const work = await p.page.evaluate(() => window.Module.benchWork);
  const drawn = await p.page.evaluate(() => window.Module.benchDrawn);
  const gaps = frames.slice(1).map((t, i) => t - frames[i]);
  const wall = (frames[frames.length - 1] - frames[0]) / 1000;
  const interval = median(gaps);
  const missed = gaps.filter((g) => g > interval * 1.5).length;
  const sorted = [...gaps].sort((a, b) => a - b);
  console.log(`level ${level} in play at ${width}x${height}, ${wall.toFixed(1)} s:`);
  console.log(`  display frames: ${(gaps.length / wall).toFixed(1)} per second, ` +
              `median ${interval.toFixed(2)} ms, 95th percentile ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms, ` +
              `longest ${sorted[sorted.length - 1].toFixed(2)} ms, ${missed} of ${gaps.length} late`);
  const w = [...work].sort((a, b) => a - b);
  console.log(`  the game's work per display frame: median ${median(w).toFixed(2)} ms, ` +
              `95th percentile ${w[Math.floor(w.length * 0.95)].toFixed(2)} ms, longest ${w[w.length - 1].toFixed(2)} ms`);
  if (drawn.length) {
    const d = [...drawn].sort((a, b) => a - b);
    console.log(`  ... and until GL has drawn it: median ${median(d).toFixed(2)} ms, ` +
                `95th percentile ${d[Math.floor(d.length * 0.95)].toFixed(2)} ms`);
  }
  if (gpuBefore !== null && gpuAfter !== null) {
    console.log(`  the browser's drawing (its GPU process): ${((gpuAfter - gpuBefore) / gaps.length).toFixed(1)} ms of CPU per display frame`);
  }
  console.log(`  game steps: ${((after.frames - before.frames) / wall).toFixed(1)} per second (1/60 s each)`);
  for (const e of p.errors) console.log(`  console error: ${e}`);
  await p.close();
} finally {
  await browser.close();
  server.close();
}
