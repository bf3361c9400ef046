// Rewrites ES2021's logical assignments (a ??= b, a ||= b, a &&= b) in a
// script as ES2020, in place: a ?? (a = b), and so on, with the same value.
// Only targets that can be read twice without effect are taken (a name, or a
// property of a name or of this by a name or a literal); any other stops the
// build, so that nothing is ever rewritten wrongly.
//
// Debian 13's emscripten (3.1.69) cannot run babel, which it needs to write
// its loader for engines older than Chromium 85 (its get_npm_cmd looks for a
// file named after the command's last letter, so every transpile ends with
// "babel was not found!"). It then writes for Chromium 85, whose one addition
// Chromium 83 and 84 cannot parse is the logical assignment: this takes it out.
// usage: node lower_logical_assignment.js SCRIPT
'use strict';
const fs = require('fs');
const acorn = require('acorn');

const file = process.argv[2];
let text = fs.readFileSync(file, 'utf8');

function isLogicalAssignment(node) {
    return node.type === 'AssignmentExpression' && ['??=', '||=', '&&='].includes(node.operator);
}
function* nodesIn(node) {
    for (const value of Object.values(node)) {
        for (const child of Array.isArray(value) ? value : [value])
            if (child && typeof child.type === 'string') {
                yield child;
                yield* nodesIn(child);
            }
    }
}
function readsTwiceSafely(target) {
    if (target.type === 'Identifier')
        return true;
    if (target.type !== 'MemberExpression' || target.optional)
        return false;
    const object = target.object.type === 'Identifier' || target.object.type === 'ThisExpression';
    const property = !target.computed || target.property.type === 'Identifier' || target.property.type === 'Literal';
    return object && property;
}

let lowered = 0;
for (;;) {
    const tree = acorn.parse(text, { ecmaVersion: 2021, sourceType: 'script' });
    // The innermost first: each pass rewrites those with none inside them.
    const innermost = [...nodesIn(tree)].filter(
        node => isLogicalAssignment(node) && ![...nodesIn(node)].some(isLogicalAssignment));
    if (innermost.length === 0)
        break;
    innermost.sort((a, b) => b.start - a.start);
    for (const node of innermost) {
        const target = text.slice(node.left.start, node.left.end);
        if (!readsTwiceSafely(node.left)) {
            console.error(`${file}: cannot rewrite "${text.slice(node.start, node.end).slice(0, 80)}": ` +
                          `its target ${target} cannot be read twice safely`);
            process.exit(1);
        }
        const value = text.slice(node.right.start, node.right.end);
        const operator = node.operator.slice(0, 2);
        text = text.slice(0, node.start) + `(${target} ${operator} (${target} = (${value})))` + text.slice(node.end);
        lowered++;
    }
}
fs.writeFileSync(file, text);
console.log(`${file}: ${lowered} logical assignment(s) written as ECMAScript 2020`);
