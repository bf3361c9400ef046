// Blink as it was: an old headless Chromium build (MIRELTA_OLD_CHROMIUM, from
// scripts/old-chromium.py), through the DevTools protocol of its own time
// (puppeteer-core 10). Asked for a phone, it has Android's viewport rules and
// touch, as today's Chromium has.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core-10');
const { puppeteerSession } = require('./puppeteer_session');

async function launch(options) {
    const executablePath = process.env.MIRELTA_OLD_CHROMIUM;
    if (!executablePath || !fs.existsSync(executablePath))
        throw new Error('no old Chromium at "' + executablePath + '": scripts/install-deps.sh test fetches them');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mirelta-old-chromium-'));
    const browser = await puppeteer.launch({
        executablePath,
        headless: true,
        userDataDir: profile,
        // These builds run in one process with software GL, as they were made to.
        args: ['--no-sandbox', '--no-zygote', '--single-process', '--use-gl=swiftshader', '--disable-gpu',
               '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--disable-default-apps', '--disable-dev-shm-usage'],
        // Without a locale (as in CI) these builds end at the first key typed as a phone.
        env: Object.assign({}, process.env, { LD_LIBRARY_PATH: path.dirname(executablePath),
                                              LANG: process.env.LANG || 'C.UTF-8' }),
        defaultViewport: null,
    });
    const page = (await browser.pages())[0] || (await browser.newPage());
    const viewport = (width, height) => page.setViewport({ width, height, deviceScaleFactor: options.deviceScaleFactor,
                                                           isMobile: options.mobile, hasTouch: options.mobile });
    await viewport(options.width, options.height);
    if (options.scripts === false)
        await page.setJavaScriptEnabled(false);
    if (options.beforeScripts)
        await page.evaluateOnNewDocument(options.beforeScripts);
    const version = await browser.version();
    return puppeteerSession(browser, page, {
        name: 'chromium ' + version.replace(/^HeadlessChrome\//, ''),
        insertText: (text) => page.keyboard.sendCharacter(text),
        setViewport: viewport,
        folder: profile,
    });
}

// It can start a page without scripts, or run one before the page's own.
module.exports = { launch, canSetScripts: true };
