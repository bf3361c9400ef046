// The page in a real browser, driven with trusted input: the mouse, keys and
// taps a pupil uses. One browser a test run, with a profile of its own, ended
// with the run, which runs with a home and a temporary folder of its own
// (scripts/own-home.sh, or web/tests/on_display.sh). The engine comes from
// MIRELTA_BROWSER: chromium (the default), firefox or webkit, each in
// engines/ with the same primitives. Used by the page's tests (page_test.cpp,
// page_checks.js) and its benchmark.
'use strict';

const engines = { chromium: './engines/chromium', firefox: './engines/firefox', webkit: './engines/webkit',
                  'old-chromium': './engines/old-chromium' };
const engineName = process.env.MIRELTA_BROWSER || 'chromium';
if (!engines[engineName])
    throw new Error('MIRELTA_BROWSER is ' + engineName + ', not one of ' + Object.keys(engines).join(', '));

for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP'])
    process.on(signal, () => process.exit(1)); // the driver's exit handler stops a browser left running

const engine = require(engines[engineName]);

let session = null;

// Until fn, evaluated in the page, gives a true value, which it returns;
// after the seconds are up it fails, saying what it waited for. The same in
// every engine: WebKit's driver has no wait of its own.
async function waitFor(what, fn, { seconds = 10, arg } = {}) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        const value = await evaluate(fn, arg).catch(() => null); // a page going away answers nothing
        if (value)
            return value;
        if (Date.now() > deadline)
            throw new Error('waited ' + seconds + ' s for ' + what);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// The page's first frames have run: it is fitted and its sign box has the focus,
// or it says that it cannot start. Where the browser compiles the module
// asynchronously, the form shows, filled, a little after the first frames.
async function settled() {
    await waitFor('the page to show its form or say why it cannot', () => {
        const form = document.getElementById('form');
        return !form || !form.hidden || document.documentElement.className !== 'started';
    });
    await evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// Whether the engine's driver can start a page without scripts, or run a
// script before the page's own (launch's scripts and beforeScripts).
function canSetScripts() {
    return !!engine.canSetScripts;
}

async function launch(options = {}) {
    if ((options.scripts === false || options.beforeScripts) && !engine.canSetScripts)
        throw new Error(engineName + "'s driver cannot set the page's scripts");
    session = await engine.launch(Object.assign({}, options, {
        width: options.width || 1280, height: options.height || 800,
        deviceScaleFactor: options.deviceScaleFactor || 1, mobile: options.mobile || false,
    }));
    session.scriptsOff = options.scripts === false;
    if (options.url)
        await goto(options.url);
    return session.page;
}

async function close() {
    if (session)
        await session.close();
    session = null;
}

async function goto(url) {
    await session.goto(url);
    if (!session.scriptsOff) // a page without scripts has no frames to wait for
        await settled();
}

async function reload() {
    await session.reload();
    await settled();
}

function evaluate(fn, arg) {
    return session.evaluate(fn, arg);
}

// The playwright page and context, for the checks only Chromium's DevTools can make.
function currentPage() {
    return session.page;
}

function currentContext() {
    return session.context;
}

// Where the browser keeps its profile, which tells its processes apart (Chromium).
function profile() {
    return session.profile;
}

function name() {
    return session ? session.name : engineName;
}

// A control of the form, given as its name in the layout table (its
// element's id, "Edit14") or as its place in creation order (page_test.cpp):
// its place among the form's children.
async function at(control) {
    if (typeof control !== 'string')
        return control;
    const i = await evaluate((id) => Array.prototype.indexOf.call(document.getElementById('form').children,
                                                                  document.getElementById(id)), control);
    if (i < 0)
        throw new Error('the form has no control ' + control);
    return i;
}

async function text(control) {
    return evaluate((i) => document.getElementById('form').children[i].value, await at(control));
}

async function rect(control) {
    return evaluate((i) => {
        const r = document.getElementById('form').children[i].getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    }, await at(control));
}

// Every control of the form, then every key of the keypad, as drawn; and
// whether a tap at the middle of each would land on it.
async function layout() {
    return evaluate(() => {
        const elements = Array.from(document.querySelectorAll('#form > *, #keypad > button'));
        return elements.map((element) => {
            const r = element.getBoundingClientRect();
            const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            return { left: r.left, top: r.top, width: r.width, height: r.height, hit: hit === element,
                     shown: r.width > 0 && getComputedStyle(element).visibility !== 'hidden' };
        });
    });
}

// The middle of a control, where it is laid out, shown or hidden.
async function clickAt(control) {
    const r = await rect(control);
    await session.click(r.left + r.width / 2, r.top + r.height / 2);
}

// A tap where a control is drawn, or on the keypad's key for a sign ('' the delete key).
async function tapAt(control) {
    const r = await rect(control);
    await session.tap(r.left + r.width / 2, r.top + r.height / 2);
}

async function tapKey(key) {
    const r = await evaluate((wanted) => {
        const key = Array.from(document.querySelectorAll('#keypad > button')).find((k) => k.dataset.key === wanted);
        const b = key.getBoundingClientRect();
        return { left: b.left, top: b.top, width: b.width, height: b.height };
    }, key);
    await session.tap(r.left + r.width / 2, r.top + r.height / 2);
}

function press(key) {
    return session.press(key);
}

function type(value) {
    return session.type(value);
}

// As a paste arrives: all at once.
function insertText(value) {
    return session.insertText(value);
}

async function typeInto(control, value, replace) {
    await clickAt(control);
    await press(replace ? 'Control+A' : 'End');
    await type(value);
}

async function pressOn(control, key) {
    await evaluate((i) => document.getElementById('form').children[i].focus(), await at(control));
    await press(key);
}

async function isVisible(control) {
    return evaluate((i) => getComputedStyle(document.getElementById('form').children[i]).visibility !== 'hidden',
                    await at(control));
}

async function focused() {
    return evaluate(() => Array.prototype.indexOf.call(document.getElementById('form').children,
                                                       document.activeElement));
}

function title() {
    return session.title();
}

function setViewport(width, height) {
    return session.setViewport(width, height).then(settled);
}

function screenshot(file) {
    return session.screenshot(file);
}

// The faces other than the page's own a control's text is drawn with, where
// the engine can say (Chromium); elsewhere, null.
async function foreignFaces(index) {
    if (!engine.fontsOf)
        return null;
    const fonts = await engine.fontsOf(session, index);
    if (fonts.length === 0)
        return ['no face at all'];
    return fonts.filter((f) => !f.isCustomFont).map((f) => f.familyName + ' (' + f.glyphCount + ' glyphs)');
}

// Whether the page's face has every letter of a text, asked of any engine: the
// text measured with the face before two unlike fallbacks comes out the same
// width only if neither fallback drew a letter. And whether the face loaded.
async function faceHasEvery(value) {
    return evaluate((t) => {
        const face = Array.from(document.fonts).find((f) => f.family.replace(/"/g, '') === 'Mirelta Lato');
        const canvas = document.createElement('canvas').getContext('2d');
        const width = (fallback) => {
            canvas.font = '23px "Mirelta Lato", ' + fallback;
            return canvas.measureText(t).width;
        };
        return { loaded: !!face && face.status === 'loaded', whole: width('monospace') === width('serif') };
    }, value);
}

// When a page's texts were first drawn in their face, and its first contentful
// paint, in ms: to be evaluated in a Chromium page. Chromium records a
// largest-contentful-paint candidate only for text drawn in its face; its first
// contentful paint also counts text still waiting for its face, drawn invisible.
function textPaints() {
    return new Promise((resolve) => {
        new PerformanceObserver((list, observer) => {
            observer.disconnect();
            const contentful = performance.getEntriesByName('first-contentful-paint')[0];
            resolve({ texts: list.getEntries()[0].startTime, contentful: contentful ? contentful.startTime : Infinity });
        }).observe({ type: 'largest-contentful-paint', buffered: true });
    });
}

// A control's name in the accessibility tree, where the engine can say (Chromium); elsewhere, null.
async function accessibleName(control) {
    return engine.accessible ? engine.accessible(session, await at(control), 'name') : null;
}

// A control's accessible description: in the accessibility tree where the
// engine can say (Chromium), elsewhere the text of the element it names as
// its description, from which every engine takes it.
async function accessibleDescription(control) {
    const index = await at(control);
    if (engine.accessible)
        return engine.accessible(session, index, 'description');
    return evaluate((i) => {
        const id = document.getElementById('form').children[i].getAttribute('aria-describedby');
        const description = id && document.getElementById(id);
        return description ? description.textContent : '';
    }, index);
}

// The form's children as the accessibility tree reads them, where the engine can say (Chromium); elsewhere, null.
async function readingOrder() {
    return engine.readingOrder ? engine.readingOrder(session) : null;
}

module.exports = {
    launch, close, goto, reload, evaluate, currentPage, currentContext, profile, name, text, rect, layout, clickAt, tapAt,
    tapKey, press, type, insertText, typeInto, pressOn, isVisible, focused, title, setViewport, screenshot,
    foreignFaces, faceHasEvery, textPaints, accessibleName, accessibleDescription, canSetScripts, readingOrder, waitFor,
};
