// The built page in Debian's headless Chromium, as a player meets it: the page
// loads, the launcher's RUN is clicked, the main menu shows (its background
// checked against the picture set's menu.png), a one-player game starts and the
// world moves, a key rebinding is stored in the browser and survives a reload,
// Left Alt + Q ends the game with a "Play again" button, and another go plays
// picture set 2 on the other renderer. Screenshots go to the artifacts folder.
//
//   node browser_test.js SITE_FOLDER DATA_FOLDER ARTIFACTS_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const { driver, start, step, sleep, until, grab, difference, changedPixels, menuBackgroundDifference, click, press,
  openPage, runToMenu } = require('./page_driver.js');

const [site, data, artifacts] = process.argv.slice(2);
if (!site || !data || !artifacts) {
  console.error('usage: node browser_test.js SITE_FOLDER DATA_FOLDER ARTIFACTS_FOLDER');
  process.exit(2);
}
fs.mkdirSync(artifacts, { recursive: true });
driver.data = data;
driver.artifacts = artifacts;

// keys.dat as the browser's IndexedDB holds it (the save folder's database).
async function storedKeys(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/saves/keys.dat');
      get.onsuccess = () => resolve(get.result && get.result.contents ? Array.from(get.result.contents) : null);
      get.onerror = () => resolve(null);
    };
  }));
}


const int32At = (bytes, offset) =>
  (bytes[offset] & 255) | (bytes[offset + 1] & 255) << 8 | (bytes[offset + 2] & 255) << 16 | bytes[offset + 3] << 24;

// The key screen with the pointer out of the way (it hovers and covers the rows).
async function keyRow(page, name) {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.move(box.x + box.width - 5, box.y + box.height - 5);
  await sleep(400);
  return grab(page, name);
}

async function quit(page) {
  await page.keyboard.down('Alt');
  await page.keyboard.down('q');
  await sleep(200);
  await page.keyboard.up('q');
  await page.keyboard.up('Alt');
  await until('"Play again" showed', 20, () => page.locator('#again').isVisible());
}

async function main() {
  const session = await start(site);
  const problems = [];
  try {
    const context = await session.browser.newContext({ viewport: { width: 1024, height: 768 } });
    const page = await context.newPage();
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push(m.text());
      console.log(`   page: ${m.text()}`);
    });
    page.on('pageerror', (e) => problems.push(String(e)));

    step('page loads; a click starts the launcher');
    // WebGL even where the browser draws it on the processor, as here, so both renderers are tried.
    await openPage(page, `${session.url}?webgl=always`, 'page-ready');
    await grab(page, 'launcher');

    step('RUN opens the game; the main menu shows');
    const menu = await runToMenu(page, 1, 'menu');

    step('START plays a one-player game; the world moves');
    await click(page, 512, 246);
    const play = await until('a game started', 20, async () => {
      const shot = await grab(page);
      return menuBackgroundDifference(shot, 1) > 20 ? shot : null;
    });
    await page.keyboard.down('ArrowRight');
    // The rider and the rocks move; a slow software GL may take a while to show it.
    await until('the rider moved', 30, async () => changedPixels(play, await grab(page), 0, 400, 1024, 280) > 3000);
    await grab(page, 'play');
    await page.keyboard.up('ArrowRight');
    // Page scrolling keys stay with the game.
    const scrolled = await page.evaluate(() => window.scrollY + document.scrollingElement.scrollTop);
    if (scrolled !== 0) throw new Error(`the page scrolled by ${scrolled} while the arrows played`);

    step('Escape pauses, Y leaves to the menu');
    await press(page, 'Escape');
    await sleep(300);
    await press(page, 'y');
    await until('the menu came back', 20, async () => menuBackgroundDifference(await grab(page), 1) < 6);

    step('KEYS: player 2 JUMP becomes X; the browser stores keys.dat');
    await click(page, 512, 446);
    await sleep(500);
    await click(page, 512, 488);
    await sleep(300);
    await press(page, 'x');
    const bound = await keyRow(page, 'keys-bound');
    await press(page, 'Escape');
    const stored = await until('keys.dat reached IndexedDB with X for player 2 JUMP', 20, async () => {
      const bytes = await storedKeys(page);
      return bytes && bytes.length === 40 && int32At(bytes, 28) === 88 ? bytes : null;
    });
    console.log(`   stored keys.dat: ${[...Array(10).keys()].map((i) => int32At(stored, 4 * i)).join(' ')}`);

    step('reload: the game reads the stored binding back');
    await openPage(page, session.url);
    await runToMenu(page, 1);
    await click(page, 512, 446);
    await sleep(500);
    const reloaded = await keyRow(page, 'keys-after-reload');
    // Another letter there changes 20 to 30 pixels of the row's key name.
    const row = changedPixels(bound, reloaded, 515, 480, 140, 18);
    if (row > 4) throw new Error(`player 2 JUMP no longer shows X after the reload (${row} pixels differ)`);
    await press(page, 'Escape');
    await sleep(300);

    step('Left Alt + Q ends the game; the page offers another go');
    await quit(page);
    await page.screenshot({ path: path.join(artifacts, 'ended.png') });

    step('play again: picture set 2 on the other renderer (2-D canvas instead of WebGL)');
    await page.click('#again');
    await openPage(page, null);
    await click(page, 320, 310);  // picture set 2
    await click(page, 320, 210);  // the other renderer
    await sleep(300);
    await grab(page, 'launcher-set2');
    const menu2 = await runToMenu(page, 2, 'menu-set2');
    if (difference(menu, menu2, 0, 0, 1024, 768) < 4) throw new Error('the two picture sets show the same menu');
    await click(page, 512, 246);
    const play2 = await until('a game of set 2 started', 20, async () => {
      const shot = await grab(page);
      return menuBackgroundDifference(shot, 2) > 20 ? shot : null;
    });
    await until('the rider moved', 30, async () => changedPixels(play2, await grab(page), 0, 400, 1024, 280) > 3000);
    await grab(page, 'play-set2');
    await quit(page);

    const unexpected = problems.filter((p) => !/favicon/.test(p));
    if (unexpected.length) throw new Error(`the page reported errors:\n  ${unexpected.join('\n  ')}`);
    console.log('ok: the page loads, plays, stores a key binding across a reload, and ends with "Play again"');
  } finally {
    await session.stop();
  }
}

main().catch((e) => {
  console.error(`FAIL: ${e.message}`);
  process.exit(1);
});
