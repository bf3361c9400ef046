// Fails the build where the page's script or service worker uses syntax that
// the oldest engine the page supports cannot parse.
// usage: node check_script_baseline.js ECMASCRIPT-YEAR INDEX.HTML SW.JS
'use strict';
const fs = require('fs');
const acorn = require('acorn');

const [year, page, worker] = process.argv.slice(2);
const scripts = [];
const html = fs.readFileSync(page, 'utf8');
for (const match of html.matchAll(/<script>([\s\S]*?)<\/script>/g))
    scripts.push({ name: page + ' (inline script)', text: match[1] });
scripts.push({ name: worker, text: fs.readFileSync(worker, 'utf8') });

let faults = 0;
for (const { name, text } of scripts) {
    try {
        acorn.parse(text, { ecmaVersion: Number(year), sourceType: 'script' });
    } catch (error) {
        const at = error.loc ? text.split('\n')[error.loc.line - 1].slice(Math.max(0, error.loc.column - 40),
                                                                         error.loc.column + 40) : '';
        console.error(`${name}: not ECMAScript ${year}: ${error.message}\n    ...${at}...`);
        faults++;
    }
}
if (faults) {
    console.error('The oldest engines the page supports cannot parse this (README: "Browsers the page supports").');
    process.exit(1);
}
