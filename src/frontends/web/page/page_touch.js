// The page on a touch screen: a tap on the picture is a key where any key will
// do, and a bar of the program's keys shows at a touch and goes after a few
// quiet seconds. Both go in through the page's one key entry (facetraglass.press).
(() => {
    'use strict';

    const facetraglass = window.facetraglass;
    const keys = document.getElementById('keys');
    // Space: what "press any key" gets by habit, and no command of the program,
    // so a tap ends the title or closes the help window and does nothing else.
    const TAP_CODE = 'Space', TAP_TEXT = ' ';
    const HIDE_AFTER_MS = 4000;
    // A finger's key and the gaps around it, in CSS pixels; two columns a side.
    const KEY = 48, GAP = 6, SIDE = 2 * KEY + 3 * GAP;

    const coarse = window.matchMedia('(any-pointer: coarse)');
    let touched = false;
    let hideTimer = 0;

    const touchScreen = () => touched || coarse.matches;

    // Room kept free left and right of the picture in landscape, where the keys
    // go: none where the black bars are wide enough already.
    facetraglass.keysRoom = (width, height) => {
        if (!touchScreen() || width <= height) return 0;
        return (width - (height * 4) / 3) / 2 >= SIDE ? 0 : SIDE;
    };

    function showKeys() {
        document.body.classList.add('touch');
        clearTimeout(hideTimer);
        hideTimer = setTimeout(() => document.body.classList.remove('touch'), HIDE_AFTER_MS);
    }

    document.addEventListener('touchstart', () => {
        if (!touched) {
            touched = true;
            facetraglass.layout();
        }
        showKeys();
    }, {passive: true});

    keys.addEventListener('click', (e) => {
        const key = e.target.closest('button');
        if (!key) return;
        facetraglass.press(key.dataset.code, key.dataset.text);
        key.blur();
        showKeys();
    });

    // A tap is a click from a touch; on the keys or another button it is theirs.
    document.addEventListener('click', (e) => {
        if (e.pointerType !== 'touch' || e.target.closest('button')) return;
        facetraglass.press(TAP_CODE, TAP_TEXT);
    });

    coarse.addEventListener('change', () => facetraglass.layout());
})();
