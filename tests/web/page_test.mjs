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
async function open(query, viewport = {width: 640, height: 480}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.done = () => context.close();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.errors = errors;
    await page.setViewport(viewport);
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

describe('the page', {concurrency: true}, () => {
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
        // which is no whole multiple: the smooth stage shows.
        await page.setViewport({width: 1000, height: 600});
        await sleep(200);
        const wide = await screenRgb(page);
        const shown = await page.evaluate(() => {
            const s = document.querySelector('canvas.shown');
            return {id: s.id, left: s.style.left, width: s.style.width, height: s.style.height};
        });
        assert.deepEqual(shown, {id: 'sharp', left: '100px', width: '800px', height: '600px'});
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

    test('the title screen at 4 s is the capture runner\'s', async () => {
        const page = await open(`?clock=${clock}&until=4`, {width: 720, height: 540});
        assert.equal(await waitForState(page, ['stopped', 'ended', 'failed']), 'stopped');
        const expected = capturePicture(['--until', '4']);
        assert.equal(differingPixels(await canvasRgb(page), expected), 0, 'canvas against the capture');
        assert.equal(differingPixels(await screenRgb(page), expected), 0, 'the page at 720 x 540 against the capture');
        assert.deepEqual(page.errors, []);
        await page.done();
    });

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
