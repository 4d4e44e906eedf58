// The browser's build (scripts/web) in headless Chromium, driven by puppeteer-core: what a player
// on a desktop or a phone does and sees. Every wait is for a signal the page gives
// (window.fivereels: ready, scene, frames, node(path)), each bounded by a timeout.
//
//   node --test tests/web/browser.test.js      (scripts/test runs it)
//
// FIVEREELS_WEB_ROOT: the built site (default build/web); FIVEREELS_CHROMIUM: the browser
// (default: chromium found on PATH).

'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve} = require('./serve');

const ROOT = process.env.FIVEREELS_WEB_ROOT || path.join(__dirname, '..', '..', 'build', 'web');
const READY_MS = 60000;  // a cold start on a slow machine: download, compile, first frame
const STEP_MS = 20000;   // one scene change, one hand

let site;
let browser;
const problems = [];  // console errors and uncaught exceptions of every page

function findChromium() {
  if (process.env.FIVEREELS_CHROMIUM) return process.env.FIVEREELS_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH; install it (scripts/test does) or set FIVEREELS_CHROMIUM');
}

test.before(async () => {
  assert.ok(fs.existsSync(path.join(ROOT, 'index.html')), ROOT + ' is not built (scripts/web)');
  site = await serve(ROOT, 0);
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--mute-audio',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args: args});
});

test.after(async () => {
  if (browser) await browser.close();
  if (site) site.server.close();
});

// A page of the game in a context (a profile: its own storage), started and shown whole.
async function open(context, viewport) {
  const page = await context.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(String(e)));
  if (viewport) await page.setViewport(viewport);
  await page.goto(site.url);
  await ready(page);
  return page;
}

async function ready(page) {
  await page.waitForFunction(() => window.fivereels && window.fivereels.ready,
                             {timeout: READY_MS});
}

function node(page, nodePath) {
  return page.evaluate((p) => window.fivereels.node(p), nodePath);
}

// A press in the middle of a node, as the player's mouse or finger.
async function press(page, nodePath, how) {
  const n = await node(page, nodePath);
  assert.ok(n && n.shown, nodePath + ' is not on screen: ' + JSON.stringify(n));
  const x = n.x + n.w / 2;
  const y = n.y + n.h / 2;
  if (how === 'touch')
    await page.touchscreen.tap(x, y);
  else
    await page.mouse.click(x, y);
}

// Waits for a page function to hold; on a timeout the error says what was awaited and how the
// game stood.
async function until(page, what, fn, ...args) {
  try {
    return await page.waitForFunction(fn, {timeout: STEP_MS}, ...args);
  } catch (e) {
    const state = await page.evaluate(() => {
      const f = window.fivereels;
      const text = (p) => (f.node(p) || {}).text;
      const ad = f.node('DontDestroyOnLoad/Ads/Interstitial');
      return JSON.stringify({
        scene: f.scene, frames: f.frames, play: text('panel/button4/label'),
        credit: text('display/credit'), ad: ad && ad.shown,
        save: (/PCREDIT (-?\d+)/.exec(localStorage.getItem('fivereels.save') || '') || [])[1],
      });
    }).catch(() => '(page gone)');
    throw new Error('waited ' + STEP_MS + ' ms for ' + what + '; the game: ' + state);
  }
}

// The menu as a player finds it once it has settled: its banner ad is up. (A machine opened in
// the menu's first moments finds the banner shown over its button panel, blocking it: a fault of
// the menu left to its owners, not of the browser.)
function menuSettled(page) {
  return until(page, 'the menu\'s banner', () => {
    const b = window.fivereels.node('DontDestroyOnLoad/Ads/Banner');
    return window.fivereels.scene === 'MainMenu' && b && b.shown;
  });
}

function waitScene(page, name) {
  return until(page, 'scene ' + name, (n) => window.fivereels.scene === n, name);
}

function waitPressable(page, nodePath) {
  return until(page, nodePath + ' to be pressable', (p) => {
    const n = window.fivereels.node(p);
    return n && n.shown && n.pressable;
  }, nodePath);
}

// The balance in the browser's save, or null before the first save.
function savedCredit(page) {
  return page.evaluate(() => {
    const m = /\nPCREDIT (-?\d+)\n/.exec(localStorage.getItem('fivereels.save') || '');
    return m ? Number(m[1]) : null;
  });
}

// Plays one hand on a machine without bonus screens (the classic one; how: 'mouse', 'touch' or
// 'key' for Space) and waits for it to be over: the save has changed (each hand adds to the
// jackpots as it takes the bet), the play button reads as before the hand (not STOP) and the
// credit shown is the saved one (a prize is counted in). When the press brings the ad stand-in's interstitial instead (every few hands),
// it is closed as soon as it may be, and PLAY pressed again. Returns the saved balance.
async function playHand(page, how) {
  const play = 'panel/button4';
  const ad = 'DontDestroyOnLoad/Ads/Interstitial';
  const pressPlay = async () => {
    await waitPressable(page, play);
    if (how === 'key')
      await page.keyboard.press('Space');
    else
      await press(page, play, how);
  };
  const label = (await node(page, play + '/label')).text;
  const before = await page.evaluate(() => localStorage.getItem('fivereels.save'));
  await pressPlay();
  const what = await until(page, 'a hand or an ad', (b, a) => {
    if (localStorage.getItem('fivereels.save') !== b) return 'hand';
    const n = window.fivereels.node(a);
    return n && n.shown ? 'ad' : false;
  }, before, ad);
  if ((await what.jsonValue()) === 'ad') {
    // Closable once its close button stops counting down.
    await until(page, 'the ad to be closable',
                (a) => !/\d/.test(window.fivereels.node(a + '/close/label').text), ad);
    await press(page, ad + '/close', how === 'key' ? 'mouse' : how);
    await until(page, 'the ad to close', (a) => !window.fivereels.node(a).shown, ad);
    await pressPlay();
    await until(page, 'the hand after the ad', (b) => localStorage.getItem('fivereels.save') !== b,
                before);
  }
  const saved = await savedCredit(page);
  await until(page, 'the hand to end with ' + saved + ' shown', (p, l, c) => {
    const f = window.fivereels;
    return f.node(p + '/label').text === l && Number(f.node('display/credit').text) === c;
  }, play, label, saved);
  return saved;
}

// How much of the canvas shows a picture: the share of lit sample points and the number of
// different colours among them.
function canvasLook(page) {
  return page.evaluate(() => {
    const c = document.getElementById('game');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let lit = 0;
    let samples = 0;
    for (let i = 0; i < d.length; i += 4 * 97) {
      ++samples;
      if (d[i] + d[i + 1] + d[i + 2] > 30) ++lit;
      colours.add((d[i] >> 4) * 256 + (d[i + 1] >> 4) * 16 + (d[i + 2] >> 4));
    }
    return {lit: lit / samples, colours: colours.size, width: c.width, height: c.height};
  });
}

// Width and height of a PNG file, from its header.
function pngSize(file) {
  const head = Buffer.alloc(24);
  const fd = fs.openSync(file, 'r');
  fs.readSync(fd, head, 0, 24, 0);
  fs.closeSync(fd);
  assert.equal(head.toString('latin1', 1, 4), 'PNG', file + ' is not a PNG');
  return [head.readUInt32BE(16), head.readUInt32BE(20)];
}

test('the baked art is whole: every pack is there and holds the pictures it lists', () => {
  const art = path.join(ROOT, 'art');
  const m = JSON.parse(fs.readFileSync(path.join(art, 'manifest.json'), 'utf8'));
  const sizes = m.packs.map((p) => pngSize(path.join(art, p)));
  const used = new Set();
  m.entries.forEach(([pack, x, y, w, h, px, py], id) => {
    assert.ok(pack >= 0 && pack < sizes.length, 'entry ' + id + ' names no pack');
    const [pw, ph] = sizes[pack];
    assert.ok(w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= pw && y + h <= ph,
              'entry ' + id + ' lies outside ' + m.packs[pack]);
    assert.ok(px >= 0 && px <= 1 && py >= 0 && py <= 1, 'entry ' + id + ' has no pivot');
    used.add(pack);
  });
  assert.equal(used.size, m.packs.length, 'a pack holds no picture');
  const ids = [...Object.values(m.singles), ...Object.values(m.drawn), ...Object.values(m.lists).flat()];
  assert.equal(new Set(ids).size, m.entries.length, 'pictures listed twice or not at all');
  assert.ok(m.packs.includes('first.png'), 'the first screen has no pack of its own');
});

test('the menu is drawn whole at the device pixel ratio and frames keep coming', async () => {
  const context = await browser.createBrowserContext();
  const page = await open(context, {width: 1280, height: 720, deviceScaleFactor: 2});
  assert.equal(await page.evaluate(() => window.fivereels.scene), 'MainMenu');
  const look = await canvasLook(page);
  assert.equal(look.width, 2560);
  assert.equal(look.height, 1440);
  assert.ok(look.lit > 0.9, 'mostly dark: ' + JSON.stringify(look));
  assert.ok(look.colours > 40, 'too few colours: ' + JSON.stringify(look));
  const credit = await node(page, 'main/credit/amount');
  assert.match(credit.text, /^\d+$/);
  const frames = await page.evaluate(() => window.fivereels.frames);
  await until(page, 'frames to keep coming', (f) => window.fivereels.frames >= f + 30, frames);
  // A new window size clears the canvas: it is drawn again in the new shape (the menu's
  // background covers the window beyond the letterbox).
  const drawn = await page.evaluate(() => window.fivereels.drawn);
  await page.setViewport({width: 900, height: 700, deviceScaleFactor: 2});
  await until(page, 'a drawing at the new size', (d) => {
    const c = document.getElementById('game');
    return c.width === 1800 && c.height === 1400 && window.fivereels.drawn > d;
  }, drawn);
  const resized = await canvasLook(page);
  assert.ok(resized.lit > 0.9 && resized.colours > 40, 'not drawn again: ' + JSON.stringify(resized));
  await context.close();
});

test('a hand plays on a machine: the balance changes, is saved, and a reload keeps it', async () => {
  const context = await browser.createBrowserContext();
  const page = await open(context, {width: 1280, height: 720});
  const start = Number((await node(page, 'main/credit/amount')).text);
  assert.ok(start > 0, 'no balance on the menu');
  await menuSettled(page);
  await press(page, 'main/games/game0');
  await waitScene(page, 'GameClassic');
  const first = await playHand(page, 'mouse');
  const second = await playHand(page, 'key');  // Space plays, as on the desktop
  assert.ok(first !== start || second !== first, 'two hands and the balance never moved');
  await page.reload();
  await ready(page);
  assert.equal(Number((await node(page, 'main/credit/amount')).text), second);
  await context.close();
});

test('a machine opens from the menu and its menu button comes back, by mouse and by key',
     async () => {
       const context = await browser.createBrowserContext();
       const page = await open(context, {width: 1280, height: 720});
       await menuSettled(page);
       await press(page, 'main/games/game0');
       await waitScene(page, 'GameClassic');
       await press(page, 'panel/exit');
       await waitScene(page, 'MainMenu');
       await page.keyboard.press('2');
       await waitScene(page, 'GameEX');
       await context.close();
     });

for (const phone of [
  {name: 'held upright (the game turned sideways)', width: 390, height: 844},
  {name: 'held sideways', width: 844, height: 390},
]) {
  test('taps work on a phone ' + phone.name, async () => {
    const context = await browser.createBrowserContext();
    const page = await open(context, {
      width: phone.width, height: phone.height, deviceScaleFactor: 3, isMobile: true,
      hasTouch: true,
    });
    const look = await canvasLook(page);
    assert.equal(look.width, Math.max(phone.width, phone.height) * 3);
    assert.equal(look.height, Math.min(phone.width, phone.height) * 3);
    await menuSettled(page);
    // The classic machine: no bonus screen that a hand could lead into.
    await press(page, 'main/games/game0', 'touch');
    await waitScene(page, 'GameClassic');
    await playHand(page, 'touch');
    await press(page, 'panel/exit', 'touch');
    await waitScene(page, 'MainMenu');
    await context.close();
  });
}

test('sound starts with the first press; the offers open and close; EXIT ends the game',
     async () => {
       const context = await browser.createBrowserContext();
       const page = await open(context, {width: 1280, height: 720});
       // Browsers start sound only after a gesture: no audio context before it.
       assert.equal(await page.evaluate(() => FiveReelsWeb.audio.ctx), null);
       await menuSettled(page);
       await press(page, 'main/moreCredit');
       await until(page, 'the offers', () => window.fivereels.node('moreCredit/title').shown);
       await until(page, 'sound running and a button heard', () => {
         const a = FiveReelsWeb.audio.ctx;
         return a && a.state === 'running' && window.fivereels.sounds.played > 0;
       });
       assert.ok((await page.evaluate(() => window.fivereels.sounds.looped)) > 0, 'no music');
       await press(page, 'moreCredit/back');
       await until(page, 'the menu again', () => window.fivereels.node('main/title').shown);
       await press(page, 'main/exit');
       await waitPressable(page, 'quit/panel/yes');  // "Quit the game?"
       await press(page, 'quit/panel/yes');
       await until(page, 'the end of the game', () => window.fivereels.state === 'ended');
       assert.ok(await page.evaluate(() => !document.getElementById('message').hidden));
       await context.close();
     });

test('a damaged save is kept aside and the player is told', async () => {
  const context = await browser.createBrowserContext();
  const page = await open(context);
  await page.evaluate(() => localStorage.setItem('fivereels.save', 'not a save'));
  await page.reload();
  await ready(page);
  const notice = await node(page, 'main/notice/text');
  assert.ok(notice.text.length > 0, 'no notice on the menu');
  const kept = await page.evaluate(() => Object.keys(localStorage)
                                             .filter((k) => k.startsWith('fivereels.save.damaged-'))
                                             .map((k) => localStorage.getItem(k)));
  assert.deepEqual(kept, ['not a save']);
  assert.match(await page.evaluate(() => localStorage.getItem('fivereels.save')),
               /^fivereels save 1\n/);
  await context.close();
});

test('a browser that keeps no site data plays on without saving and says so', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  // What a browser with site data blocked does: every use of localStorage throws.
  await page.evaluateOnNewDocument(() => {
    for (const name of ['getItem', 'setItem', 'removeItem'])
      Storage.prototype[name] = function () {
        throw new DOMException('The operation is insecure.', 'SecurityError');
      };
  });
  await page.goto(site.url);
  await ready(page);
  const notice = await node(page, 'main/notice/text');
  assert.ok(notice.text.length > 0, 'no word that nothing is saved');
  await menuSettled(page);
  await press(page, 'main/games/game0');
  await waitScene(page, 'GameClassic');
  await waitPressable(page, 'panel/button4');
  await context.close();
});

test('one tab at a time: a second tab waits until the first is closed', async () => {
  const context = await browser.createBrowserContext();
  const first = await open(context);
  const second = await context.newPage();
  second.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  await second.goto(site.url);
  await second.waitForFunction(() => window.fivereels.state === 'waiting', {timeout: STEP_MS});
  assert.equal(await second.evaluate(() => window.fivereels.frames), 0);
  await first.close();
  await ready(second);
  await context.close();
});

test('fullscreen comes on request: F11, and the settings screen\'s switch', async () => {
  const context = await browser.createBrowserContext();
  const page = await open(context);
  await page.keyboard.press('F11');
  await until(page, 'full screen by F11', () => document.fullscreenElement !== null);
  await page.keyboard.press('F11');
  await until(page, 'a window again', () => document.fullscreenElement === null);
  await menuSettled(page);
  await press(page, 'main/settings');
  await waitScene(page, 'Settings');
  await waitPressable(page, 'plate/fullscreen/switch');
  await press(page, 'plate/fullscreen/switch');
  await until(page, 'full screen by the switch', () => document.fullscreenElement !== null);
  await context.close();
});

test('a changed setting is kept over a reload', async () => {
  const context = await browser.createBrowserContext();
  const page = await open(context);
  await menuSettled(page);
  await press(page, 'main/settings');
  await waitScene(page, 'Settings');
  const value = 'plate/mute/switch/label';
  const before = (await node(page, value)).text;
  await press(page, 'plate/mute/switch');
  await until(page, 'the switch to turn', (v, b) => window.fivereels.node(v).text !== b, value,
              before);
  const after = (await node(page, value)).text;
  await until(page, 'the setting kept',
              () => /"mute":\s*true/.test(localStorage.getItem('fivereels.file.settings.json')));
  await page.reload();
  await ready(page);
  await menuSettled(page);
  await press(page, 'main/settings');
  await waitScene(page, 'Settings');
  assert.equal((await node(page, value)).text, after);
  await context.close();
});

test('no page wrote an error to the console', () => {
  assert.deepEqual(problems, []);
});
