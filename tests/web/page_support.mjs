// What the page's browser check and its figures script share: the page folder
// served as static files, and the CPU time of chromium's processes.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
               '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml'};

// The page folder as plain static files, on a free port of the loopback.
export function serve(dir) {
    return new Promise((resolve) => {
        const s = http.createServer((req, res) => {
            const name = path.basename(new URL(req.url, 'http://x').pathname);
            const file = path.join(dir, name);
            if (!name || !fs.existsSync(file)) {
                res.writeHead(404).end();
                return;
            }
            res.writeHead(200, {'Content-Type': types[path.extname(name)] || 'application/octet-stream',
                                'Cache-Control': 'no-store'});
            fs.createReadStream(file).pipe(res);
        });
        s.listen(0, '127.0.0.1', () => resolve(s));
    });
}

// The CPU time in seconds its live threads have run, to the nanosecond, where the
// kernel keeps schedstat: the tick-sampled time of /proc/PID/stat is a count of
// 10 ms ticks, and a page that works a little at each of 60 wakes a second gets
// a few dozen of them in ten seconds, give or take a third.
export function runTime(pid) {
    try {
        let ns = 0;
        for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
            try {
                ns += Number(fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]);
            } catch {
                // gone meanwhile
            }
        }
        return ns / 1e9;
    } catch {
        return null;
    }
}

// CPU time in seconds of a process and each of its descendants, with the kind of
// process chromium made of it (its --type: renderer, gpu-process, utility,
// zygote; the root is the browser).
export function processCpu(root) {
    const tick = 100;  // USER_HZ on Linux
    const parents = new Map();
    const cpu = new Map();
    for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
        try {
            const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            parents.set(Number(pid), Number(fields[1]));
            cpu.set(Number(pid), runTime(pid) ?? (Number(fields[11]) + Number(fields[12])) / tick);
        } catch {
            // gone meanwhile
        }
    }
    const tree = new Map();
    for (const [pid, seconds] of cpu) {
        for (let p = pid; p; p = parents.get(p)) {
            if (p !== root) continue;
            let type = 'browser';
            if (pid !== root) {
                try {
                    // Chromium rewrites its processes' titles: the words may come as one.
                    const args = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
                    type = /--type=([\w-]+)/.exec(args)?.[1] ?? 'other';
                } catch {
                    type = 'gone';
                }
            }
            tree.set(pid, {type, seconds});
            break;
        }
    }
    return tree;
}
