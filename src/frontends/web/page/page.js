// The page around the emulated PC: the address's settings, the canvas, keys,
// fullscreen, screenshots and the end of a run. The machine itself runs in
// facetraglass.wasm and yields to the browser whenever it waits.
(() => {
    'use strict';

    const picture = document.getElementById('picture');  // the monitor's 4:3 picture, pixel for pixel
    const sharp = document.getElementById('sharp');  // it enlarged by whole multiples, for the smooth stage
    // Desynchronized: a changed canvas goes to the screen on its own, not through
    // the page's compositor, at half the browser's work for a picture that changes
    // at every frame. Opaque, as the picture is: nothing behind it to blend with.
    const pictureContext = picture.getContext('2d', {alpha: false, desynchronized: true});
    const sharpContext = sharp.getContext('2d', {alpha: false, desynchronized: true});

    // End reasons as web_run returns them (pc::EndReason).
    const TIME_LIMIT = 2;
    // Key answers (web::KeyAnswer).
    const KEY_USED = 1, KEY_FULLSCREEN = 2, KEY_SCREENSHOT = 4;

    let image = null;  // the wasm side's picture, seen as ImageData
    let sharpShown = false;
    let wakeUp = null;
    let wakeTimer = 0;
    let screenshots = 0;

    // What tests and the curious can read: frames shown and when the first picture came.
    const facetraglass = {
        frames: 0,
        firstPictureAt: null,  // performance.now() at the first frame that is not all black
        keysRoom: () => 0,  // CSS pixels kept free left and right of the picture (page_touch.js)
        typed: () => Module.UTF8ToString(Module._web_typed()),
    };
    window.facetraglass = facetraglass;

    function setState(state) {
        document.body.dataset.state = state;
    }

    function wake() {
        clearTimeout(wakeTimer);
        const resolve = wakeUp;
        wakeUp = null;
        if (resolve) resolve();
    }

    // A hidden tab's timers still fire, only later: the machine sleeps on until the
    // tab shows again.
    function wakeWhenShown() {
        if (document.hidden) return;
        wake();
    }

    function anyColour(data, width, x, y, w, h) {
        for (let row = y; row < y + h; ++row) {
            for (let i = (row * width + x) * 4, end = i + w * 4; i < end; i += 4) {
                if (data[i] | data[i + 1] | data[i + 2]) return true;
            }
        }
        return false;
    }

    function show(ptr, width, height, rects, count) {
        const heap = Module.HEAPU8;
        if (!image || image.width !== width || image.height !== height || image.data.buffer !== heap.buffer ||
            image.data.byteOffset !== ptr) {
            image = new ImageData(new Uint8ClampedArray(heap.buffer, ptr, width * height * 4), width, height);
            if (picture.width !== width || picture.height !== height) {
                picture.width = width;
                picture.height = height;
                layout();
            }
        }
        const r = Module.HEAP32;
        // The sharp stage is drawn from the picture once all rectangles are put: a
        // drawing from the picture between two puts on it would have the browser
        // copy the whole picture at each put (a megabyte each, faulted in afresh,
        // many a frame).
        for (let i = rects >> 2, end = i + 4 * count; i < end; i += 4) {
            const x = r[i], y = r[i + 1], w = r[i + 2], h = r[i + 3];
            pictureContext.putImageData(image, 0, 0, x, y, w, h);
            if (facetraglass.firstPictureAt === null && anyColour(image.data, width, x, y, w, h)) {
                facetraglass.firstPictureAt = performance.now();
                setTimeout(keepOffline, 1000);
            }
        }
        if (sharpShown) {
            const kx = sharp.width / width, ky = sharp.height / height;
            for (let i = rects >> 2, end = i + 4 * count; i < end; i += 4) {
                const x = r[i], y = r[i + 1], w = r[i + 2], h = r[i + 3];
                sharpContext.drawImage(picture, x, y, w, h, x * kx, y * ky, w * kx, h * ky);
            }
        }
        ++facetraglass.frames;
    }

    // Offline, installed as an app: the page's files kept by its service worker,
    // which fetches them all again, asked for a while after the first picture so
    // as not to hold it up.
    function keepOffline() {
        navigator.serviceWorker?.register('service_worker.js').catch((e) => console.warn(`no offline copy: ${e}`));
    }

    // The picture's place, in device pixels, by the window's own rule (web_fit): the
    // largest 4:3 letterbox, reached by a whole-multiple enlargement that stays sharp
    // and, where that falls short, a smooth one the rest of the way.
    function layout() {
        if (!Module.calledRun) return;  // web_fit comes with the runtime
        const ratio = window.devicePixelRatio || 1;
        const vw = Math.round(window.innerWidth * ratio), vh = Math.round(window.innerHeight * ratio);
        // On a touch screen in landscape the keys go beside the picture, never on it.
        const room = Math.round(facetraglass.keysRoom(vw / ratio, vh / ratio) * ratio);
        const at = Module._web_fit(vw - 2 * room, vh, picture.width, picture.height) >> 2;
        const [fx, y, w, h, kw, kh] = Module.HEAP32.subarray(at, at + 6);
        const x = fx + room;
        const whole = w % picture.width === 0 && h % picture.height === 0;
        // Enlarged by no whole multiple (kw x kh is the picture's own size), the
        // picture itself is shown smooth: a sharp stage would be a copy of it.
        const ownSize = kw === picture.width && kh === picture.height;
        sharpShown = !whole && !ownSize;
        picture.classList.toggle('smooth', !whole);
        if (sharpShown) {
            if (sharp.width !== kw || sharp.height !== kh) {
                sharp.width = kw;
                sharp.height = kh;
            }
            sharpContext.imageSmoothingEnabled = false;
            sharpContext.drawImage(picture, 0, 0, kw, kh);
        }
        const shown = sharpShown ? sharp : picture;
        const hidden = sharpShown ? picture : sharp;
        Object.assign(shown.style, {left: `${x / ratio}px`, top: `${y / ratio}px`, width: `${w / ratio}px`,
                                    height: `${h / ratio}px`});
        shown.classList.add('shown');
        hidden.classList.remove('shown');
    }

    function toggleFullscreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(() => {});
        } else if (document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen().catch(() => {});
        }
    }

    function saveScreenshot() {
        picture.toBlob((blob) => {
            if (!blob) return;
            const link = document.createElement('a');
            link.href = URL.createObjectURL(blob);
            link.download = `facetraglass-${String(++screenshots).padStart(4, '0')}.png`;
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(() => URL.revokeObjectURL(link.href), 10000);
        }, 'image/png');
    }

    // Keys the browser keeps although they reach the PC: its own shortcuts (Ctrl and
    // Meta combinations other than the break keys, reload, fullscreen, developer tools).
    function browserKeeps(e) {
        if (e.metaKey) return true;
        if (e.ctrlKey && e.code !== 'KeyC' && e.code !== 'Pause' && e.code !== 'Enter') return true;
        return e.code === 'F5' || e.code === 'F11' || e.code === 'F12';
    }

    function onKeyDown(e) {
        // After a run the hotkeys still work; the keystrokes go nowhere.
        if (!['running', 'stopped', 'ended'].includes(document.body.dataset.state) || e.isComposing) return;
        const text = [...e.key].length === 1 ? e.key : '';
        const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                     (e.getModifierState('NumLock') ? 8 : 0) | (e.getModifierState('CapsLock') ? 16 : 0);
        // Called straight, not through ccall: while the machine is suspended ccall
        // takes every call for part of the suspended one and would hand it its promise.
        const buffers = Module._web_key_buffers();
        Module.stringToUTF8(e.code, buffers, 64);
        Module.stringToUTF8(text, buffers + 64, 64);
        const answer = Module._web_key(buffers, buffers + 64, mods);
        if (answer & KEY_FULLSCREEN) toggleFullscreen();
        if (answer & KEY_SCREENSHOT) saveScreenshot();
        // The page's own hotkeys are the page's alone: Ctrl+F5 saves the picture and
        // does not reload.
        if (answer & (KEY_FULLSCREEN | KEY_SCREENSHOT) || (answer && !browserKeeps(e))) e.preventDefault();
        if (answer & KEY_USED) wake();
    }

    // One setting to the wasm side, through room on its heap (ccall's strings go on
    // its stack, which a long value overruns, and end at a NUL); '' when accepted,
    // else the line to show.
    function applySetting(name, value) {
        const nameBytes = Module.lengthBytesUTF8(name), valueBytes = Module.lengthBytesUTF8(value);
        const room = Module._web_setting_room(nameBytes + valueBytes + 1);
        Module.stringToUTF8(name + value, room, nameBytes + valueBytes + 1);
        return Module.UTF8ToString(Module._web_setting(nameBytes, valueBytes));
    }

    // A key of the page's own (the touch keys, a tap): into the one key entry as a
    // keydown of that KeyboardEvent.code and text with no modifiers would go.
    facetraglass.press = (code, text) => {
        if (!['running', 'stopped', 'ended'].includes(document.body.dataset.state)) return;
        const buffers = Module._web_key_buffers();
        Module.stringToUTF8(code, buffers, 64);
        Module.stringToUTF8(text, buffers + 64, 64);
        if (Module._web_key(buffers, buffers + 64, 0) & KEY_USED) wake();
    };

    // Applies the address's settings; false (and the line shown) when one is refused.
    function applySettings() {
        Module.ccall('web_clear_settings', null, [], []);
        for (const [name, value] of new URLSearchParams(window.location.search)) {
            const refusal = applySetting(name, value);
            if (refusal) {
                const line = document.getElementById('refusal');
                line.textContent = refusal;
                line.hidden = false;
                setState('refused');
                return false;
            }
        }
        return true;
    }

    async function run() {
        document.getElementById('ended').hidden = true;
        setState('running');
        let reason;
        try {
            reason = await Module.ccall('web_run', 'number', [], [], {async: true});
        } catch (error) {
            const line = document.getElementById('refusal');
            line.textContent = `facetraglass: ${error}`;
            line.hidden = false;
            setState('failed');
            throw error;
        }
        if (reason === TIME_LIMIT) {
            setState('stopped');  // the last picture stays
            return;
        }
        document.getElementById('output').textContent = Module.ccall('web_output', 'string', [], []).trim();
        document.getElementById('ended').hidden = false;
        document.getElementById('again').focus();
        setState('ended');
    }

    // A turn for the browser and straight back: a message, as a timer set from a
    // timer's own task waits at least 4 ms.
    const turn = new MessageChannel();
    turn.port1.onmessage = wakeWhenShown;

    const Module = {
        // The host's two calls into the page (page_calls.hpp).
        pageWait: (ms) => new Promise((resolve) => {
            wakeUp = resolve;
            if (ms > 0) {
                wakeTimer = setTimeout(wakeWhenShown, ms);
            } else {
                turn.port2.postMessage(0);
            }
        }),
        pageShow: show,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onRuntimeInitialized() {
            layout();
            if (applySettings()) run();
        },
    };

    // facetraglass.js takes this as its Module.
    window.Module = Module;

    window.addEventListener('keydown', onKeyDown);
    document.addEventListener('visibilitychange', wakeWhenShown);
    window.addEventListener('resize', layout);
    facetraglass.layout = layout;
    document.addEventListener('fullscreenchange', layout);
    document.addEventListener('dblclick', (e) => {
        if (e.target instanceof HTMLCanvasElement) toggleFullscreen();
    });
    document.getElementById('shot').addEventListener('click', (e) => {
        saveScreenshot();
        e.currentTarget.blur();
    });
    document.getElementById('again').addEventListener('click', () => run());
    let mouseTimer = 0;
    document.addEventListener('mousemove', () => {
        document.body.classList.add('mouse');
        clearTimeout(mouseTimer);
        mouseTimer = setTimeout(() => document.body.classList.remove('mouse'), 2000);
    });
})();
