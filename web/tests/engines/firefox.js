// Gecko: Debian's Firefox ESR, headless, over WebDriver BiDi (puppeteer-core;
// no geckodriver). Asked for a phone, it reports a finger as its primary
// pointer and takes touch events; it has no Android viewport rules here.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { puppeteerSession } = require('./puppeteer_session');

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
    return puppeteerSession(browser, page, {
        name: 'firefox',
        // BiDi sends one character at a time: a paste arrives as typing.
        insertText: (text) => page.keyboard.type(text),
        setViewport,
        folder: home,
    });
}

// It can start a page without scripts, or run one before the page's own.
module.exports = { launch, canSetScripts: true };
