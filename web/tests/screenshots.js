// The page as the README shows it: on a desktop (1280 x 800) and as a phone
// held upright (360 x 640, twice the pixels, touch), each with its exercise.
// usage: node screenshots.js INDEX-HTML OUT-FOLDER   (scripts/screenshots.sh runs it)
'use strict';
const path = require('path');
const browser = require('page_browser');

const [page, folder] = process.argv.slice(2);
(async () => {
    try {
        for (const [name, device] of [['page-desktop', { width: 1280, height: 800 }],
                                      ['page-phone', { width: 360, height: 640, deviceScaleFactor: 2, mobile: true }]]) {
            await browser.launch(Object.assign({ url: 'file://' + path.resolve(page) }, device));
            await browser.screenshot(path.join(folder, name + '.png'));
            await browser.close();
        }
    } finally {
        await browser.close();
    }
})().catch((error) => {
    console.error(error.stack || String(error));
    process.exit(1);
});
