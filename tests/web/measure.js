#!/usr/bin/env node
// Measures the browser's build in headless Chromium, served as scripts/web --serve does (gzip):
// what the first screen downloads, the time from navigation to its first whole frame (cold and
// from the cache), the wasm memory, and the main thread's work per frame on the menu and on a
// spinning machine. A report for people, not a test: run it by hand on an idle machine.
//
//   NODE_PATH=build/web-tests/node_modules node tests/web/measure.js [--runs N]

'use strict';

const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve} = require('./serve');

const ROOT = process.env.FIVEREELS_WEB_ROOT || path.join(__dirname, '..', '..', 'build', 'web');
const runsAt = process.argv.indexOf('--runs');
const RUNS = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 5;

function chromium() {
  if (process.env.FIVEREELS_CHROMIUM) return process.env.FIVEREELS_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  throw new Error('no chromium on PATH');
}

function median(values) {
  const v = values.slice().sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

function kind(url) {
  if (url.endsWith('.wasm')) return 'wasm';
  if (url.endsWith('.js')) return 'js';
  if (url.endsWith('.ttf')) return 'fonts';
  if (url.includes('/art/')) return 'art';
  return 'page';
}

// One cold start in a fresh profile: the bytes on the wire until the first whole frame, by kind.
async function coldStart(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 720});
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  const urls = new Map();
  const bytes = {};
  let ready = false;
  const before = {};
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
  cdp.on('Network.loadingFinished', (e) => {
    const k = kind(urls.get(e.requestId) || '');
    const into = ready ? bytes : before;
    into[k] = (into[k] || 0) + e.encodedDataLength;
  });
  await page.goto(url);
  await page.waitForFunction(() => window.fivereels && window.fivereels.ready, {timeout: 60000});
  ready = true;
  const readyAt = await page.evaluate(() => window.fivereels.readyAt);
  const timing = await page.evaluate(() => window.fivereels.timing);
  const memory = await page.evaluate(() => window.fivereels.memoryBytes());
  await new Promise((r) => setTimeout(r, 3000));  // what streams in after (prefetching)
  await context.close();
  return {readyAt, timing, before, after: bytes, memory};
}

// The main thread's work per frame while something runs: task and script time over the frames the
// game ran and the frames it drew in that while.
async function frameWork(page, seconds) {
  const m0 = await page.metrics();
  const f0 = await page.evaluate(() => [window.fivereels.frames, window.fivereels.drawn]);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const m1 = await page.metrics();
  const f1 = await page.evaluate(() => [window.fivereels.frames, window.fivereels.drawn]);
  const frames = f1[0] - f0[0];
  const drawn = f1[1] - f0[1];
  return {
    frames, drawn,
    taskMs: (m1.TaskDuration - m0.TaskDuration) * 1000 / Math.max(1, frames),
    scriptMs: (m1.ScriptDuration - m0.ScriptDuration) * 1000 / Math.max(1, frames),
    drawnTaskMs: (m1.TaskDuration - m0.TaskDuration) * 1000 / Math.max(1, drawn),
    fps: frames / seconds,
  };
}

(async () => {
  const site = await serve(ROOT, 0);
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium(), headless: true, args});

  const cold = [];
  for (let i = 0; i < RUNS; ++i) cold.push(await coldStart(browser, site.url));
  const first = cold[0];
  const total = (o) => Object.values(o).reduce((a, b) => a + b, 0);
  console.log('first screen, bytes on the wire (gzip) until its first whole frame:');
  for (const [k, v] of Object.entries(first.before)) console.log('  ' + k.padEnd(6) + (v / 1024).toFixed(0).padStart(7) + ' KiB');
  console.log('  total ' + (total(first.before) / 1024).toFixed(0).padStart(7) + ' KiB; then ' +
              (total(first.after) / 1024).toFixed(0) + ' KiB more prefetched in the next 3 s');
  const t = cold[cold.length - 1].timing;
  console.log('  (last cold start: compiled at ' + t.compiled.toFixed(0) + ' ms, main ' +
              t.main.toFixed(0) + ' to ' + t.mainReturned.toFixed(0) + ' ms)');
  console.log('navigation to first whole frame, cold (median of ' + RUNS + '): ' +
              median(cold.map((c) => c.readyAt)).toFixed(0) + ' ms (' +
              cold.map((c) => c.readyAt.toFixed(0)).join(', ') + ')');

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 720});
  await page.goto(site.url);
  await page.waitForFunction(() => window.fivereels.ready, {timeout: 60000});
  const warm = [];
  for (let i = 0; i < RUNS; ++i) {
    await page.reload();
    await page.waitForFunction(() => window.fivereels.ready, {timeout: 60000});
    warm.push(await page.evaluate(() => window.fivereels.readyAt));
  }
  console.log('navigation to first whole frame, from the cache (median): ' +
              median(warm).toFixed(0) + ' ms');
  console.log('wasm memory on the menu: ' + (first.memory / 1048576).toFixed(1) + ' MiB');

  const idle = await frameWork(page, 2);
  console.log('menu: ' + idle.frames + ' frames run, ' + idle.drawn + ' drawn in 2 s; ' +
              idle.taskMs.toFixed(2) + ' ms main-thread work per frame (' +
              idle.scriptMs.toFixed(2) + ' ms script)');
  // The menu settles (its banner is up) before a machine opens: see browser.test.js.
  await page.waitForFunction(() => {
    const b = window.fivereels.node('DontDestroyOnLoad/Ads/Banner');
    return b && b.shown;
  }, {timeout: 20000});
  await page.keyboard.press('1');
  await page.waitForFunction(() => window.fivereels.scene !== 'MainMenu', {timeout: 20000});
  await new Promise((r) => setTimeout(r, 1500));
  // Spins: Space plays a hand; the work is counted while the reels turn (the play button reads
  // STOP), over a few hands, each waited out before the next.
  const spin = {frames: 0, drawn: 0, task: 0, script: 0};
  const stopLabel = await page.evaluate(() => window.fivereels.node('panel/button4/label').text);
  for (let hand = 0; hand < 6; ++hand) {
    await page.waitForFunction((l) => window.fivereels.node('panel/button4/label').text === l,
                               {timeout: 20000}, stopLabel);
    await page.keyboard.press('Space');
    await page.waitForFunction((l) => window.fivereels.node('panel/button4/label').text !== l,
                               {timeout: 20000}, stopLabel);
    const spinning = await page.evaluate(() => window.fivereels.node('panel/button4/label').text);
    const m0 = await page.metrics();
    const f0 = await page.evaluate(() => [window.fivereels.frames, window.fivereels.drawn]);
    await page.waitForFunction((l) => window.fivereels.node('panel/button4/label').text !== l,
                               {timeout: 20000}, spinning);
    const m1 = await page.metrics();
    const f1 = await page.evaluate(() => [window.fivereels.frames, window.fivereels.drawn]);
    spin.frames += f1[0] - f0[0];
    spin.drawn += f1[1] - f0[1];
    spin.task += m1.TaskDuration - m0.TaskDuration;
    spin.script += m1.ScriptDuration - m0.ScriptDuration;
    // The hand ends (any prize counted, the ad stand-in's interstitial closed) before the next.
    await new Promise((r) => setTimeout(r, 4000));
    const ad = await page.evaluate(() => window.fivereels.node('DontDestroyOnLoad/Ads/Interstitial').shown);
    if (ad) await new Promise((r) => setTimeout(r, 4000)), await page.keyboard.press('Escape');
  }
  console.log('machine ' + (await page.evaluate(() => window.fivereels.scene)) + ', spinning: ' +
              spin.frames + ' frames run, ' + spin.drawn + ' drawn; ' +
              (spin.task * 1000 / Math.max(1, spin.drawn)).toFixed(1) +
              ' ms main-thread work per frame drawn (' +
              (spin.script * 1000 / Math.max(1, spin.drawn)).toFixed(1) + ' ms of it script)');
  console.log('wasm memory in the machine: ' +
              ((await page.evaluate(() => window.fivereels.memoryBytes())) / 1048576).toFixed(1) +
              ' MiB');
  await browser.close();
  site.server.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
