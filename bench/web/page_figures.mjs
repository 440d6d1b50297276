// The browser page's figures beside the native window's, for one or more built
// page folders in one run: the size of facetraglass.wasm and .js (plain and
// gzipped), the load to the first title frame, and the CPU of the page's renderer
// process and of all chromium for the running picture at digit 9, paused, with
// the help window and on the title screen; the native window the same under Xvfb
// (a 640 x 480 window, digit 9, the same clock, one after the other, never side
// by side); and the floor any page pays for waking 60 times a second and
// putting a little on a canvas (bare/bare_canvas.html). Run through
// page_figures.sh.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const puppeteer = (await import(require.resolve('puppeteer-core'))).default;
const {processCpu, runTime: cpuSeconds, serve} = await import('../../tests/web/page_support.mjs');

const usage = 'usage: page_figures.mjs [--seconds N] [--loads N] [--rounds N] [--native FACETRAGLASS] PAGE_DIR...';
const argv = process.argv.slice(2);
let seconds = 10, loadsWanted = 9, rounds = 3, native = null;
const pages = [];
while (argv.length) {
    const a = argv.shift();
    if (a === '--seconds') seconds = Number(argv.shift());
    else if (a === '--loads') loadsWanted = Number(argv.shift());
    else if (a === '--rounds') rounds = Number(argv.shift());
    else if (a === '--native') native = argv.shift();
    else if (a.startsWith('--')) {
        console.error(usage);
        process.exit(2);
    } else pages.push(path.resolve(a));
}
if (!pages.length || !(seconds > 0) || !(loadsWanted > 0) || !(rounds > 0)) {
    console.error(usage);
    process.exit(2);
}
const chromium = process.env.FACETRAGLASS_CHROMIUM || '/usr/bin/chromium';
const clock = '1991-05-17T12:00:00';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'facetraglass-figures-'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));



// Cores of the busiest renderer and of all chromium over `seconds`.
async function chromiumCores(browserPid) {
    const b0 = processCpu(browserPid);
    const t0 = performance.now();
    await sleep(seconds * 1000);
    const b1 = processCpu(browserPid);
    const wall = (performance.now() - t0) / 1000;
    const used = [...b1].map(([pid, p]) => ({type: p.type, cores: (p.seconds - (b0.get(pid)?.seconds ?? 0)) / wall}));
    return {
        renderer: Math.max(0, ...used.filter((p) => p.type === 'renderer').map((p) => p.cores)),
        all: used.reduce((sum, p) => sum + p.cores, 0),
    };
}

const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--force-color-profile=srgb'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: chromium, headless: true, args,
                                        userDataDir: fs.mkdtempSync(path.join(work, 'profile-'))});

async function open(origin, query, viewport, file = '/facetraglass.html') {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.done = () => context.close();
    await page.setViewport(viewport);
    await page.goto(`${origin}${file}${query}`);
    return page;
}

const states = [
    ['running', '?args=9', null],
    ['paused', '?args=9', 'p'],
    ['help', '?args=9', 'i'],
    ['title', '', null],
];

// Every CPU figure is taken once a round, the pages, the floors and the native
// window in turn, so that what the machine does meanwhile falls on all of them
// alike; the figures shown are the rounds' medians, and each ratio the median of
// the rounds' own ratios with their range.
const columns = [];
const servers = [];
for (const dir of pages) {
    const server = await serve(dir);
    servers.push(server);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const col = {name: dir, origin};
    for (const f of ['wasm', 'js']) {
        const data = fs.readFileSync(path.join(dir, `facetraglass.${f}`));
        col[f] = data.length;
        col[`${f}gz`] = zlib.gzipSync(data, {level: 9}).length;
    }
    const loads = [];
    for (let i = 0; i < loadsWanted; ++i) {
        const page = await open(origin, `?clock=${clock}`, {width: 720, height: 540});
        await page.waitForFunction(() => facetraglass.firstPictureAt !== null, {timeout: 10000});
        loads.push(await page.evaluate(() => facetraglass.firstPictureAt));
        await page.done();
    }
    loads.sort((a, b) => a - b);
    col.load = loads[Math.floor(loads.length / 2)];
    col.loads = loads;
    for (const [state] of states) col[state] = [];
    columns.push(col);
}
// The floor: a bare page that puts one small square on a canvas 60 times a
// second, one that puts as many places as the picture at digit 9 changes a frame
// (23 rectangles of 37,700 pixels in all, bench_page_picture), and one that only
// wakes as often.
const bareRows = [['put', '', '40 x 40 put'], ['places', '?squares=23&size=40', '23 puts of 40 x 40'],
                  ['wake', '?put=0', 'nothing put']];
const bare = Object.fromEntries(bareRows.map(([key]) => [key, []]));
const bareServer = await serve(new URL('bare', import.meta.url).pathname);
servers.push(bareServer);
const bareOrigin = `http://127.0.0.1:${bareServer.address().port}`;

// The native window, as bench/window/window_cpu.sh measures it, on its own display.
let own = null, xvfb = null, nativeEnv = null;
if (native) {
    own = Object.fromEntries(states.map(([state]) => [state, []]));
    const display = `:${300 + (process.pid % 500)}`;
    xvfb = spawn('Xvfb', [display, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {stdio: 'ignore'});
    await sleep(1000);
    nativeEnv = {...process.env, DISPLAY: display, FACETRAGLASS_VIDEO: 'window', FACETRAGLASS_CLOCK: clock};
}
const x = (...a) => execFileSync('xdotool', a, {env: nativeEnv}).toString().trim();

for (let round = 0; round < rounds; ++round) {
    for (const col of columns) {
        for (const [state, query, key] of states) {
            const viewport = state === 'title' ? {width: 720, height: 540} : {width: 640, height: 480};
            const page = await open(col.origin, `?clock=${clock}&${query.slice(1)}`, viewport);
            await page.waitForFunction(() => document.body.dataset.state === 'running', {timeout: 30000});
            await sleep(1000);
            if (key) {
                await page.keyboard.press(key);
                await sleep(500);
            }
            col[state].push(await chromiumCores(browser.process().pid));
            await page.done();
            await sleep(300);
        }
    }
    for (const [key, query] of bareRows) {
        const page = await open(bareOrigin, '', {width: 640, height: 480}, `/bare_canvas.html${query}`);
        await sleep(1000);
        bare[key].push(await chromiumCores(browser.process().pid));
        await page.done();
        await sleep(300);
    }
    if (!own) continue;
    for (const [state, , key] of states) {
        const proc = spawn(native, state === 'title' ? [] : ['9'], {env: nativeEnv, stdio: 'ignore', cwd: work});
        const w = x('search', '--sync', '--onlyvisible', '--name', '^Facetraglass$').split('\n')[0];
        if (state !== 'title') x('windowsize', w, '640', '480');
        await sleep(1000);
        if (key) {
            x('key', '--window', w, key);
            await sleep(500);
        }
        const c0 = cpuSeconds(proc.pid), t0 = performance.now();
        await sleep(seconds * 1000);
        own[state].push((cpuSeconds(proc.pid) - c0) / ((performance.now() - t0) / 1000));
        proc.kill();
        await new Promise((r) => proc.on('exit', r));
    }
}
await browser.close();
for (const server of servers) server.close();
xvfb?.kill();
fs.rmSync(work, {recursive: true, force: true});

const kb = (n) => `${(n / 1024).toFixed(1)}`;
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const renderer = (v) => v.map((c) => c.renderer);
const cores = (v) => median(v).toFixed(3);
// The median of the rounds' ratios, and their range where there are several.
const ratio = (a, b) => {
    const r = a.map((v, i) => v / b[i]).sort((p, q) => p - q);
    return rounds > 1 ? `${median(r).toFixed(2)} (${r[0].toFixed(2)}..${r.at(-1).toFixed(2)})` : median(r).toFixed(2);
};
const width = rounds > 1 ? 20 : 14;
const row = (label, values) => console.log(label.padEnd(72) + values.map((v) => String(v).padStart(width)).join(''));
console.log(`chromium ${args.join(' ')}; CPU in cores over ${seconds} s, median of ${rounds} round(s)`);
columns.forEach((c, i) => console.log(`[${i + 1}] ${c.name}`));
row('', columns.map((c, i) => `[${i + 1}]`).concat(own ? ['native'] : []));
row('facetraglass.wasm KB (goal 200)', columns.map((c) => kb(c.wasm)));
row('facetraglass.wasm gzipped KB (goal 70)', columns.map((c) => kb(c.wasmgz)));
row('facetraglass.js KB', columns.map((c) => kb(c.js)));
row('facetraglass.js gzipped KB', columns.map((c) => kb(c.jsgz)));
row(`load to first title frame, median of ${loadsWanted} ms (goal 150)`, columns.map((c) => c.load.toFixed(0)));
row('  fastest .. slowest ms', columns.map((c) => `${c.loads[0].toFixed(0)}..${c.loads.at(-1).toFixed(0)}`));
for (const [state] of states) {
    const what = state === 'title' ? 'title screen, 720 x 540' : `digit 9 ${state}, 640 x 480`;
    const native = own ? [cores(own[state])] : [];
    row(`${what}: renderer`, columns.map((c) => cores(renderer(c[state]))).concat(native));
    row(`${what}: all chromium`, columns.map((c) => cores(c[state].map((v) => v.all))));
    if (own) {
        const goal = state === 'title' ? ' (goal 2)' : '';
        row(`${what}: renderer / native${goal}`, columns.map((c) => ratio(renderer(c[state]), own[state])));
    }
    // The page at rest and at digit 9 against the bare page that does as much of the
    // browser's part: waking and putting nothing, or one square.
    const floor = state === 'running' ? ['put', '40 x 40 put', ' (goal 1.5)'] :
                  state === 'title' ? null : ['wake', 'nothing put', ' (goal 1.5)'];
    if (floor) {
        row(`${what}: renderer / bare, ${floor[1]}${floor[2]}`,
            columns.map((c) => ratio(renderer(c[state]), renderer(bare[floor[0]]))));
    }
    if (state === 'running') {
        row(`${what}: renderer / bare, 23 puts of 40 x 40`,
            columns.map((c) => ratio(renderer(c[state]), renderer(bare.places))));
    }
}
for (const [key, , what] of bareRows) {
    row(`bare canvas, 60 wakes a second, ${what}: renderer`, [cores(renderer(bare[key]))]);
    row(`bare canvas, 60 wakes a second, ${what}: all chromium`, [cores(bare[key].map((v) => v.all))]);
}
