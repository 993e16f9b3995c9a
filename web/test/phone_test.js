// The page on a phone held sideways (844 x 390, touch), in Debian's headless
// Chromium: a tap starts the game, taps (each held as a finger holds it) reach
// the main menu and START on their first try, holding the right control and
// tapping jump takes the rider over the first obstacle alive, the pause control
// pauses and the game goes on; then the page loads again with the network cut,
// from the service worker, and reaches the launcher. Screenshots of the layout
// (sideways and upright) go to the artifacts folder.
//
//   node phone_test.js SITE_FOLDER DATA_FOLDER ARTIFACTS_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const { driver, start, step, sleep, until, canvasSize, pageState, canvasRenderer } = require('./page_driver.js');

const [site, data, artifacts] = process.argv.slice(2);
if (!site || !data || !artifacts) {
  console.error('usage: node phone_test.js SITE_FOLDER DATA_FOLDER ARTIFACTS_FOLDER');
  process.exit(2);
}
fs.mkdirSync(artifacts, { recursive: true });
driver.data = data;
driver.artifacts = artifacts;

const probe = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._kivora_test_probe())));

// Fingers by CDP: every call gives all the fingers down after it, as a touch screen reports them.
function fingers(cdp) {
  const down = new Map();
  let next = 1;
  const send = (type) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [...down.values()] });
  return {
    async press(x, y) {
      const id = next++;
      down.set(id, { x, y, id });
      await send('touchStart');
      return id;
    },
    async lift(id) {
      down.delete(id);
      await send('touchEnd');
    },
    // A tap as a finger makes it: down for a tenth of a second or so, several frames.
    async tap(x, y) {
      const id = await this.press(x, y);
      await sleep(120);
      await this.lift(id);
    },
  };
}

async function centre(page, selector) {
  const box = await page.locator(selector).boundingBox();
  if (!box) throw new Error(`${selector} is not shown`);
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// A point of the game's picture (in its own pixels) on the page.
async function onPicture(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const [w, h] = (await canvasSize(page)).split('x').map(Number);
  return [box.x + (x + 0.5) * box.width / w, box.y + (y + 0.5) * box.height / h];
}

async function main() {
  const session = await start(site);
  const problems = [];
  let offline = false;
  try {
    const context = await session.browser.newContext({
      viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    page.on('console', (m) => {
      // With the network cut, what the page asks of the network fails, as it should (whether a hiscore
      // server is there); the page must still start.
      if (m.type() === 'error' && !(offline && /ERR_INTERNET_DISCONNECTED/.test(m.text()))) problems.push(m.text());
      if (!/GL Driver Message|ScriptProcessorNode/.test(m.text())) console.log(`   page: ${m.text()}`);
    });
    page.on('pageerror', (e) => problems.push(String(e)));
    const touch = fingers(await context.newCDPSession(page));

    step('a tap starts the game: the launcher shows');
    await page.goto(session.url);
    await until('the page offered to start', 120, () => page.locator('#start').isVisible());
    await touch.tap(...await centre(page, '#start'));
    await until('the launcher came up', 30, async () => (await canvasSize(page)) === '640x480');
    await sleep(300);

    step('a tap on RUN opens the main menu; one tap on START starts a game');
    await touch.tap(...await onPicture(page, 320, 150));
    await until('the main menu', 60, async () => (await canvasSize(page)) === '1024x768' &&
      (await pageState(page)).screen === 1);
    await sleep(500);
    await page.screenshot({ path: path.join(artifacts, 'phone-menu.png') });
    // This Chromium runs without a graphics processor: its WebGL would draw on the processor.
    const renderer = await canvasRenderer(page);
    if (renderer.used !== '2d' || renderer.webGlChosen !== false)
      throw new Error(`without a graphics processor the page drew with ${renderer.used}, not the 2-D canvas`);
    await touch.tap(...await onPicture(page, 512, 246));
    await until('a game started from the first tap on START', 5, async () => (await pageState(page)).mode === 1);
    await until('the touch controls showed', 5, () => page.locator('#touch .jump').isVisible());
    await page.screenshot({ path: path.join(artifacts, 'phone-play.png') });

    step('holding right and tapping jump: the rider clears the first obstacle alive');
    const before = await probe(page);
    const obstacle = before.obstacle;
    console.log(`   rider at ${before.x} with ${before.lives} lives; the first obstacle (kind ${before.kind}) at ${obstacle}`);
    const jumpAt = await centre(page, '#touch .jump');
    const right = await touch.press(...await centre(page, '#touch .right'));
    // In the air from 22 to 148 pixels before a rock, the wheel misses it both ways.
    let jumps = 0, pose = 0;
    const past = await until('the rider past the first obstacle', 60, async () => {
      const now = await probe(page);
      if (now.crash !== 0 || now.lives !== before.lives) throw new Error(`the rider crashed at ${now.x}`);
      pose = Math.max(pose, now.pose);
      if (jumps === 0 && obstacle - now.x < 130) {
        jumps += 1;
        const jump = await touch.press(...jumpAt);
        await sleep(150);
        await touch.lift(jump);
      }
      return now.x > obstacle + 120 ? now : null;
    });
    await touch.lift(right);
    if (pose !== 1) throw new Error('the rider was never seen in the air');
    console.log(`   rider at ${past.x}, ${past.lives} lives, after ${jumps} jump`);

    step('the pause control pauses; the go-on control goes on');
    await touch.tap(...await centre(page, '#touch .pause'));
    await until('the game paused', 5, async () => (await pageState(page)).paused === 1);
    await sleep(400);
    await page.screenshot({ path: path.join(artifacts, 'phone-paused.png') });
    await touch.tap(...await centre(page, '#touch .resume'));
    await until('the game went on', 5, async () => (await pageState(page)).paused === 0);

    step('held upright: the picture at the top, the controls below it');
    await page.setViewportSize({ width: 390, height: 844 });
    await sleep(600);
    await page.screenshot({ path: path.join(artifacts, 'phone-upright.png') });
    await page.setViewportSize({ width: 844, height: 390 });

    step('the network cut: the page loads from the service worker and reaches the launcher');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    offline = true;
    await page.reload();
    await until('the offline page offered to start', 120, () => page.locator('#start').isVisible());
    await touch.tap(...await centre(page, '#start'));
    await until('the launcher came up offline', 30, async () => (await canvasSize(page)) === '640x480');
    await page.screenshot({ path: path.join(artifacts, 'phone-offline-launcher.png') });

    const unexpected = problems.filter((p) => !/favicon|the page stays as it is/.test(p));
    if (unexpected.length) throw new Error(`the page reported errors:\n  ${unexpected.join('\n  ')}`);
    console.log('ok: the phone plays by touch, the first tap counts, and the page works offline');
  } finally {
    await session.stop();
  }
}

main().catch((e) => {
  console.error(`FAIL: ${e.message}`);
  process.exit(1);
});
