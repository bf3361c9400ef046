// Gecko: Debian's Firefox ESR, headless, over WebDriver BiDi (puppeteer-core;
// no geckodriver). Asked for a phone, it reports a finger as its primary
// pointer and takes touch events; it has no Android viewport rules here.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

async function launch(options) {
    const home = fs.mkdtempSync(path.join(os.tmpdir(), 'mirelta-firefox-'));
    const prefs = { 'browser.shell.checkDefaultBrowser': false, 'network.captive-portal-service.enabled': false,
                    'app.normandy.enabled': false, 'browser.region.network.url': '' };
    if (options.mobile)
        Object.assign(prefs, { 'ui.primaryPointerCapabilities': 1, 'dom.w3c_touch_events.enabled': 1 });
    if (options.scripts === false)
        prefs['javascript.enabled'] = false;
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.MIRELTA_FIREFOX || '/usr/bin/firefox-esr',
        headless: true,
        extraPrefsFirefox: prefs,
        env: Object.assign({}, process.env, { HOME: home }),
    });
    // A tab of the driver's own: the first one has no focus when headless.
    const page = await browser.newPage();
    // BiDi's own viewport command: puppeteer's setViewport also overrides the
    // screen's orientation, which Firefox ESR 140 does not know.
    const setViewport = (width, height) => page.mainFrame().browsingContext.setViewport({
        viewport: { width, height }, devicePixelRatio: options.deviceScaleFactor });
    await setViewport(options.width, options.height);
    if (options.beforeScripts)
        await page.evaluateOnNewDocument(options.beforeScripts);
    const keys = { 'Control+A': ['Control', 'a'], 'Shift+Tab': ['Shift', 'Tab'], NumpadEnter: ['Enter'] };
    return {
        name: 'firefox',
        page,
        goto: (url) => page.goto(url),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
        press: async (key) => {
            const chord = keys[key] || [key === 'Space' ? ' ' : key];
            for (const k of chord)
                await page.keyboard.down(k);
            for (const k of chord.slice().reverse())
                await page.keyboard.up(k);
        },
        type: (text) => page.keyboard.type(text),
        // BiDi sends one character at a time: a paste arrives as typing.
        insertText: (text) => page.keyboard.type(text),
        reload: () => page.reload(),
        title: () => page.title(),
        setViewport,
        screenshot: (file) => page.screenshot({ path: file }),
        close: async () => {
            await browser.close();
            fs.rmSync(home, { recursive: true, force: true });
        },
    };
}

// It can start a page without scripts, or run one before the page's own.
module.exports = { launch, setsScripts: true };
