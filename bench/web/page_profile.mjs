// Where the browser page's time goes in one state, for finding what to mend
// before page_figures.sh measures it: the CPU of each thread of the page's
// renderer (--threads), or perf's samples of that renderer, the wasm's
// functions named where the page was linked with --profiling-funcs (--perf), or
// chromium's own sampling profile of the page's script and wasm (the default;
// it does not see the browser's work beneath a call, such as a put's copies), or
// how often the page wakes the browser and what it puts (--wakes: waits by their
// length, puts, rectangles and pixels a second).
// Usage: node page_profile.mjs [--threads | --perf | --wakes] [--seconds N] [--after N]
//          [--query Q] [--key K] [--top N] PAGE_DIR
//   --after N: N seconds more before measuring (the title ends at about 9 s);
//   --query: the address's settings after clock (args=9); --key: a key pressed first.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const puppeteer = (await import(require.resolve('puppeteer-core'))).default;
const {processCpu, serve} = await import('../../tests/web/page_support.mjs');

const usage = 'usage: page_profile.mjs [--threads | --perf | --wakes] [--seconds N] [--after N] [--query Q] [--key K] ' +
              '[--top N] PAGE_DIR';
const argv = process.argv.slice(2);
let seconds = 10, after = 0, query = '', key = null, dir = null, top = 25, mode = 'script';
while (argv.length) {
    const a = argv.shift();
    if (a === '--seconds') seconds = Number(argv.shift());
    else if (a === '--after') after = Number(argv.shift());
    else if (a === '--query') query = argv.shift();
    else if (a === '--key') key = argv.shift();
    else if (a === '--top') top = Number(argv.shift());
    else if (a === '--threads') mode = 'threads';
    else if (a === '--perf') mode = 'perf';
    else if (a === '--wakes') mode = 'wakes';
    else if (a.startsWith('--') || dir) {
        console.error(usage);
        process.exit(2);
    } else dir = path.resolve(a);
}
if (!dir || !(seconds > 0) || !(after >= 0)) {
    console.error(usage);
    process.exit(2);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'facetraglass-profile-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--force-color-profile=srgb'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
// V8 names its compiled code for perf in /tmp/perf-PID.map.
if (mode === 'perf') args.push(`--js-flags=--perf-basic-prof --no-logfile-per-isolate --logfile=${path.join(work, 'v8.log')}`);
const browser = await puppeteer.launch({executablePath: process.env.FACETRAGLASS_CHROMIUM || '/usr/bin/chromium',
                                        headless: true, args, userDataDir: path.join(work, 'profile')});
const server = await serve(dir);
const page = await browser.newPage();
await page.setViewport(query.includes('args') ? {width: 640, height: 480} : {width: 720, height: 540});
await page.goto(`http://127.0.0.1:${server.address().port}/facetraglass.html?clock=1991-05-17T12:00:00&${query}`);
await page.waitForFunction(() => document.body.dataset.state === 'running', {timeout: 30000});
await sleep(1000);
if (key) {
    await page.keyboard.press(key);
    await sleep(500);
}
await sleep(after * 1000);

const renderers = () => [...processCpu(browser.process().pid)].filter(([, p]) => p.type === 'renderer')
    .map(([pid]) => pid);
const cores = (v) => v.toFixed(4).padStart(8);
let report = '';
if (mode === 'threads') {
    const sample = () => {
        const m = new Map();
        for (const pid of renderers()) {
            for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
                try {
                    const stat = fs.readFileSync(`/proc/${pid}/task/${tid}/stat`, 'utf8');
                    const comm = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
                    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
                    m.set(`renderer ${pid} thread ${tid} ${comm}`, (Number(f[11]) + Number(f[12])) / 100);
                } catch {
                    // gone meanwhile
                }
            }
        }
        return m;
    };
    const a = sample(), t0 = performance.now();
    await sleep(seconds * 1000);
    const b = sample(), wall = (performance.now() - t0) / 1000;
    const used = [...b].map(([k, v]) => [k, (v - (a.get(k) ?? 0)) / wall]).filter(([, v]) => v > 0);
    report = `cores over ${wall.toFixed(1)} s by thread:\n` +
             used.sort((x, y) => y[1] - x[1]).slice(0, top).map(([k, v]) => `${cores(v)}  ${k}`).join('\n');
} else if (mode === 'wakes') {
    // The host's two calls into the page counted from here on.
    await page.evaluate(() => {
        const seen = {waits: new Map(), puts: 0, rects: 0, pixels: 0};
        window.wakes = seen;
        const wait = Module.pageWait, show = Module.pageShow;
        Module.pageWait = (ms) => {
            seen.waits.set(ms, (seen.waits.get(ms) ?? 0) + 1);
            return wait(ms);
        };
        Module.pageShow = (...a) => {
            const [rects, count] = a.slice(-2);
            ++seen.puts;
            seen.rects += count;
            for (let i = rects >> 2, end = i + 4 * count; i < end; i += 4)
                seen.pixels += Module.HEAP32[i + 2] * Module.HEAP32[i + 3];
            return show(...a);
        };
    });
    await sleep(seconds * 1000);
    const seen = await page.evaluate(() => ({...window.wakes, waits: [...window.wakes.waits]}));
    const rate = (n) => (n / seconds).toFixed(1).padStart(8);
    report = `a second, over ${seconds} s:\n${rate(seen.puts)}  puts\n${rate(seen.rects)}  rectangles put\n` +
             `${rate(seen.pixels)}  pixels put\n${rate(seen.waits.reduce((n, [, c]) => n + c, 0))}  waits, of which:\n` +
             seen.waits.sort((a, b) => b[1] - a[1]).slice(0, top)
                 .map(([ms, c]) => `${rate(c)}  of ${ms} ms`).join('\n');
} else if (mode === 'perf') {
    const data = path.join(work, 'perf.data');
    const pids = renderers();
    const perf = spawn('perf', ['record', '-q', '-F', '1999', '-p', pids.join(','), '-o', data, '--', 'sleep',
                                String(seconds)], {stdio: 'inherit'});
    await new Promise((r) => perf.on('exit', r));
    const samples = (sort) =>
        execFileSync('perf', ['report', '-i', data, '--no-children', '--sort', sort, '--stdio'],
                     {encoding: 'utf8', maxBuffer: 1 << 26, stdio: ['ignore', 'pipe', 'ignore']})
            .split('\n').filter((l) => l.includes('%')).slice(0, top).join('\n');
    // By file first: the wasm and V8's code are [JIT], the browser's own chromium.
    report = `perf's samples of the renderers over ${seconds} s, by file:\n${samples('dso')}\n\nby function:\n` +
             samples('dso,sym');
} else {
    const cdp = await page.createCDPSession();
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', {interval: 200});
    await cdp.send('Profiler.start');
    await sleep(seconds * 1000);
    const {profile} = await cdp.send('Profiler.stop');
    // Own time by function, and the time under each function (once a sample).
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    const parent = new Map();
    for (const n of profile.nodes) for (const c of n.children ?? []) parent.set(c, n.id);
    const name = (n) => n.callFrame.functionName || `(${n.callFrame.url.split('/').pop() || 'anonymous'})`;
    const own = new Map(), under = new Map();
    for (let i = 0; i < profile.samples.length; ++i) {
        const us = profile.timeDeltas[i + 1] ?? 0;
        const n = byId.get(profile.samples[i]);
        own.set(name(n), (own.get(name(n)) ?? 0) + us);
        const seen = new Set();
        for (let p = n.id; p !== undefined; p = parent.get(p)) {
            const nm = name(byId.get(p));
            if (!seen.has(nm)) under.set(nm, (under.get(nm) ?? 0) + us);
            seen.add(nm);
        }
    }
    const wall = (profile.endTime - profile.startTime) / 1e6;
    const list = (m) => [...m].sort((a, b) => b[1] - a[1]).slice(0, top)
        .map(([n, us]) => `${cores(us / 1e6 / wall)}  ${n}`).join('\n');
    report = `cores over ${wall.toFixed(1)} s, own time:\n${list(own)}\n\nwith what each calls:\n${list(under)}`;
}
// Each of chromium's processes wrote its map for perf.
const maps = mode === 'perf' ? [...processCpu(browser.process().pid).keys()].map((pid) => `/tmp/perf-${pid}.map`) : [];
await browser.close();
for (const f of maps) fs.rmSync(f, {force: true});
server.close();
fs.rmSync(work, {recursive: true, force: true});
console.log(report);
