// The page's saves under trouble, in Debian's headless Chromium: a damaged
// stored record is set aside and told while saving goes on; a second tab
// follows what the first stored; with the site's storage full a key save is
// refused and told (on the page and in the game), and once space is freed the
// next save is kept across a reload; two tabs that each enter a hiscore both keep it.
//
//   node saves_test.js SITE_FOLDER DATA_FOLDER ARTIFACTS_FOLDER
'use strict';
const fs = require('fs');
const { driver, start, step, sleep, until, grab, click, press, openPage, runToMenu, pageState } =
  require('./page_driver.js');

const [site, data, artifacts] = process.argv.slice(2);
if (!site || !data || !artifacts) {
  console.error('usage: node saves_test.js SITE_FOLDER DATA_FOLDER ARTIFACTS_FOLDER');
  process.exit(2);
}
fs.mkdirSync(artifacts, { recursive: true });
driver.data = data;
driver.artifacts = artifacts;

// Every record of the save database, as the browser holds it.
async function storedRecords(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const records = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) {
          db.close();
          resolve(records);
          return;
        }
        const v = c.value;
        records[c.key] = {
          dated: v.timestamp instanceof Date,
          bytes: v.contents instanceof Uint8Array ? Array.from(v.contents) : null,
          from: v.from, reason: v.reason,
        };
        c.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    };
  }));
}

const int32At = (bytes, offset) =>
  (bytes[offset] & 255) | (bytes[offset + 1] & 255) << 8 | (bytes[offset + 2] & 255) << 16 | bytes[offset + 3] << 24;

// The key screen: a slot clicked, a key pressed, and back to the main menu (which saves).
async function rebind(page, slotY, key) {
  await click(page, 512, 446);  // KEYS
  await sleep(500);
  await click(page, 512, slotY);
  await sleep(300);
  await press(page, key);
  await sleep(200);
  await press(page, 'Escape');
  await sleep(300);
}
const player1Jump = 292, player2Jump = 488;

// The game's own notice of a failed save: red letters on the line below the buttons,
// and how wide they run (10 pixels a letter).
function redOnNoticeLine(shot) {
  let red = 0, left = 1024, right = 0;
  for (let y = 682; y < 706; ++y)
    for (let x = 312; x < 712; ++x) {
      const [r, g, b] = shot.at(x, y);
      if (r > 180 && g < 60 && b < 60) ++red, left = Math.min(left, x), right = Math.max(right, x);
    }
  return red && { red, width: right - left + 1 };
}

function watch(page, problems, expected) {
  page.on('console', (m) => {
    if (m.type() === 'error' && !expected.some((e) => e.test(m.text()))) problems.push(m.text());
    if (!/GL Driver Message|ScriptProcessorNode/.test(m.text())) console.log(`   page: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(String(e)));
}

async function damagedAndTwoTabs(session, problems) {
  const context = await session.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const first = await context.newPage();
  watch(first, problems, [/the stored \/saves\/scores\.dat was damaged/]);
  await openPage(first, session.url);
  await runToMenu(first, 1);

  step('a stored record whose timestamp is no date: set aside and told; the game saves on');
  await first.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/saves');
    open.onsuccess = () => {
      const tx = open.result.transaction('FILE_DATA', 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: 12345, mode: 33188, contents: new Uint8Array(8) }, '/saves/scores.dat');
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
    open.onerror = () => reject(open.error);
  }));
  const second = await context.newPage();
  watch(second, problems, [/the stored \/saves\/scores\.dat was damaged/]);
  await openPage(second, session.url);
  await runToMenu(second, 1);
  const told = await second.locator('#notice').textContent();
  if (!/scores\.dat .*damaged \(its timestamp is not a date\)/.test(told)) throw new Error(`the page told: "${told}"`);
  const records = await until('the damaged record set aside and a good scores.dat stored', 20, async () => {
    const r = await storedRecords(second);
    const aside = Object.keys(r).find((k) => k.startsWith('set-aside ') && r[k].from === '/saves/scores.dat');
    const scores = r['/saves/scores.dat'];
    return aside && scores && scores.dated && scores.bytes.length > 8 ? r : null;
  });
  console.log(`   stored: ${Object.keys(records).join(', ')}`);

  step('the first tab binds a key; the second tab\'s keys.dat follows');
  // A tab in the background gets no animation frames.
  await first.bringToFront();
  await rebind(first, player2Jump, 'v');
  await until('the second tab holds the first tab\'s keys.dat', 20, async () => {
    const bytes = await second.evaluate(() => Array.from(Module.FS.readFile('/saves/keys.dat')));
    return bytes.length === 40 && int32At(bytes, 28) === 86;
  });
  await context.close();
}

async function storageFull(session, problems) {
  const context = await session.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  watch(page, problems, [/cannot write \/saves\/.* to the browser's storage \(QuotaExceededError/]);
  // The quota holds only when given before the site first touches its storage.
  const cdp = await context.newCDPSession(page);
  const origin = new URL(session.url).origin;
  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1024 });

  step('storage full: a key save is refused, and told on the page and in the game');
  await openPage(page, session.url);
  await runToMenu(page, 1);
  // The first start's own saves were refused too; their notice goes first.
  await until('the notice of the start\'s saves passed', 10, async () => !redOnNoticeLine(await grab(page)));
  await rebind(page, player1Jump, 'z');
  // "KEYS NOT SAVED" is 14 letters, "HISCORES NOT SAVED" 18.
  const shown = await until('the game showed KEYS NOT SAVED', 10, async () => {
    const n = redOnNoticeLine(await grab(page));
    return n && n.red > 150 ? n : null;
  });
  if (shown.width > 150) throw new Error(`the game's notice is ${shown.width} pixels wide: not KEYS NOT SAVED`);
  await grab(page, 'storage-full');
  const told = await page.locator('#notice').textContent();
  if (!/^Keys( and Hiscores)? not saved in this browser \(QuotaExceededError/.test(told))
    throw new Error(`the page told: "${told}"`);
  const refused = (await storedRecords(page))['/saves/keys.dat'];
  if (refused) throw new Error('a refused keys.dat reached the storage');
  if ((await pageState(page)).keys[2] !== 90) throw new Error('the game lost the binding it could not store');
  console.log(`   the page told: ${told.split('\n')[0]}; the game's notice: ${shown.red} red pixels, ${shown.width} wide`);

  step('space freed: the next save is kept, and the reload reads it');
  await cdp.send('Storage.overrideQuotaForOrigin', { origin });
  await rebind(page, player1Jump, 'c');
  await until('keys.dat stored with C for player 1 JUMP and the notice gone', 20, async () => {
    const r = await storedRecords(page);
    const keys = r['/saves/keys.dat'];
    return keys && int32At(keys.bytes, 8) === 67 && r['/saves/scores.dat'] && await page.locator('#notice').isHidden();
  });
  await openPage(page, session.url);
  await runToMenu(page, 1);
  const keys = (await pageState(page)).keys;
  if (keys[2] !== 67) throw new Error(`after the reload player 1 JUMP is ${keys[2]}, not C (67)`);
  await context.close();
}

// A game played with right held, crash after crash, to the name entry of the hiscore screen.
async function playToNameEntry(page) {
  await page.bringToFront();  // a tab in the background gets no animation frames
  await click(page, 512, 246);  // START
  await until('a game started', 10, async () => (await pageState(page)).mode === 1);
  await page.keyboard.down('ArrowRight');
  await until('the game over led to the name entry', 180, async () => (await pageState(page)).naming === 1);
  await page.keyboard.up('ArrowRight');
}

async function typeName(page, letters) {
  await page.bringToFront();
  for (const letter of letters) await press(page, letter);
  await press(page, 'Enter');
}

const storedText = async (page, file) => {
  const record = (await storedRecords(page))[file];
  return record && record.bytes ? String.fromCharCode(...record.bytes) : '';
};

async function twoTabsBothKeepAHiscore(session, problems) {
  const context = await session.browser.newContext({ viewport: { width: 1024, height: 768 } });
  const first = await context.newPage(), second = await context.newPage();
  watch(first, problems, []);
  watch(second, problems, []);
  step('two tabs each play to a name entry; neither has seen the other\'s hiscore when it saves');
  for (const page of [first, second]) {
    await page.bringToFront();
    await openPage(page, session.url);
    await runToMenu(page, 1);
  }
  await playToNameEntry(first);
  await playToNameEntry(second);
  await typeName(first, 'ann');
  await until('the first tab\'s hiscore stored', 20, async () => (await storedText(first, '/saves/scores.dat')).includes('ANN'));
  await typeName(second, 'bo');
  const stored = await until('both tabs\' hiscores stored', 20, async () => {
    const text = await storedText(second, '/saves/scores.dat');
    return text.includes('ANN') && text.includes('BO') ? text : null;
  });
  console.log(`   scores.dat holds ANN and BO (${stored.length} bytes)`);
  await openPage(first, session.url);
  await runToMenu(first, 1);
  const read = await first.evaluate(() => String.fromCharCode(...Module.FS.readFile('/saves/scores.dat')));
  if (!read.includes('ANN') || !read.includes('BO')) throw new Error('after a reload the game\'s table misses a name');
  await context.close();
}

async function main() {
  const session = await start(site);
  const problems = [];
  try {
    await damagedAndTwoTabs(session, problems);
    await storageFull(session, problems);
    await twoTabsBothKeepAHiscore(session, problems);
    if (problems.length) throw new Error(`the page reported errors:\n  ${problems.join('\n  ')}`);
    console.log('ok: damaged records set aside, tabs follow each other, a refused save is told and the next one kept, ' +
      'two tabs both keep a hiscore');
  } finally {
    await session.stop();
  }
}

main().catch((e) => {
  console.error(`FAIL: ${e.message}`);
  process.exit(1);
});
