// Every package the lockfile pins admits the node running this check in its
// engines: run under the Debian release's own node, it keeps the page's tests runnable
// on a fresh Debian machine.
//   node engines_check.js LOCKFILE
'use strict';
const fs = require('fs');
const semver = require('semver');

const lock = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
let refused = 0;
for (const [where, entry] of Object.entries(lock.packages)) {
    const wanted = entry.engines && entry.engines.node;
    if (!where || !wanted)
        continue;
    const admits = semver.satisfies(process.version, wanted);
    console.log((admits ? 'ok   ' : 'FAIL ') + where + '@' + entry.version + ' wants node ' + wanted);
    if (!admits)
        refused += 1;
}
console.log('node ' + process.version + ': ' + refused + ' package(s) refuse it');
process.exit(refused === 0 ? 0 : 1);
