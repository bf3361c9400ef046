// The primitives every engine gives, over a puppeteer page (today's puppeteer
// for Firefox, puppeteer-core 10 for the old Chromium builds): the caller
// names the session and gives what differs, how a paste arrives, how the
// viewport is set, and the folder that goes with the browser.
'use strict';
const fs = require('fs');

// Key chords the tests press, as puppeteer names their keys.
const chords = { 'Control+A': ['Control', 'a'], 'Shift+Tab': ['Shift', 'Tab'], NumpadEnter: ['Enter'] };

function puppeteerSession(browser, page, { name, insertText, setViewport, folder }) {
    return {
        name,
        page,
        goto: (url) => page.goto(url),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
        press: async (key) => {
            const chord = chords[key] || [key === 'Space' ? ' ' : key];
            for (const k of chord)
                await page.keyboard.down(k);
            for (const k of chord.slice().reverse())
                await page.keyboard.up(k);
        },
        type: (text) => page.keyboard.type(text),
        insertText,
        reload: () => page.reload(),
        title: () => page.title(),
        setViewport,
        screenshot: (file) => page.screenshot({ path: file }),
        close: async () => {
            await browser.close();
            fs.rmSync(folder, { recursive: true, force: true });
        },
    };
}

module.exports = { puppeteerSession };
