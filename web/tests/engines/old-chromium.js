// Blink as it was: an old headless Chromium build (MIRELTA_OLD_CHROMIUM, from
// scripts/old-chromium.py), through the DevTools protocol of its own time
// (puppeteer-core 10). Asked for a phone, it has Android's viewport rules and
// touch, as today's Chromium has.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core-10');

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
    const keys = { 'Control+A': ['Control', 'a'], 'Shift+Tab': ['Shift', 'Tab'], NumpadEnter: ['Enter'] };
    const version = await browser.version();
    return {
        name: 'chromium ' + version.replace(/^HeadlessChrome\//, ''),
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
        insertText: (text) => page.keyboard.sendCharacter(text),
        reload: () => page.reload(),
        title: () => page.title(),
        setViewport: viewport,
        screenshot: (file) => page.screenshot({ path: file }),
        close: async () => {
            await browser.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// It can start a page without scripts, or run one before the page's own.
module.exports = { launch, setsScripts: true };
