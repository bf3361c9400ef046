// The page in Debian's Chromium, driven through the DevTools protocol with
// trusted input: the mouse and keys a pupil uses. One browser a test run,
// with a profile of its own, ended with the run. Used by the page's tests
// (page_test.cpp, page_checks.js) and its benchmark.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

// What a browser on this machine needs: no sandbox as root, and none of the
// background connections a closed network refuses.
const chromiumArgs = [
    '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-default-apps', '--disable-dev-shm-usage',
];

let browser = null;
let context = null;
let page = null;
let profile = null;

async function launch(options = {}) {
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mirelta-chromium-'));
    context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.MIRELTA_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: chromiumArgs.concat(options.args || []),
        viewport: { width: options.width || 1280, height: options.height || 800 },
        deviceScaleFactor: options.deviceScaleFactor || 1,
        // A phone or tablet: Android's viewport rules and a touch screen.
        isMobile: options.mobile || false,
        hasTouch: options.mobile || false,
        serviceWorkers: options.serviceWorkers || 'block',
        offline: options.offline || false,
    });
    browser = context.browser();
    page = context.pages()[0] || (await context.newPage());
    if (options.url)
        await page.goto(options.url);
    return page;
}

async function close() {
    if (context)
        await context.close();
    context = null;
    page = null;
    if (profile)
        fs.rmSync(profile, { recursive: true, force: true });
    profile = null;
}

function currentPage() {
    return page;
}

function currentContext() {
    return context;
}

// The form's controls are its children, in creation order.
function control(index) {
    return page.locator('#form > *').nth(index);
}

async function text(index) {
    return control(index).evaluate((element) => element.value);
}

async function rect(index) {
    return control(index).evaluate((element) => {
        const r = element.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
}

// The middle of a control, where it is laid out, shown or hidden.
async function clickAt(index) {
    const r = await rect(index);
    await page.mouse.click(r.left + r.width / 2, r.top + r.height / 2);
}

// Every control of the form, then every key of the keypad, as drawn; and
// whether a tap at the middle of each would land on it.
async function layout() {
    return page.evaluate(() => {
        const elements = Array.from(document.querySelectorAll('#form > *, #keypad > button'));
        return elements.map((element) => {
            const r = element.getBoundingClientRect();
            const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            return { left: r.left, top: r.top, width: r.width, height: r.height, hit: hit === element,
                     shown: r.width > 0 && getComputedStyle(element).visibility !== 'hidden' };
        });
    });
}

// A tap where a control is drawn, or on the keypad's key for a sign ('' the delete key).
async function tapAt(index) {
    const r = await rect(index);
    await page.touchscreen.tap(r.left + r.width / 2, r.top + r.height / 2);
}

async function tapKey(key) {
    const r = await page.evaluate((wanted) => {
        const key = Array.from(document.querySelectorAll('#keypad > button')).find((k) => k.dataset.key === wanted);
        const b = key.getBoundingClientRect();
        return { left: b.left, top: b.top, width: b.width, height: b.height };
    }, key);
    await page.touchscreen.tap(r.left + r.width / 2, r.top + r.height / 2);
}

async function typeInto(index, value, replace) {
    await clickAt(index);
    await page.keyboard.press(replace ? 'Control+A' : 'End');
    await page.keyboard.type(value);
}

async function pressOn(index, key) {
    await control(index).evaluate((element) => element.focus());
    await page.keyboard.press(key);
}

async function isVisible(index) {
    return control(index).evaluate((element) => getComputedStyle(element).visibility !== 'hidden');
}

async function focused() {
    return page.evaluate(() => Array.prototype.indexOf.call(document.getElementById('form').children,
                                                            document.activeElement));
}

// A DevTools session on the page, and the node id of a control, for asking
// the browser what it did with it.
async function inspect(index, domains) {
    const session = await context.newCDPSession(page);
    for (const domain of ['DOM'].concat(domains))
        await session.send(domain + '.enable');
    const { root } = await session.send('DOM.getDocument', { depth: -1 });
    const { nodeIds } = await session.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: '#form > *' });
    return { session, nodeId: nodeIds[index] };
}

// The faces Chromium really drew a control's text with.
async function fontsOf(index) {
    const { session, nodeId } = await inspect(index, ['CSS']);
    const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId });
    await session.detach();
    return fonts;
}

// A control's name in the accessibility tree.
async function accessibleName(index) {
    const { session, nodeId } = await inspect(index, ['Accessibility']);
    const { nodes } = await session.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    await session.detach();
    const node = nodes.find((n) => !n.ignored) || nodes[0];
    return node && node.name ? String(node.name.value) : '';
}

module.exports = {
    launch, close, currentPage, currentContext, text, rect, layout, clickAt, tapAt, tapKey, typeInto, pressOn, isVisible,
    focused, fontsOf, accessibleName,
};
