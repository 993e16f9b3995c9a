// The game in Debian's headless Chromium (software path: no GPU): frames per
// second and processor time on the main menu and in two-player play with both
// riders held at speed, and the time from page load to the first game frame;
// then a phone's processor (Chromium slowed 4x, one player on the page's own
// renderer, a phone's screen), with where each frame's time goes: the game's
// step in wasm (simulation and drawing calls), the rest of the page's main
// thread, and the other processes (the GPU process's drawing and the
// compositor's copy of the canvas to the screen).
// A benchmark, not a test: it prints figures and fails only when the page does.
//
//   node bench/browser_bench.js SITE_FOLDER DATA_FOLDER [SECONDS]
'use strict';
const fs = require('fs');
const os = require('os');
const { driver, start, sleep, click, openPage, runToMenu, canvasRenderer } = require('../web/test/page_driver.js');

const [site, data, secondsText] = process.argv.slice(2);
if (!site || !data) {
  console.error('usage: node bench/browser_bench.js SITE_FOLDER DATA_FOLDER [SECONDS]');
  process.exit(2);
}
const seconds = Number(secondsText || 10);
driver.data = data;
driver.artifacts = fs.mkdtempSync(`${os.tmpdir()}/kivora-bench-`);

// Processor ticks (user + system) of this process's descendants: Chromium's browser, renderer and GPU processes.
function chromiumTicks() {
  const root = process.pid;
  const children = new Map();
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      children.set(Number(pid), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch (e) { /* gone meanwhile */ }
  }
  let total = 0;
  const visit = (pid) => {
    for (const [child, c] of children) {
      if (c.parent !== pid) continue;
      total += c.ticks;
      visit(child);
    }
  };
  visit(root);
  return total;
}

// The page's own counters: frames, and milliseconds inside the game's steps.
const counters = (page) => page.evaluate(() => [Module.kivoraFrames, Module.kivoraStepMs || 0]);

// The renderer's main thread, busy milliseconds (Performance domain).
async function mainThreadMs(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
  return m.TaskDuration * 1000;
}

async function measure(page, name, cdp) {
  const hz = 100;  // USER_HZ on Linux
  const [f0, s0] = await counters(page);
  const m0 = cdp ? await mainThreadMs(cdp) : 0;
  const c0 = chromiumTicks(), t0 = Date.now();
  await sleep(seconds * 1000);
  const [f1, s1] = await counters(page);
  const m1 = cdp ? await mainThreadMs(cdp) : 0;
  const c1 = chromiumTicks(), t1 = Date.now();
  const wall = (t1 - t0) / 1000, frames = f1 - f0, fps = frames / wall, cores = (c1 - c0) / hz / wall;
  console.log(`${name}: ${fps.toFixed(1)} frames/s, ${cores.toFixed(2)} cores (all Chromium processes), ` +
    `${(cores * 1000 / fps).toFixed(1)} ms processor per frame`);
  if (!cdp) return;
  // The step's and the main thread's times run on the slowed processor; the other processes' do not.
  const step = (s1 - s0) / frames, main = (m1 - m0) / frames, all = cores * 1000 / fps;
  console.log(`  per frame: ${step.toFixed(2)} ms in the game's step (wasm), ${(main - step).toFixed(2)} ms ` +
    `elsewhere on the page's main thread, ${Math.max(0, all - main).toFixed(2)} ms in Chromium's other threads ` +
    `and processes (GPU drawing, the canvas copy); frame budget at 60/s: 16.67 ms`);
}

async function main() {
  const session = await start(site);
  try {
    for (const renderer of ['WebGL (opengles2)', '2-D canvas (software)']) {
      console.log(`== ${renderer}`);
      const context = await session.browser.newContext({ viewport: { width: 1024, height: 768 } });
      const page = await context.newPage();
      // The page picks the 2-D canvas where WebGL would draw on the processor; the address keeps WebGL.
      await openPage(page, `${session.url}?webgl=always`);
      if (renderer.startsWith('2-D')) await click(page, 320, 210);
      await runToMenu(page, 1);
      const [ready, first] = await page.evaluate(() => [Module.kivoraReady, Module.kivoraFirstFrame]);
      console.log(`page start to game ready (data loaded, wasm compiled): ${ready.toFixed(0)} ms; ` +
        `to the launcher's first frame: ${first.toFixed(0)} ms (the start click in between)`);
      await sleep(1000);
      await measure(page, 'main menu');
      await click(page, 440, 293);  // PLAYERS: 2
      await click(page, 512, 246);  // START
      // Both riders at speed: player 1 holds Right Ctrl (speed) + Right, player 2 Q (speed) + F.
      for (const key of ['ControlRight', 'ArrowRight', 'KeyQ', 'KeyF']) await page.keyboard.down(key);
      await sleep(2000);
      await measure(page, 'two-player play');
      await context.close();
    }

    console.log('== a phone\'s processor: Chromium slowed 4x, one player, the renderer the page picks, 844 x 390');
    const context = await session.browser.newContext({
      viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    await openPage(page, session.url);
    await runToMenu(page, 1);
    const picked = await canvasRenderer(page);
    console.log(`the page draws with ${picked.used === 'webgl' ? 'WebGL' : 'the 2-D canvas'}`);
    await click(page, 512, 246);  // START, one player
    // At speed: Right Ctrl (speed) + Right.
    for (const key of ['ControlRight', 'ArrowRight']) await page.keyboard.down(key);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await sleep(2000);
    await measure(page, 'one-player play, processor slowed 4x (goal: 60 frames/s)', cdp);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await measure(page, 'the same unslowed', cdp);
    await context.close();
  } finally {
    await session.stop();
    fs.rmSync(driver.artifacts, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`FAIL: ${e.message}`);
  process.exit(1);
});
