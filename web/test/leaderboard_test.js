// The site served by kivora-server beside its API, in Debian's headless
// Chromium: a real run is sent and verified, the leaderboard lists it (on a
// phone too), Watch replays it in the game's page at 4x to its end, where the
// score the replay reached agrees with the listed one; the download is the
// run's bytes; the page offers to send hiscores, remembered in the browser. The
// same site as plain files offers neither. Paths that climb out of the site
// get nothing.
//
//   node leaderboard_test.js SITE_FOLDER GAME_ROOT SERVER_EXE RUN_FILE ARTIFACTS_FOLDER
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');
const { serve } = require('../serve.js');
const { step, sleep, until } = require('./page_driver.js');

const [site, gameRoot, serverExe, runFile, artifacts] = process.argv.slice(2);
if (!artifacts) {
  console.error('usage: node leaderboard_test.js SITE_FOLDER GAME_ROOT SERVER_EXE RUN_FILE ARTIFACTS_FOLDER');
  process.exit(2);
}
fs.mkdirSync(artifacts, { recursive: true });
const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// A request as it is written: node's own path handling is not in the way.
function request(url, method = 'GET', body = null) {
  return new Promise((resolve, reject) => {
    const u = new URL(url);
    const r = http.request({ host: u.hostname, port: u.port, path: url.slice(u.origin.length), method },
      (response) => {
        const parts = [];
        response.on('data', (d) => parts.push(d));
        response.on('end', () => resolve({ status: response.statusCode, body: Buffer.concat(parts) }));
      });
    r.on('error', reject);
    if (body) r.write(body);
    r.end();
  });
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kivora-board-'));
  const server = spawn(serverExe, ['--database', path.join(work, 'board.sqlite'), '--port', '0', '--data', gameRoot,
    '--site', site], { stdio: ['ignore', 'pipe', 'inherit'] });
  let statics = null, browser = null;
  try {
    const origin = await new Promise((resolve, reject) => {
      let text = '';
      server.stdout.on('data', (d) => {
        text += d;
        const m = /serving (http:\/\/[^\s]+)\//.exec(text);
        if (m) resolve(m[1]);
      });
      server.on('exit', (code) => reject(new Error(`kivora-server ended (${code})`)));
    });

    step('a real run sent and verified');
    const run = fs.readFileSync(runFile);
    const sent = await request(`${origin}/api/runs`, 'POST', run);
    if (sent.status !== 202) throw new Error(`the run was not taken: ${sent.status} ${sent.body}`);
    const id = JSON.parse(sent.body).id;
    const verified = await until('the run verified', 60, async () => {
      const status = JSON.parse((await request(`${origin}/api/runs/${id}`)).body);
      if (status.status === 'rejected') throw new Error(`the run was rejected: ${status.reason}`);
      return status.status === 'verified' ? status : null;
    });
    const entry = verified.entries[0];
    console.log(`run ${id}: ${entry.name} ${entry.score}`);

    step('paths that climb out of the site');
    for (const p of ['/../../../../etc/passwd', '/%2e%2e/%2e%2e/%2e%2e/%2e%2e/etc/passwd', '/..%2f..%2f..%2fetc/passwd',
      '/leaderboard/../../etc/passwd']) {
      const got = await request(origin + p);
      if (got.status === 200 || got.body.includes('root:')) throw new Error(`${p} was answered ${got.status}`);
    }

    browser = await chromium.launch({ executablePath: process.env.KIVORA_CHROMIUM || '/usr/bin/chromium',
      headless: true, args: chromiumFlags });

    step('the leaderboard lists the run, on a phone too');
    const phone = await browser.newPage({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
    await phone.goto(`${origin}/leaderboard?players=${entry.players}&set=${entry.pictureSet}`);
    await until('the phone\'s table filled', 20, () => phone.locator('#rows tr').count());
    const fits = await phone.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
    await phone.screenshot({ path: path.join(artifacts, 'leaderboard-phone.png') });
    if (!fits) throw new Error('the leaderboard is wider than a phone');
    await phone.close();

    const page = await browser.newPage({ viewport: { width: 1100, height: 900 } });
    await page.goto(`${origin}/leaderboard?players=${entry.players}&set=${entry.pictureSet}`);
    await until('the table filled', 20, () => page.locator('#rows tr').count());
    const cells = await page.locator('#rows tr').first().locator('td').allTextContents();
    if (cells[0] !== '1' || cells[1] !== entry.name || cells[2] !== String(entry.score))
      throw new Error(`the first row is ${JSON.stringify(cells)}`);
    await page.screenshot({ path: path.join(artifacts, 'leaderboard.png') });
    const download = await page.locator('#rows tr').first().locator('a').getAttribute('href');
    const file = await request(new URL(download, `${origin}/leaderboard`).href);
    if (file.status !== 200 || !file.body.equals(run)) throw new Error('the download is not the run');

    step('Watch: the run replays at 4x to the listed score');
    await page.locator('#rows tr').first().locator('button').click();
    await until('the watch page offered the run', 120, () => page.locator('#start').isVisible());
    await page.click('#start');
    await until('the watch controls showed', 20, () => page.locator('#watchbar').isVisible());
    await page.click('#watchbar .speed[data-speed="4"]');
    await sleep(1500);
    await page.screenshot({ path: path.join(artifacts, 'watching.png') });
    await page.click('#watch-pause');
    await sleep(500);
    await page.click('#watch-pause');
    await until('the replay ended', 300, () => page.locator('#watch-end').isVisible());
    const end = await page.locator('#watch-end').evaluate((e) => ({ ...e.dataset, text: e.textContent }));
    await page.screenshot({ path: path.join(artifacts, 'watch-end.png') });
    console.log(end.text);
    if (end.agree !== 'true' || !end.reached.split(' ').includes(String(entry.score)))
      throw new Error(`the replay ended on ${end.reached}, the table lists ${end.listed}`);
    const back = await page.locator('#watch-end a').getAttribute('href');
    if (!back.startsWith('/leaderboard?')) throw new Error(`the way back is ${back}`);

    step('the page served by the server offers to send, off until chosen, remembered');
    await page.goto(`${origin}/`);
    await until('the send choice showed', 60, () => page.locator('#site').isVisible());
    if (await page.locator('#send-scores').isChecked()) throw new Error('sending was on before the player chose it');
    await page.locator('#send-scores').check();
    await page.reload();
    await until('the send choice showed again', 60, () => page.locator('#site').isVisible());
    if (!(await page.locator('#send-scores').isChecked())) throw new Error('the choice was not remembered');

    step('the same site as plain files: no send choice, no leaderboard link');
    statics = await new Promise((resolve) => serve(site, 0, (s, url) => resolve({ s, url })));
    await page.goto(statics.url);
    await until('the page loaded', 120, () => page.locator('#start').isVisible());
    if (await page.locator('#site').isVisible()) throw new Error('a plain site offers to send');
    console.log('ok: listed, watched to the same score, downloaded, the send choice only where a server is');
  } finally {
    if (browser) await browser.close();
    if (statics) statics.s.close();
    server.kill('SIGTERM');
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`FAIL: ${e.message}`);
  process.exit(1);
});
