// "Share this moment": an address whose settings reproduce the picture on the
// canvas now, pixel for pixel (the clock the run had, its adapter, speed and
// arguments, every key with its emulated time, and the picture's emulated time
// as `until`), put in the clipboard and shown with the capture runner's command
// for the same picture. The Share button, or F2, a key the page keeps for itself.
(() => {
    'use strict';

    const SHARE_CODE = 'F2';
    const box = document.getElementById('moment');

    // A word for a POSIX shell, quoted unless plainly safe.
    const shellWord = (word) => (/^[A-Za-z0-9_.,:\/=+-]+$/.test(word) ? word : `'${word.replace(/'/g, `'\\''`)}'`);

    function moment() {
        const [clock, until, keys] = Module.UTF8ToString(Module._web_moment()).split('\n');
        const given = new URLSearchParams(window.location.search);
        const settings = new URLSearchParams();
        settings.set('clock', clock);
        for (const name of ['adapter', 'speed', 'args']) {
            const value = given.getAll(name).at(-1);  // the last one is the one that counts
            if (value) settings.set(name, value);
        }
        if (keys) settings.set('keys', keys);
        settings.set('until', until);
        const link = `${window.location.origin}${window.location.pathname}?${settings}`;

        const command = ['facetraglass-capture', '--clock', clock];
        for (const name of ['adapter', 'speed']) {
            if (settings.has(name)) command.push(`--${name}`, settings.get(name));
        }
        if (keys) command.push('--keys', keys);
        command.push('--until', until, '--png', 'moment.png');
        const words = (settings.get('args') ?? '').split(' ').filter((w) => w);
        if (words.length) command.push('--', ...words);
        return {link, command: command.map(shellWord).join(' ')};
    }

    function share() {
        if (!['running', 'stopped'].includes(document.body.dataset.state)) return;
        const {link, command} = moment();
        document.getElementById('moment-link').value = link;
        document.getElementById('moment-command').textContent = command;
        const copied = document.getElementById('moment-copied');
        copied.textContent = '';
        box.hidden = false;
        facetraglass.moment = {link, command};
        navigator.clipboard?.writeText(link).then(() => {
            copied.textContent = 'Copied to the clipboard.';
        }, () => {
            copied.textContent = 'Copy it from here.';
        });
    }

    // Ahead of the page's own keydown listener: the key goes no further.
    window.addEventListener('keydown', (e) => {
        if (e.code !== SHARE_CODE || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return;
        e.preventDefault();
        e.stopImmediatePropagation();
        if (!e.repeat) share();
    }, true);
    document.getElementById('share').addEventListener('click', (e) => {
        share();
        e.currentTarget.blur();
    });
    document.getElementById('moment-close').addEventListener('click', () => {
        box.hidden = true;
    });
})();
