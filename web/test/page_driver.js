// Drives the game's page in Debian's headless Chromium for the browser test and
// the browser benchmark: launch, clicks and keys held over several frames (the
// game samples its input once a frame), and the canvas read back in game pixels.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { PNG } = require('pngjs');
const { serve } = require('../serve.js');

// The flags this machine's closed network and a root user need.
const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=no-user-gesture-required'];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function step(text) { console.log(`-- ${text}`); }

async function until(what, seconds, check) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${what}: not within ${seconds} s`);
    await sleep(100);
  }
}

// The canvas as the player sees it, in game pixels (the page scales it by CSS only).
async function grab(page, name) {
  const size = await page.evaluate(() => [document.getElementById('canvas').width,
    document.getElementById('canvas').height]);
  const buffer = await page.locator('#canvas').screenshot();
  if (name) fs.writeFileSync(path.join(driver.artifacts, `${name}.png`), buffer);
  const png = PNG.sync.read(buffer);
  const sx = png.width / size[0], sy = png.height / size[1];
  return {
    width: size[0], height: size[1],
    at(x, y) {
      const i = (Math.floor(y * sy) * png.width + Math.floor(x * sx)) * 4;
      return [png.data[i], png.data[i + 1], png.data[i + 2]];
    },
  };
}

// Mean absolute difference per channel between two rectangles' pixels.
function difference(a, b, x, y, w, h, bAt = (px, py) => b.at(px, py)) {
  let sum = 0;
  for (let py = y; py < y + h; py += 2)
    for (let px = x; px < x + w; px += 2) {
      const p = a.at(px, py), q = bAt(px, py);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
    }
  return sum / (3 * Math.ceil(w / 2) * Math.ceil(h / 2));
}

// Pixels of a rectangle that changed clearly (by more than 48 in some channel).
function changedPixels(a, b, x, y, w, h) {
  let count = 0;
  for (let py = y; py < y + h; ++py)
    for (let px = x; px < x + w; ++px) {
      const p = a.at(px, py), q = b.at(px, py);
      if (Math.abs(p[0] - q[0]) > 48 || Math.abs(p[1] - q[1]) > 48 || Math.abs(p[2] - q[2]) > 48) ++count;
    }
  return count;
}

// The menu screens tile menu.png from the top-left corner; left of the buttons nothing covers it.
function menuBackgroundDifference(shot, set) {
  const tile = PNG.sync.read(fs.readFileSync(path.join(driver.data, `gfx-${set}`, 'menu.png')));
  const tileAt = (x, y) => {
    const i = ((y % tile.height) * tile.width + (x % tile.width)) * 4;
    return [tile.data[i], tile.data[i + 1], tile.data[i + 2]];
  };
  return difference(shot, null, 10, 170, 100, 80, tileAt);
}

// A click held over several frames: the game samples the mouse once a frame.
async function click(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  const size = await page.evaluate(() => [document.getElementById('canvas').width,
    document.getElementById('canvas').height]);
  await page.mouse.move(box.x + (x + 0.5) * box.width / size[0], box.y + (y + 0.5) * box.height / size[1]);
  await sleep(100);
  await page.mouse.down();
  await sleep(150);
  await page.mouse.up();
  await sleep(100);
}

async function press(page, key) {
  await page.keyboard.down(key);
  await sleep(150);
  await page.keyboard.up(key);
  await sleep(100);
}

async function canvasSize(page) {
  return page.evaluate(() => `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`);
}

// url: null for the page already loading (after "Play again").
async function openPage(page, url, shotName) {
  if (url) await page.goto(url);
  await until('the page loaded the game and offered to start', 120,
    () => page.locator('#start').isVisible());
  if (shotName) await page.screenshot({ path: path.join(driver.artifacts, `${shotName}.png`) });
  await page.click('#start');
  await until('the launcher came up', 30, async () => (await canvasSize(page)) === '640x480');
  await sleep(300);
}

async function runToMenu(page, set, shotName) {
  await click(page, 320, 150);
  await until('the game display opened after RUN', 60, async () => (await canvasSize(page)) === '1024x768');
  const menu = await until(`the main menu of picture set ${set} showed`, 60, async () => {
    const shot = await grab(page);
    return menuBackgroundDifference(shot, set) < 6 ? shot : null;
  });
  await grab(page, shotName);
  return menu;
}

// Which context the game's canvas drew with ('webgl' or '2d'), and whether the page chose WebGL.
async function canvasRenderer(page) {
  return page.evaluate(() => ({
    // A canvas gives back the kind of context it already has, and null for another kind.
    used: Module.canvas.getContext('2d') ? '2d' : 'webgl',
    webGlChosen: Module.kivoraWebGl,
  }));
}

// What the running game tells the page (mode, menu screen, player 1's keys).
async function pageState(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._kivora_page_state())));
}

// The site served on a free port of 127.0.0.1 and Debian's Chromium started headless.
async function start(site) {
  const server = await new Promise((resolve) => serve(site, 0, (s, url) => resolve({ s, url })));
  const browser = await chromium.launch({
    executablePath: process.env.KIVORA_CHROMIUM || '/usr/bin/chromium', headless: true, args: chromiumFlags,
  });
  return { url: server.url, browser, async stop() { await browser.close(); server.s.close(); } };
}

// Where pictures are read from (the native build's data folder) and screenshots written.
const driver = { data: '', artifacts: '' };

module.exports = { driver, start, step, sleep, until, grab, difference, changedPixels, menuBackgroundDifference, click, press,
  canvasSize, openPage, runToMenu, pageState, canvasRenderer };
