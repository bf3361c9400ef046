// The page's own form frozen as static markup: what showing this form costs a
// browser at the least. The built page is loaded once in Chromium at the
// benchmark's window size; its form, filled and fitted, is written back into
// the page's text with the numbers as values, and the page's script gives way
// to one that only makes the face from the same bytes, before the first
// layout, as the page's does. No module, no loader, no policy; the same
// style, the same 30 controls at the same places, in ASCII as the page is.
// usage: node freeze_page.js PAGE.html FACE.woff2 PAGE-BYTES.js OUT.html
'use strict';
const fs = require('fs');
const url = require('url');
const browser = require('page_browser');

(async () => {
    const [pageFile, faceFile, bytesFile, outFile] = process.argv.slice(2);
    const built = fs.readFileSync(pageFile, 'utf8');
    await browser.launch({ url: url.pathToFileURL(pageFile).href });
    const stage = await browser.evaluate(() => {
        for (const box of document.querySelectorAll('#form > input'))
            box.setAttribute('value', box.value);
        return document.getElementById('stage').outerHTML;
    });
    await browser.close();

    const face = fs.readFileSync(faceFile).toString('base64');
    const script = fs.readFileSync(bytesFile, 'utf8') +
        "document.fonts.add(new FontFace('Mirelta Lato', mireltaBytes('" + face + "'), { display: 'block' }));\n";
    const replaced = (text, pattern, by) => {
        if (!pattern.test(text))
            throw new Error('the built page has no ' + pattern);
        return text.replace(pattern, () => by);
    };
    let frozen = replaced(built, /<meta http-equiv="Content-Security-Policy"[^>]*>\n/, '');
    frozen = replaced(frozen, /<html lang="vi">/, '<html lang="vi" class="started">');
    frozen = replaced(frozen, /<div id="stage">[\s\S]*?<\/div>\n<\/div>\n(?=<div id="keypad")/, stage + '\n');
    frozen = replaced(frozen, /<script>[\s\S]*<\/script>/, '<script>' + script + '</script>');
    frozen = frozen.replace(/[^\x00-\x7f]/gu, (c) => '&#' + c.codePointAt(0) + ';');
    fs.writeFileSync(outFile, frozen);
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
