// The browser page in a real browser: Debian's chromium, headless, driven through
// puppeteer-core. Pictures are compared pixel for pixel with facetraglass-capture's
// at the same clock; keys are real key events. Ends with the page's figures.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

import {processCpu, serve} from './page_support.mjs';

const pageDir = process.env.FACETRAGLASS_PAGE_DIR;
const capture = process.env.FACETRAGLASS_CAPTURE;
const native = process.env.FACETRAGLASS_NATIVE;
const chromium = process.env.FACETRAGLASS_CHROMIUM || '/usr/bin/chromium';
const clock = '1991-05-17T12:00:00';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'facetraglass-page-'));

let server;
let browser;
let origin;


before(async () => {
    server = await serve(pageDir);
    origin = `http://127.0.0.1:${server.address().port}`;
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--force-color-profile=srgb'];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    browser = await puppeteer.launch({executablePath: chromium, headless: true, args,
                                      userDataDir: fs.mkdtempSync(path.join(work, 'profile-'))});
});

after(async () => {
    await browser?.close();
    server?.close();
    fs.rmSync(work, {recursive: true, force: true});
});

// Each page in a context of its own, which headless chromium shows in a window of
// its own: pages side by side in one window would be background tabs, which get
// no animation frames and so run nothing.
// `prepare(page)` runs before the page loads.
async function open(query, viewport = {width: 640, height: 480}, prepare = null) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.done = () => context.close();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => {
        if (m.type() === 'error') errors.push(m.text());
    });
    page.errors = errors;
    await page.setViewport(viewport);
    if (prepare) await prepare(page);
    await page.goto(`${origin}/facetraglass.html${query}`);
    return page;
}

const state = (page) => page.evaluate(() => document.body.dataset.state);

async function waitForState(page, wanted, timeout = 90000) {
    await page.waitForFunction((w) => w.includes(document.body.dataset.state), {timeout}, wanted);
    return state(page);
}

// The canvas's picture as RGB bytes, and its size.
async function canvasRgb(page) {
    const {width, height, data} = await page.evaluate(() => {
        const c = document.getElementById('picture');
        const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const rgb = new Uint8Array(c.width * c.height * 3);
        for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
            rgb[j] = rgba[i];
            rgb[j + 1] = rgba[i + 1];
            rgb[j + 2] = rgba[i + 2];
        }
        let s = '';
        for (let i = 0; i < rgb.length; i += 0x8000) s += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
        return {width: c.width, height: c.height, data: btoa(s)};
    });
    return {width, height, rgb: Buffer.from(data, 'base64')};
}

// A PNG's pixels as RGB bytes, through ImageMagick.
function pngRgb(file, ...ops) {
    const size = execFileSync('convert', [file, ...ops, '-format', '%w %h', 'info:']).toString().split(' ').map(Number);
    return {width: size[0], height: size[1], rgb: execFileSync('convert', [file, ...ops, '-depth', '8', 'rgb:-'],
                                                              {maxBuffer: 1 << 26})};
}

let captures = 0;
// facetraglass-capture's picture at the end of a run, as RGB bytes.
function capturePicture(args, ...ops) {
    const file = path.join(work, `capture-${++captures}.png`);
    execFileSync(capture, ['--clock', clock, '--png', file, ...args], {stdio: ['ignore', 'ignore', 'pipe']});
    return {...pngRgb(file, ...ops), file};
}

function differingPixels(a, b) {
    assert.equal(`${a.width}x${a.height}`, `${b.width}x${b.height}`, 'picture sizes');
    let n = 0;
    for (let i = 0; i < a.rgb.length; i += 3) {
        if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) ++n;
    }
    return n;
}

// What the page shows in its viewport, as RGB bytes.
async function screenRgb(page) {
    const file = path.join(work, `screen-${++captures}.png`);
    await page.screenshot({path: file});
    return pngRgb(file);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Seconds each run of the page's turns is watched, with keys: long enough for
// several stalls, which come every second or two once the machine falls behind.
const seconds_of_turns = 20;

// Processes that keep `n` cores busy until stopped.
function busyWork(n) {
    const procs = [];
    for (let i = 0; i < n; ++i) procs.push(spawn(process.execPath, ['-e', 'for (;;) {}'], {stdio: 'ignore'}));
    return {stop: () => procs.forEach((p) => p.kill())};
}

// In the page: every long task, and how long after a keydown the help window is
// in a picture put on the canvas (the blank band below its text in one colour
// that is not black).
function watchTurns() {
    const test = {longTasks: [], keyAt: null, helpAfter: null};
    facetraglass.test = test;
    new PerformanceObserver((list) => {
        for (const e of list.getEntries()) test.longTasks.push(e.duration);
    }).observe({type: 'longtask'});
    const box = (heap, ptr, width) => {
        const at = (x, y) => new Uint32Array(heap.buffer, ptr + (y * width + x) * 4, 1)[0];
        const colour = at(340, 280);
        if ((colour & 0xffffff) === 0) return false;
        for (let x = 340; x <= 600; x += 4) if (at(x, 280) !== colour) return false;
        for (let y = 245; y <= 285; y += 4) if (at(340, y) !== colour || at(600, y) !== colour) return false;
        return true;
    };
    test.expectHelp = () => {
        test.keyAt = null;
        test.helpAfter = null;
    };
    window.addEventListener('keydown', (e) => {
        if (e.key === 'i') test.keyAt = e.timeStamp;
    }, true);
    const show = Module.pageShow;
    Module.pageShow = (ptr, width, height, rects, count) => {
        show(ptr, width, height, rects, count);
        if (test.keyAt !== null && test.helpAfter === null && width === 640 && box(Module.HEAPU8, ptr, width)) {
            test.helpAfter = performance.now() - test.keyAt;
        }
    };
}

// A few pages at a time: each test's timing must hold on a CI machine of 2 cores.
describe('the page', {concurrency: 4}, () => {
    test('the picture at 20 s is the capture runner\'s, and shows 1:1, doubled and letterboxed', async () => {
        const page = await open(`?clock=${clock}&args=9&until=20`);
        assert.equal(await waitForState(page, ['stopped', 'ended', 'failed']), 'stopped');
        const expected = capturePicture(['--until', '20', '--', '9']);
        assert.equal(differingPixels(await canvasRgb(page), expected), 0, 'canvas against the capture');
        assert.equal(differingPixels(await screenRgb(page), expected), 0, 'the page at 640 x 480 against the capture');

        await page.setViewport({width: 1280, height: 960});
        await sleep(200);
        const doubled = pngRgb(expected.file, '-sample', '200%');
        assert.equal(differingPixels(await screenRgb(page), doubled), 0,
                     'the page at 1280 x 960 against the capture doubled');

        // A wide viewport: black bars left and right of an 800 x 600 picture,
        // which is no whole multiple: the smooth stage shows, on the picture itself
        // as no whole multiple enlarges it; at 1400 x 1050 the sharp stage doubles
        // it first.
        const shownCanvas = () => page.evaluate(() => {
            const s = document.querySelector('canvas.shown');
            return {id: s.id, left: s.style.left, width: s.style.width, height: s.style.height,
                    rendering: getComputedStyle(s).imageRendering, size: `${s.width}x${s.height}`};
        });
        await page.setViewport({width: 1400, height: 1050});
        await sleep(200);
        assert.deepEqual(await shownCanvas(), {id: 'sharp', left: '0px', width: '1400px', height: '1050px',
                                               rendering: 'auto', size: '1280x960'});
        await page.setViewport({width: 1000, height: 600});
        await sleep(200);
        const wide = await screenRgb(page);
        assert.deepEqual(await shownCanvas(), {id: 'picture', left: '100px', width: '800px', height: '600px',
                                               rendering: 'auto', size: '640x480'});
        let barPixels = 0, lit = 0;
        for (let y = 0; y < 600; ++y) {
            for (const x of [0, 50, 99, 900, 950, 999]) {
                const i = (y * 1000 + x) * 3;
                ++barPixels;
                if (wide.rgb[i] | wide.rgb[i + 1] | wide.rgb[i + 2]) ++lit;
            }
        }
        assert.equal(lit, 0, `lit pixels in the black bars, of ${barPixels}`);
        assert.deepEqual(page.errors, []);
        await page.done();
    });

    // The title's colours cycle through a few rows at a time, which the page draws
    // again alone: at two moments, after many frames of it.
    for (const until of ['4', '7.3']) {
        test(`the title screen at ${until} s is the capture runner's`, async () => {
            const page = await open(`?clock=${clock}&until=${until}`, {width: 720, height: 540});
            assert.equal(await waitForState(page, ['stopped', 'ended', 'failed']), 'stopped');
            const expected = capturePicture(['--until', until]);
            assert.equal(differingPixels(await canvasRgb(page), expected), 0, 'canvas against the capture');
            assert.equal(differingPixels(await screenRgb(page), expected), 0,
                         'the page at 720 x 540 against the capture');
            assert.deepEqual(page.errors, []);
            await page.done();
        });
    }

    test('real keys: i opens the help window, any key closes it, p pauses', async () => {
        const page = await open(`?clock=${clock}&args=9&until=8`);
        await waitForState(page, ['running']);
        await sleep(1500);
        const drawing = await canvasRgb(page);
        await page.keyboard.press('i');
        await sleep(600);
        const help = await canvasRgb(page);
        await sleep(500);
        assert.ok(differingPixels(drawing, help) > 0, 'the help window appeared');
        assert.equal(differingPixels(help, await canvasRgb(page)), 0, 'the picture waits while help shows');
        await page.keyboard.press('x');
        await sleep(600);
        assert.ok(differingPixels(help, await canvasRgb(page)) > 0, 'drawing goes on after the help window');
        await page.keyboard.press('p');
        await sleep(400);
        const paused = await canvasRgb(page);
        await sleep(500);
        assert.equal(differingPixels(paused, await canvasRgb(page)), 0, 'the picture waits while paused');
        assert.equal(await waitForState(page, ['stopped', 'ended', 'failed']), 'stopped');

        // The keys as the program met them, and the same run in the capture runner.
        const typed = await page.evaluate(() => facetraglass.typed());
        const items = typed.split(' ');
        assert.deepEqual(items.map((s) => s.split(':')[1]), ['i', 'x', 'p'], typed);
        const times = items.map((s) => Number(s.split(':')[0]));
        assert.ok(times[0] < times[1] && times[1] < times[2] && times[2] < 8, typed);
        const help_capture = capturePicture(['--keys', items[0], '--until', String(times[0] + 0.3), '--', '9']);
        assert.equal(differingPixels(help, help_capture), 0, 'the help window against the capture');
        const end = capturePicture(['--keys', typed, '--until', '8', '--', '9']);
        assert.equal(differingPixels(await canvasRgb(page), end), 0, 'the paused picture at 8 s against the capture');
        assert.deepEqual(page.errors, []);
        await page.done();
    });

    test('the page keeps space, arrows and PgUp from the browser', async () => {
        const page = await open(`?clock=${clock}&args=9&until=30`, {width: 640, height: 2000});
        await waitForState(page, ['running']);
        await page.evaluate(() => {
            window.seen = [];
            window.addEventListener('keydown', (e) => window.seen.push([e.code, e.defaultPrevented]));
        });
        for (const key of ['Space', 'ArrowDown', 'PageDown', 'ArrowDown']) await page.keyboard.press(key);
        await sleep(100);
        const seen = await page.evaluate(() => window.seen);
        assert.deepEqual(seen, [['Space', true], ['ArrowDown', true], ['PageDown', true], ['ArrowDown', true]]);
        assert.equal(await page.evaluate(() => window.scrollY), 0);
        assert.deepEqual(page.errors, []);
        await page.done();
    });

    test('Ctrl+F5 saves the picture instead of reloading; it and Ctrl+Alt+F5 never reach the program', async () => {
        const page = await open(`?clock=${clock}&args=9&until=8`);
        await waitForState(page, ['running']);
        const downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
        const cdp = await browser.target().createCDPSession();
        await cdp.send('Browser.setDownloadBehavior',
                       {behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id});
        // A reload would lose this listener and what it saw.
        await page.evaluate(() => {
            window.seen = [];
            window.addEventListener('keydown', (e) => {
                if (e.code === 'F5') window.seen.push([e.ctrlKey, e.altKey, e.defaultPrevented]);
            });
        });
        await page.keyboard.press('p');  // the picture stands still for the shot
        await sleep(400);
        const picture = await canvasRgb(page);
        const chord = async (...keys) => {
            for (const k of keys) await page.keyboard.down(k);
            for (const k of keys.reverse()) await page.keyboard.up(k);
        };
        await chord('Control', 'F5');
        const file = path.join(downloads, 'facetraglass-0001.png');
        for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await sleep(100);
        assert.ok(fs.existsSync(file), `${file} among ${fs.readdirSync(downloads)}`);
        await sleep(200);  // written whole
        assert.equal(differingPixels(picture, pngRgb(file)), 0, 'Ctrl+F5 saves the picture');
        await chord('Control', 'Alt', 'F5');
        await sleep(300);
        assert.deepEqual(await page.evaluate(() => window.seen), [[true, false, true], [true, true, false]],
                         'Ctrl+F5 kept from the browser, Ctrl+Alt+F5 left to it');
        assert.deepEqual(fs.readdirSync(downloads), ['facetraglass-0001.png'], 'the page makes no recordings');
        assert.equal(await waitForState(page, ['stopped', 'ended', 'failed']), 'stopped');
        const typed = await page.evaluate(() => facetraglass.typed());
        assert.deepEqual(typed.split(' ').map((s) => s.split(':')[1]), ['p'], typed);
        assert.deepEqual(page.errors, []);
        await page.done();
    });

    test('ESC ends the program; the page says so and starts again', async () => {
        const page = await open(`?clock=${clock}&args=9`);
        await waitForState(page, ['running']);
        await sleep(500);
        await page.keyboard.press('Escape');
        assert.equal(await waitForState(page, ['ended', 'failed'], 10000), 'ended');
        const notice = await page.evaluate(() => {
            const n = document.getElementById('ended');
            return {hidden: n.hidden, text: n.querySelector('p').textContent, focused: document.activeElement.id};
        });
        assert.deepEqual(notice, {hidden: false, text: 'Facetraglass has ended.', focused: 'again'});
        const frames = await page.evaluate(() => facetraglass.frames);
        await page.click('#again');
        assert.equal(await state(page), 'running');
        await sleep(500);
        assert.ok(await page.evaluate(() => facetraglass.frames) > frames, 'frames after starting again');
        assert.equal(await page.evaluate(() => document.getElementById('ended').hidden), true);
        await page.keyboard.press('Escape');
        assert.equal(await waitForState(page, ['ended', 'failed'], 10000), 'ended');
        assert.deepEqual(page.errors, []);
        await page.done();
    });

    test('nothing runs while the tab is hidden', async () => {
        const page = await open(`?clock=${clock}&args=9`);
        await waitForState(page, ['running']);
        await sleep(500);
        const other = await page.browserContext().newPage();  // in front: the page's tab is hidden
        assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
        const frames = () => page.evaluate(() => facetraglass.frames);
        const hidden = await frames();
        await sleep(1000);
        assert.equal(await frames(), hidden, 'frames while hidden');
        await other.close();
        await page.bringToFront();
        await sleep(500);
        assert.ok(await frames() > hidden, 'frames once shown again');
        assert.deepEqual(page.errors, []);
        await page.done();
    });

    test('a refused display ends with the program\'s line', async () => {
        // A speed digit skips the title, so the refusal comes at once.
        const page = await open(`?clock=${clock}&adapter=cga&args=9`);
        assert.equal(await waitForState(page, ['ended', 'failed'], 30000), 'ended');
        assert.equal(await page.evaluate(() => document.getElementById('output').textContent),
                     'Error...Requires EGA or VGA!!!');
        await page.done();
    });

    for (const [query, line] of [
        ['?adapter=svga', 'adapter: \'svga\' is not accepted; use vga, ega, ega64, cga, hercules or egamono'],
        ['?clock=1991-05-17&args=9', 'clock: \'1991-05-17\' is not accepted; use YYYY-MM-DDTHH:MM:SS, a date ' +
                                     'and time from 1980 to 2099'],
        ['?speed=fast', 'speed: \'fast\' is not accepted; use period, turbo or a factor from 0.01 to 1000'],
        ['?until=soon', 'until: \'soon\' is not accepted; use a number of emulated seconds, 0 or more'],
        ['?keys=1%3A%3Cnokey%3E', 'keys: \'1:<nokey>\': unknown key name \'nokey\'; use SECONDS:KEY items such as ' +
                                  '1.5:p 2:<esc> 3.25:<shift+f1>'],
    ]) {
        test(`a bad value shows its line: ${query}`, async () => {
            const page = await open(query);
            assert.equal(await waitForState(page, ['refused', 'running', 'failed'], 10000), 'refused');
            const shown = await page.evaluate(() => ({
                line: document.getElementById('refusal').textContent,
                visible: !document.getElementById('refusal').hidden,
                frames: facetraglass.frames,
            }));
            assert.deepEqual(shown, {line, visible: true, frames: 0});
            await page.done();
        });
    }

    // Touch screens: a phone upright and lying down.
    const rects = (page, selector) => page.$$eval(selector, (all) => all.map((e) => {
        const r = e.getBoundingClientRect();
        return {x: r.x, y: r.y, w: r.width, h: r.height, text: e.textContent};
    }));
    const overlaps = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    const tapKey = async (page, label) => {
        const key = (await rects(page, '#keys button')).find((k) => k.text === label);
        assert.ok(key, `the key ${label}`);
        await page.touchscreen.tap(key.x + key.w / 2, key.y + key.h / 2);
    };
    // The keys shown, each big enough for a finger, and none on the picture.
    async function keysBesideThePicture(page, size, what) {
        const shown = (await rects(page, 'canvas.shown'))[0];
        // Lying down, two columns of keys (114 px) each side, where the bars are narrower.
        const keysRoom = size.width > size.height && (size.width - (size.height * 4) / 3) / 2 < 114 ? 114 : 0;
        const fits = Math.min(size.width - 2 * keysRoom, (size.height * 4) / 3);
        // To the device pixel.
        assert.ok(Math.abs(shown.w - fits) <= 1 && Math.abs(shown.h - (fits * 3) / 4) <= 1,
                  `${what}: the picture of ${shown.w} x ${shown.h} as large as fits`);
        const keys = await rects(page, '#keys button');
        assert.equal(keys.length, 17, `${what}: keys shown`);
        for (const k of keys) {
            assert.ok(k.w >= 44 && k.h >= 44, `${what}: key ${k.text} of ${k.w} x ${k.h}`);
            assert.ok(!overlaps(k, shown), `${what}: key ${k.text} at ${k.x}, ${k.y} on the picture`);
            assert.ok(k.x >= 0 && k.y >= 0 && k.x + k.w <= size.width && k.y + k.h <= size.height,
                      `${what}: key ${k.text} at ${k.x}, ${k.y} off the screen`);
        }
    }
    const keysShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('keys')).display !== 'none');

    for (const size of [{width: 375, height: 667}, {width: 812, height: 375}]) {
        test(`touch at ${size.width} x ${size.height}: taps end the title and close the help window, the keys ` +
             'change speed, open help and pause, as the capture runner pictures those keys', async () => {
            const page = await open(`?clock=${clock}`, {...size, hasTouch: true, isMobile: true});
            await waitForState(page, ['running']);
            await sleep(1000);
            assert.equal(await keysShown(page), false, 'no keys before a touch');
            await page.touchscreen.tap(size.width / 2, size.height / 2);  // any key: the title ends
            await sleep(500);
            assert.equal(await keysShown(page), true, 'the keys at a touch');
            await keysBesideThePicture(page, size, 'after the title');
            await tapKey(page, '9');
            await sleep(300);
            await tapKey(page, 'I');
            await sleep(800);
            const centre = (await rects(page, 'canvas.shown'))[0];
            await page.touchscreen.tap(centre.x + centre.w / 4, centre.y + centre.h / 2);  // closes the help window
            await sleep(500);
            await tapKey(page, 'P');
            await sleep(4500);
            assert.equal(await keysShown(page), false, 'the keys gone after quiet seconds');
            // Paused: the moment shared is the picture that stays.
            const share = (await rects(page, '#share'))[0];
            await page.touchscreen.tap(share.x + share.w / 2, share.y + share.h / 2);
            await page.waitForFunction(() => facetraglass.moment !== undefined);
            const moment = new URL(await page.evaluate(() => facetraglass.moment.link)).searchParams;
            const typed = moment.get('keys');
            assert.deepEqual(typed.split(' ').map((s) => s.split(':')[1]), ['#32', '9', 'i', '#32', 'p'], typed);
            const expected = capturePicture(['--keys', typed, '--until', moment.get('until')]);
            assert.equal(differingPixels(await canvasRgb(page), expected), 0, 'the picture against the capture');
            assert.deepEqual(page.errors, []);
            await page.done();
        });
    }

    test('touch: turned while running, the picture stays as large as fits with the keys beside it; Esc ends',
         async () => {
             const upright = {width: 375, height: 667, hasTouch: true, isMobile: true};
             const page = await open(`?clock=${clock}&args=9`, upright);
             await waitForState(page, ['running']);
             await sleep(500);
             await page.touchscreen.tap(187, 100);
             await sleep(300);
             await keysBesideThePicture(page, upright, 'upright');
             for (const size of [{width: 667, height: 375}, {width: 812, height: 375}, {width: 1024, height: 768}]) {
                 await page.setViewport({...size, hasTouch: true, isMobile: true});
                 await sleep(300);
                 await page.touchscreen.tap(5, 5);
                 await sleep(300);
                 await keysBesideThePicture(page, size, `turned to ${size.width} x ${size.height}`);
             }
             await tapKey(page, 'Esc');
             assert.equal(await waitForState(page, ['ended', 'failed'], 10000), 'ended');
             assert.deepEqual(page.errors, []);
             await page.done();
         });

    test('share this moment: the link and the runner\'s command give the picture on the screen, pixel for pixel',
         async () => {
             // The canvas as it was when the share key came, before the machine goes on.
             const snapshotAtShare = (page) => page.evaluateOnNewDocument(() => {
                 window.addEventListener('keydown', (e) => {
                     if (e.code !== 'F2') return;
                     const c = document.getElementById('picture');
                     window.atShare = Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
                 }, true);
             });
             const page = await open(`?clock=${clock}&args=9`, undefined, snapshotAtShare);
             await waitForState(page, ['running']);
             await sleep(1000);
             for (const [key, ms] of [['i', 700], ['x', 400], ['t', 300], ['s', 300], ['5', 300], ['b', 900]]) {
                 await page.keyboard.press(key);
                 await sleep(ms);
             }
             await page.keyboard.press('F2');
             await page.waitForFunction(() => facetraglass.moment !== undefined && window.atShare !== undefined);
             const {link, command} = await page.evaluate(() => facetraglass.moment);
             const rgba = await page.evaluate(() => window.atShare);
             const shown = {width: 640, height: 480, rgb: Buffer.from(rgba.filter((_, i) => i % 4 !== 3))};
             assert.equal(await page.evaluate(() => !document.getElementById('moment').hidden), true, 'the link shown');
             assert.equal(await page.evaluate(() => document.getElementById('moment-link').value), link);
             const url = new URL(link);
             assert.equal(url.searchParams.get('clock'), clock);
             assert.equal(url.searchParams.get('args'), '9');
             assert.deepEqual(url.searchParams.get('keys').split(' ').map((s) => s.split(':')[1]),
                              ['i', 'x', 't', 's', '5', 'b'], link);
             await page.done();

             // The runner's command as printed, through a shell.
             const dir = fs.mkdtempSync(path.join(work, 'moment-'));
             execFileSync('sh', ['-c', command], {cwd: dir, stdio: ['ignore', 'ignore', 'pipe'],
                                                  env: {...process.env,
                                                        PATH: `${path.dirname(capture)}:${process.env.PATH}`}});
             const expected = pngRgb(path.join(dir, 'moment.png'));
             assert.equal(differingPixels(shown, expected), 0, 'the shared picture against the runner\'s');

             const again = await open(url.search);
             assert.equal(await waitForState(again, ['stopped', 'ended', 'failed']), 'stopped');
             assert.equal(differingPixels(await canvasRgb(again), expected), 0, 'the link\'s picture against the runner\'s');
             assert.deepEqual(again.errors, []);
             await again.done();
         });

    test('installable, and offline: the title screen shows with no network after a first visit', async () => {
        // A server of its own, to take away.
        const own = await serve(pageDir);
        const at = `http://127.0.0.1:${own.address().port}`;
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        await page.setViewport({width: 720, height: 540});
        await page.goto(`${at}/facetraglass.html?clock=${clock}`);
        await page.waitForFunction(() => facetraglass.firstPictureAt !== null, {timeout: 30000});
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});

        const cdp = await page.createCDPSession();
        const {errors: manifestErrors, data} = await cdp.send('Page.getAppManifest');
        assert.deepEqual(manifestErrors, []);
        const manifest = JSON.parse(data);
        assert.equal(manifest.name, 'Facetraglass');
        assert.ok(['fullscreen', 'standalone'].includes(manifest.display), manifest.display);
        assert.equal(manifest.orientation, 'landscape');
        for (const icon of manifest.icons) {
            const ok = await page.evaluate((src) => fetch(src).then((r) => r.ok), icon.src);
            assert.ok(ok, `icon ${icon.src}`);
        }
        const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
        // The test's own browser context is an incognito one; nothing else may stand in the way.
        assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);

        // No network at all: the server gone and the browser offline.
        await new Promise((r) => own.close(r));
        own.closeAllConnections?.();
        await page.setOfflineMode(true);
        await page.goto(`${at}/facetraglass.html?clock=${clock}&until=4`);
        assert.equal(await waitForState(page, ['stopped', 'ended', 'failed', 'refused'], 30000), 'stopped');
        const expected = capturePicture(['--until', '4']);
        assert.equal(differingPixels(await canvasRgb(page), expected), 0, 'the title screen offline');
        assert.deepEqual(errors, []);
        await context.close();
    });

    // Addresses longer than a file server takes (http.server answers 414 past 64 KB,
    // node 431 past 16 KB) come through request interception, the page's file
    // answered for any query.
    const html = fs.readFileSync(path.join(pageDir, 'facetraglass.html'));
    const anyAddress = async (page) => {
        await page.setRequestInterception(true);
        page.on('request', (r) => {
            if (new URL(r.url()).pathname === '/facetraglass.html') {
                r.respond({status: 200, contentType: 'text/html', body: html});
            } else {
                r.continue();
            }
        });
    };
    const big = 1_500_000;
    for (const [what, query, line] of [
        ['keys of 1.5 MB', `?keys=${'1:p+'.repeat(big / 4)}`, /^keys: '1:p 1:p .*' is longer than 65536 bytes; use /],
        ['until of 1.5 MB', `?until=${'1'.repeat(big)}`, /^until: '1+\.\.\.' is longer than 65536 bytes; use /],
        ['speed of 1.5 MB', `?speed=${'2'.repeat(big)}`, /^speed: '2+\.\.\.' is longer than 65536 bytes; use /],
        ['args of 1.5 MB', `?args=${'9'.repeat(big)}`, /^args: '9+\.\.\.' is longer than 65536 bytes; use /],
        ['args of 300,000 words', `?args=${'9+'.repeat(300_000)}`, /^args: '9 9 .*' is longer than 65536 bytes; use /],
        ['a NUL in adapter', '?adapter=vga%00junk',
         /^adapter: 'vga\\x00junk' is not accepted; use vga, ega, ega64, cga, hercules or egamono$/],
        ['a NUL in speed', '?speed=2%00junk', /^speed: '2\\x00junk' is not accepted; use period, turbo or a factor/],
        ['a NUL in clock', '?clock=1991-05-17T12:00:00%00junk', /^clock: '1991-05-17T12:00:00\\x00junk' is not accepted/],
        ['a NUL in args', '?args=9%00junk', /^args: '9\\x00junk' is not accepted/],
    ]) {
        test(`a bad address shows its line and runs nothing: ${what}`, async () => {
            const page = await open(query, undefined, anyAddress);
            assert.equal(await waitForState(page, ['refused', 'running', 'failed'], 30000), 'refused');
            const shown = await page.evaluate(() => ({
                line: document.getElementById('refusal').textContent,
                visible: !document.getElementById('refusal').hidden,
                frames: facetraglass.frames,
            }));
            assert.match(shown.line, line);
            assert.ok(shown.line.length < 400, `a line of ${shown.line.length} characters`);
            assert.deepEqual({...shown, line: ''}, {line: '', visible: true, frames: 0});
            assert.deepEqual(page.errors, []);
            await page.done();
        });
    }

    test('Alt+Enter and a double click toggle fullscreen; PrintScreen saves the picture', async () => {
        const page = await open(`?clock=${clock}&args=9&until=3`);
        await waitForState(page, ['running']);
        const downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
        const cdp = await browser.target().createCDPSession();
        await cdp.send('Browser.setDownloadBehavior',
                       {behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id});
        const fullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
        await page.keyboard.down('Alt');
        await page.keyboard.press('Enter');
        await page.keyboard.up('Alt');
        await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 20000});
        await page.mouse.click(320, 240, {clickCount: 2});
        await page.waitForFunction(() => document.fullscreenElement === null, {timeout: 20000});
        assert.equal(await fullscreen(), false);
        assert.equal(await waitForState(page, ['stopped', 'ended', 'failed']), 'stopped');
        // The last picture stays, and so do the hotkeys; then the button.
        const picture = await canvasRgb(page);
        for (const [n, save] of [[1, () => page.keyboard.press('PrintScreen')], [2, () => page.click('#shot')]]) {
            await save();
            const file = path.join(downloads, `facetraglass-000${n}.png`);
            // A loaded machine may take a while; the name appears only when the file is whole.
            for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await sleep(100);
            assert.ok(fs.existsSync(file), `${file} among ${fs.readdirSync(downloads)}`);
            await sleep(200);  // written whole
            assert.equal(differingPixels(picture, pngRgb(file)), 0, `${file} is the picture`);
        }
        assert.deepEqual(page.errors, []);
        await page.done();
    });
});

// One after the other, and after the rest: they keep cores busy on purpose.
describe('the browser gets its turn', {concurrency: false}, () => {
    // The browser must get its turn at every frame however far the machine falls
    // behind the wall clock, as it does on a busy machine and always in turbo.
    // A slow host too, through chromium's CPU throttling (the page's renderer at a
    // quarter of its speed), but not for turbo, which runs as fast as it is let:
    // throttled, it drew a frame a second even in a page that yielded at each one.
    for (const [what, query, throttle] of [['digit 9', `?clock=${clock}&args=9`, 4],
                                           ['turbo', `?clock=${clock}&speed=turbo&args=9`, 1],
                                           ['the title and after', `?clock=${clock}`, 4]]) {
        test(`${what} on a busy machine: no long task over 100 ms, i shows the help window within 100 ms`,
             async () => {
                 const busy = busyWork(2);
                 let page;
                 try {
                     page = await open(query);
                     const cdp = await page.createCDPSession();
                     await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
                     await waitForState(page, ['running']);
                     await page.evaluate(watchTurns);
                     if (!query.includes('args')) {
                         // The title takes any key for its end: it is left to run its course, then
                         // a key makes sure it is gone before the help window is asked for.
                         await sleep(12000);
                         await page.keyboard.press('x');
                     }
                     const latencies = [];
                     const end = performance.now() + seconds_of_turns * 1000;
                     while (performance.now() < end) {
                         await sleep(1500);
                         await page.evaluate(() => facetraglass.test.expectHelp());
                         await page.keyboard.press('i');
                         await page.waitForFunction(() => facetraglass.test.helpAfter !== null, {timeout: 30000});
                         latencies.push(await page.evaluate(() => facetraglass.test.helpAfter));
                         await page.keyboard.press('x');
                     }
                     const longest = await page.evaluate(() => facetraglass.test.longTasks);
                     assert.ok(latencies.length >= 5, `${latencies.length} keys`);
                     assert.ok(Math.max(...latencies) <= 100, `ms from i to the help window: ${latencies.map(Math.round)}`);
                     assert.deepEqual(longest.filter((ms) => ms > 100).map(Math.round), [],
                                      `long tasks over 100 ms in ${seconds_of_turns} s, of ${longest.map(Math.round)}`);
                     assert.deepEqual(page.errors, []);
                 } finally {
                     busy.stop();
                     await page?.done();
                 }
             });
    }
});


const hasTool = (tool) => {
    try {
        execFileSync('sh', ['-c', `command -v ${tool}`], {stdio: 'ignore'});
        return true;
    } catch {
        return false;
    }
};

// A private virtual X display, on a number Xvfb finds free; null when it does not start.
async function xvfb() {
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
                         {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
    const number = await new Promise((resolve) => {
        let text = '';
        server.stdio[3].on('data', (d) => {
            text += d;
            if (text.includes('\n')) resolve(text.trim());
        });
        server.on('exit', () => resolve(null));
        setTimeout(() => resolve(null), 5000);
    });
    if (number === null) server.kill();
    return number === null ? null : {display: `:${number}`, stop: () => server.kill()};
}

// A headless browser takes no shortcuts of its own, whatever the page does with a
// key: the reload is only there to be kept from in a windowed one, with keys that
// come through the X server as a user types them.
test('real keys in a windowed chromium: Ctrl+F5 saves the picture and does not reload, F5 still reloads',
     async (t) => {
    if (!hasTool('Xvfb') || !hasTool('xdotool')) {
        t.skip('no Xvfb or xdotool (apt-get install xvfb xdotool)');
        return;
    }
    const x = await xvfb();
    if (!x) {
        t.skip('Xvfb did not start');
        return;
    }
    const env = {...process.env, DISPLAY: x.display};
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--window-position=0,0', '--window-size=800,700'];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const windowed = await puppeteer.launch({executablePath: chromium, headless: false, args, env,
                                             userDataDir: fs.mkdtempSync(path.join(work, 'profile-'))});
    try {
        const downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
        const cdp = await windowed.target().createCDPSession();
        await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
        const page = (await windowed.pages())[0];
        await page.goto(`${origin}/facetraglass.html?clock=${clock}&args=9`);
        await waitForState(page, ['running']);
        await page.evaluate(() => {
            window.sameLoad = true;  // a reload forgets it
        });
        const xdotool = (...a) => execFileSync('xdotool', a, {env}).toString().trim();
        // No window manager gives the browser's window the keyboard: it is given here.
        const win = xdotool('search', '--sync', '--onlyvisible', '--class', 'chromium').split('\n').pop();
        xdotool('windowfocus', '--sync', win);
        await page.bringToFront();  // and the page in it, not the address bar
        await sleep(500);

        xdotool('key', 'ctrl+F5');
        const file = path.join(downloads, 'facetraglass-0001.png');
        for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await sleep(100);
        assert.ok(fs.existsSync(file), `Ctrl+F5 saves the picture: ${fs.readdirSync(downloads)}`);
        await sleep(500);  // a reload, if there were one, has begun
        assert.equal(await page.evaluate(() => window.sameLoad), true, 'and the page is not reloaded');

        const reloaded = page.waitForNavigation({timeout: 10000});
        xdotool('key', 'F5');
        await reloaded;
        assert.equal(await page.evaluate(() => window.sameLoad), undefined, 'F5 is still the browser\'s reload');
    } finally {
        await windowed.close();
        x.stop();
    }
});

const treeCpu = (root) => [...processCpu(root).values()].reduce((sum, p) => sum + p.seconds, 0);

// The native window under Xvfb, for the same measurement.
async function nativeWindow() {
    if (!native || !fs.existsSync(native)) return null;
    try {
        execFileSync('sh', ['-c', 'command -v Xvfb && command -v xdotool'], {stdio: 'ignore'});
    } catch {
        return null;
    }
    const display = `:${200 + (process.pid % 500)}`;
    const xvfb = spawn('Xvfb', [display, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {stdio: 'ignore'});
    await sleep(800);
    const env = {...process.env, DISPLAY: display, FACETRAGLASS_VIDEO: 'window', FACETRAGLASS_CLOCK: clock};
    const proc = spawn(native, ['9'], {env, stdio: 'ignore', cwd: work});
    return {
        pid: proc.pid,
        stop: () => {
            proc.kill();
            xvfb.kill();
        },
    };
}

test('figures: size, load time, CPU beside the native window', async (t) => {
    const wasm = fs.readFileSync(path.join(pageDir, 'facetraglass.wasm'));
    const js = fs.readFileSync(path.join(pageDir, 'facetraglass.js'));
    const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
    const report = [`facetraglass.wasm ${kb(wasm.length)}, gzipped ${kb(zlib.gzipSync(wasm, {level: 9}).length)} ` +
                    `(goal 200 KB, 70 KB); facetraglass.js ${kb(js.length)}, gzipped ${kb(zlib.gzipSync(js).length)}`];

    const loads = [];
    for (let i = 0; i < 5; ++i) {
        const page = await open(`?clock=${clock}`, {width: 720, height: 540});
        await page.waitForFunction(() => facetraglass.firstPictureAt !== null, {timeout: 10000});
        loads.push(await page.evaluate(() => facetraglass.firstPictureAt));
        await page.done();
    }
    loads.sort((a, b) => a - b);
    report.push(`load to the first title frame: median ${loads[2].toFixed(0)} ms of 5 uncached loads ` +
                `(${loads.map((l) => l.toFixed(0)).join(', ')}; goal 150 ms)`);

    const seconds = 10;
    const page = await open(`?clock=${clock}&args=9`);
    await waitForState(page, ['running']);
    const nativeRun = await nativeWindow();
    await sleep(1500);
    const browserPid = browser.process().pid;
    const b0 = processCpu(browserPid), n0 = nativeRun ? treeCpu(nativeRun.pid) : 0;
    const wall0 = performance.now();
    await sleep(seconds * 1000);
    const wall = (performance.now() - wall0) / 1000;
    const b1 = processCpu(browserPid);
    const own = nativeRun ? (treeCpu(nativeRun.pid) - n0) / wall : null;
    nativeRun?.stop();
    await page.done();
    // Cores each process used over the run. The page's renderer is the renderer
    // that worked: the only page open then, whatever other renderer chromium keeps
    // spare.
    const used = [...b1].map(([pid, p]) =>
        ({pid, type: p.type, cores: (p.seconds - (b0.get(pid)?.seconds ?? 0)) / wall}));
    const all = used.reduce((sum, p) => sum + p.cores, 0);
    const renderer = used.filter((p) => p.type === 'renderer').sort((a, b) => b.cores - a.cores)[0]?.cores ?? 0;
    const byType = new Map();
    for (const p of used) byType.set(p.type, (byType.get(p.type) ?? 0) + p.cores);
    const kinds = [...byType].map(([type, cores]) => `${type} ${cores.toFixed(3)}`).join(', ');
    report.push(`running picture at digit 9, 640 x 480, ${seconds} s: the page's renderer process ` +
                `${renderer.toFixed(3)} cores, all chromium processes ${all.toFixed(3)} (${kinds})` +
                (own === null ? '; no native window to compare (Xvfb, facetraglass)' :
                 `; the native window under Xvfb ${own.toFixed(3)} cores: renderer ${(renderer / own).toFixed(2)}x, ` +
                 `all ${(all / own).toFixed(2)}x (goal 2x)`));
    for (const line of report) {
        console.log(`# ${line}`);
        t.diagnostic(line);
    }
});
