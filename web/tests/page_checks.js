// The page's behaviour beyond the shared scenarios, in headless Chromium:
//   node page_checks.js offline SITE        from file:// with the network cut: it works, asks for nothing
//   node page_checks.js installs SITE       served on 127.0.0.1: installable, its service worker
//                                           installs, and with the server gone a reload still works
//   node page_checks.js first-paint SITE    no frame ever shows the form with empty boxes, nor
//                                           before its texts are drawn in the page's face
//   node page_checks.js close SITE          "Kết thúc" closes a window a script opened; elsewhere
//                                           the page says the drill has ended, and starts again
//   node page_checks.js keypad SITE        on a phone, the keypad's keys type as keyboard keys, keep the
//                                           focus in the box, stop at 100 characters; the drill ends by touch
//   node page_checks.js spoken SITE        the verdict and the answer in a polite live region, on a desktop
//                                           and a phone
//   node page_checks.js limit SITE         typing and pasting stop at 100 characters
//   node page_checks.js ended SITE         "Kết thúc" closes the tab or says the drill ended (any engine)
//   node page_checks.js policy SITE        the page's Content Security Policy refuses what it did not bring
//   node page_checks.js zoom SITE          browser zoom with a mouse enlarges the form; what no longer fits
//                                           scrolls down, never across; Tab keeps the focus in view
//   node page_checks.js axe SITE           axe-core finds nothing but the positive tabindex, on a desktop and a phone
//   node page_checks.js starts SITE        the drill starts from a file and served, on a desktop and a phone
//   node page_checks.js cannot-start SITE BROKEN UNREADABLE
//                                           where the drill cannot start (a broken module, a script the engine
//                                           cannot read, no WebAssembly, scripts off) the page says why
//   node page_checks.js soak SITE [N]       N exercises (300) with hostile pastes: the answer key
//                                           agrees every time, the boxes keep 100 characters, and
//                                           the JavaScript heap after a collection grows < 1 MiB
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const browser = require('page_browser');

const [command, site, countArgument] = process.argv.slice(2);
const pageFile = path.join(site || '.', 'index.html');
const pageUrl = 'file://' + path.resolve(pageFile);
// Controls by their names in the layout table, which are their elements' ids.
const questionRow = ['Edit1', 'Edit2', 'Edit3', 'Edit4'];
const answerRow = ['Edit9', 'Edit10', 'Edit11', 'Edit12'];
const boxes = Array.from({ length: 15 }, (_, i) => 'Edit' + (i + 1));

let failures = 0;
function check(condition, what) {
    if (!condition) {
        failures += 1;
        console.log('FAIL: ' + what);
    }
}

// The answer key, from the numbers the answer row shows.
function answerKey(a, b, c, d) {
    const p = a * d, q = b * c;
    return p > q ? '>' : p < q ? '<' : '=';
}

async function row(names) {
    const values = [];
    for (const name of names)
        values.push(Number(await browser.text(name)));
    return values;
}

// One exercise marked with the mouse: the verdict agrees with the answer key.
// The sign is typed key by key, or pasted.
async function markOnce(typed, pasted = false) {
    if (pasted) {
        await browser.clickAt('Edit14');
        await browser.press('Control+A');
        await browser.insertText(typed);
    } else {
        await browser.typeInto('Edit14', typed, true);
    }
    const shown = await browser.text('Edit14');
    await browser.clickAt('Button1');
    const [a, b, c, d] = await row(answerRow);
    const correct = answerKey(a, b, c, d);
    check((await browser.text('Edit15')) === correct, 'the answer row shows the wrong sign');
    check((await browser.text('Edit13')) === (shown === correct ? 'Đúng' : 'Sai'), 'the verdict is wrong');
    return correct;
}

function watchErrors(page) {
    page.on('pageerror', (error) => check(false, 'the page threw: ' + error.message));
    page.on('console', (message) => {
        if (message.type() === 'error')
            check(false, 'the console says: ' + message.text());
    });
}

async function offline() {
    const page = await browser.launch({ offline: true });
    const asked = [];
    page.on('request', (request) => asked.push(request.url()));
    watchErrors(page);
    await page.goto(pageUrl);
    await markOnce('<');
    const foreign = asked.filter((url) => url !== pageUrl && !url.startsWith('data:'));
    check(foreign.length === 0, 'the page asked for ' + foreign.join(', '));
}

// A static server for the site, as a teacher's web space would be.
function serve(root) {
    const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
                    '.webmanifest': 'application/manifest+json' };
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/\/$/, '/index.html');
        const file = path.join(root, path.normalize(name));
        if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
        response.end(fs.readFileSync(file));
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function installs() {
    const server = await serve(path.resolve(site));
    const url = 'http://127.0.0.1:' + server.address().port + '/';
    const page = await browser.launch({ serviceWorkers: 'allow' });
    watchErrors(page);
    await page.goto(url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await browser.currentContext().newCDPSession(page);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
          'the browser would not offer to install it: ' + JSON.stringify(installabilityErrors));
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    check(!manifest.orientation || manifest.orientation === 'any',
          'the installed app is held to ' + manifest.orientation);
    await new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();

    await page.reload();
    const [a, b, c, d] = await row(questionRow);
    check(a < 0 && b > 0 && c <= 2 && d > 0, 'after the server stopped the reload shows no exercise');
    await markOnce('=');
}

async function firstPaint() {
    // Before the page's own script: what each frame is about to show.
    await browser.launch({ beforeScripts: '(' + (() => {
        window.__frames = [];
        const look = () => {
            const form = document.getElementById('form');
            const first = document.getElementById('Edit1');
            window.__frames.push(!form || form.hidden ? 'no form' : first.value ? 'filled' : 'empty');
            if (window.__frames.length < 20)
                requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
    }).toString() + ')();' });
    for (let run = 0; run < 5; ++run) {
        await browser.goto(pageUrl);
        await browser.waitFor('twenty frames', () => window.__frames.length >= 20);
        const frames = await browser.evaluate(() => window.__frames);
        check(!frames.includes('empty'), 'a frame showed the form with empty boxes: ' + frames.join(' '));
        check(frames.includes('filled'), 'no frame showed the filled form');
        const paints = await browser.evaluate(browser.textPaints);
        // The same frame, within the rounding old Chromium gives the two entries; an
        // earlier frame would be one frame and more before.
        check(paints.texts - paints.contentful < 1, 'a frame at ' + paints.contentful.toFixed(3) +
              ' ms showed the form before its texts were drawn in its face, at ' + paints.texts.toFixed(3) + ' ms');
        console.log('frames: ' + frames.slice(0, 4).join(' ') + ' ...');
    }
}

async function close() {
    // In a tab the pupil opened, the page stays: it says that the drill has ended.
    const page = await browser.launch({ url: pageUrl });
    watchErrors(page);
    await browser.clickAt('Button2');
    check(await page.isHidden('#form'), 'the form is still there after "Kết thúc"');
    check((await page.textContent('#ended p')) === 'Em đã kết thúc bài luyện tập.', 'no word that the drill ended');
    check(await page.evaluate(() => document.activeElement.id === 'again'), 'the button to start again has no focus');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#form', { state: 'visible' });
    const [a] = await row(questionRow);
    check(a < 0, 'starting again shows no exercise');

    // A window that a script opened closes.
    const [popup] = await Promise.all([page.waitForEvent('popup'),
                                       page.evaluate((url) => window.open(url, '_blank', 'popup'), pageUrl)]);
    await popup.waitForSelector('#form > button');
    const closed = popup.waitForEvent('close', { timeout: 5000 }).then(() => true, () => false);
    const box = await popup.locator('#Button2').boundingBox();
    // The window may close before the browser has answered for the click itself.
    await popup.mouse.click(box.x + box.width / 2, box.y + box.height / 2).catch(() => {});
    check(await closed, 'the window a script opened did not close');
}

async function soak() {
    const count = Number(countArgument || 300);
    const page = await browser.launch({ url: pageUrl });
    watchErrors(page);
    const session = await browser.currentContext().newCDPSession(page);
    const heap = async () => {
        await session.send('HeapProfiler.collectGarbage');
        return (await session.send('Runtime.getHeapUsage')).usedSize;
    };
    const hostile = ['\u{1F600}'.repeat(5000), '<'.repeat(10000), '\u202E>\u202C', '\u0000\u0001\u001B', '=\u0338',
                     '\uFF1E', 'e\u0301\u0323'.repeat(3000), '-2147483648', '99999999999999999999', '<script>x</script>',
                     '\uD800', 'Đúng', ' > '];
    let warm = 0;
    for (let exercise = 0; exercise < count; ++exercise) {
        const box = boxes[exercise % boxes.length];
        await browser.clickAt(box);
        await page.keyboard.press('Control+A');
        await page.keyboard.insertText(hostile[exercise % hostile.length]); // as a paste arrives
        check((await browser.text(box)).length <= 100, 'a box took more than 100 characters');
        if (exercise % 3 === 0)
            await markOnce(['>', '<', '='][exercise % 9 / 3]);
        else
            await markOnce(hostile[(exercise * 7) % hostile.length], true);
        await browser.clickAt('Button3');
        check(await browser.isVisible('Button1'), '"OK" did not come back');
        if (exercise === 20)
            warm = await heap();
    }
    const end = await heap();
    console.log('JavaScript heap after collection: ' + warm + ' bytes after 20 exercises, ' + end + ' after ' + count);
    check(end - warm <= 1024 * 1024, 'the heap grew by ' + (end - warm) + ' bytes');
}

// The keypad on a phone, by touch: a key types as a keyboard key would, into
// the box with the focus (the sign box when none has it), at the caret or
// over the selection, never past 100 characters, and never takes the focus.
async function keypad() {
    await browser.launch({ url: pageUrl, width: 360, height: 640, deviceScaleFactor: 3, mobile: true });
    const sign = 'Edit14';
    const focusedBox = () => browser.evaluate(() => (document.activeElement.tagName === 'INPUT' ?
                                                     document.activeElement.id : ''));
    const tap = async (key, what) => {
        const before = await focusedBox();
        await browser.tapKey(key);
        const after = await focusedBox();
        check(after === (before || sign), what + ': the focus went from "' + before + '" to "' + after + '"');
    };
    const selectIn = (box, start, end) => browser.evaluate(
        ([id, s, e]) => document.getElementById(id).setSelectionRange(s, e), [box, start, end]);

    // Pinch zoom stays the pupil's.
    const viewport = await browser.evaluate(() => document.querySelector('meta[name=viewport]').content);
    const maximum = /maximum-scale\s*=\s*([\d.]+)/.exec(viewport);
    check(!/user-scalable\s*=\s*(no|0)/.test(viewport) && (!maximum || Number(maximum[1]) >= 2),
          'the viewport holds pinch zoom: ' + viewport);

    // A wrong sign, taken back, then the right one.
    const [a, b, c, d] = await row(questionRow);
    const correct = answerKey(a, b, c, d);
    await browser.tapAt(sign);
    await tap(correct === '<' ? '>' : '<', 'a wrong key');
    await tap('', 'the delete key');
    await tap(correct, 'the right key');
    check((await browser.text(sign)) === correct, 'the sign box holds ' + (await browser.text(sign)));
    await browser.tapAt('Button1');
    check((await browser.text('Edit13')) === 'Đúng', 'the keypad\'s right sign is marked ' +
          (await browser.text('Edit13')));
    await browser.tapAt('Button3');

    // At the caret, over a selection, the delete key, and a physical keyboard.
    await browser.tapAt(sign);
    await browser.type('ab');
    await selectIn(sign, 1, 1);
    await tap('=', 'a key at the caret');
    check((await browser.text(sign)) === 'a=b', 'a key at the caret gives ' + (await browser.text(sign)));
    await selectIn(sign, 0, 2);
    await tap('>', 'a key over a selection');
    check((await browser.text(sign)) === '>b', 'a key over a selection gives ' + (await browser.text(sign)));
    await tap('', 'the delete key');
    check((await browser.text(sign)) === 'b', 'the delete key gives ' + (await browser.text(sign)));
    await selectIn(sign, 0, 0);
    await tap('', 'the delete key at the start');
    check((await browser.text(sign)) === 'b', 'the delete key at the start gives ' + (await browser.text(sign)));
    await selectIn(sign, 1, 1);
    await browser.insertText('\u{1F600}');
    await tap('', 'the delete key after a pair');
    check((await browser.text(sign)) === 'b', 'the delete key leaves half a character: ' +
          escape(await browser.text(sign)));

    // Full: no key types past the limit.
    await browser.press('Control+A');
    await browser.insertText('x'.repeat(100));
    await tap('<', 'a key in a full box');
    check((await browser.text(sign)) === 'x'.repeat(100), 'a key typed past the 100 characters');

    // Into another box that has the focus; into the sign box when none has it.
    await browser.tapAt('Button3');
    await browser.tapAt('Edit1');
    const first = await browser.text('Edit1');
    await tap('=', 'a key in Edit1');
    check((await browser.text('Edit1')).length === first.length + 1 && (await browser.text(sign)) === '',
          'a key with the focus in Edit1 typed elsewhere');
    await browser.evaluate(() => document.activeElement.blur()); // as a tap on the empty page does
    check((await focusedBox()) === '', 'a tap on the empty page left the focus in a box');
    await tap('<', 'a key with no box focused');
    check((await browser.text(sign)) === '<', 'with no box focused, the key typed into ' + (await browser.text(sign)));

    // "Kết thúc" by touch.
    await browser.tapAt('Button2').catch(() => {}); // the tab may close before the tap is answered
    const after = await browser.evaluate(() => [document.getElementById('form').hidden,
                                                document.getElementById('keypad').hidden]).catch(() => null);
    if (!after) {
        console.log('"Kết thúc": the engine closed the tab');
        return;
    }
    check(after[0], '"Kết thúc" by touch left the form');
    check(after[1], 'the keypad stays after the drill ended');
}

// The verdict said by a screen reader where it appears: a polite live region
// in the accessibility tree holds, after "OK", what the page announces; a new
// exercise empties it. On a desktop and on a phone. (That the page announces
// the verdict with the answer, as the core composes it, and what the
// descriptions say, are checked by the shared scenarios.)
async function spoken() {
    for (const mobile of [false, true]) {
        const page = await browser.launch({ url: pageUrl, width: mobile ? 360 : 1280, height: mobile ? 640 : 800,
                                            mobile });
        watchErrors(page);
        const said = async () => {
            const session = await browser.currentContext().newCDPSession(page);
            const { nodes } = await session.send('Accessibility.getFullAXTree');
            await session.detach();
            const live = nodes.filter((n) => (n.properties || []).some((p) => p.name === 'live' &&
                                                                           p.value.value === 'polite'));
            const region = live.find((n) => n.role && n.role.value === 'status');
            if (!region)
                return null;
            const text = (id) => {
                const node = nodes.find((n) => n.nodeId === id);
                return node.role.value === 'StaticText' ? node.name.value : (node.childIds || []).map(text).join('');
            };
            return (region.childIds || []).map(text).join('');
        };
        const where = mobile ? ' on a phone' : ' on a desktop';
        check((await said()) === '', 'before "OK" the live region says ' + (await said()) + where);
        await markOnce('<');
        // What the page announces is the core's (the scenarios compare it with
        // it): here, that the accessibility tree reads it from the region.
        const announced = await browser.evaluate(() => document.getElementById('spoken').textContent);
        check(announced !== '', 'after "OK" the page announces nothing' + where);
        check((await said()) === announced, 'after "OK" the live region says ' + (await said()) + ', not ' +
              announced + where);
        await browser.clickAt('Button3');
        check((await said()) === '', 'a new exercise leaves the live region saying ' + (await said()) + where);
        await browser.close();
    }
}

// Nothing a pupil types or pastes grows a box past 100 characters.
async function limit() {
    await browser.launch({ url: pageUrl });
    await browser.typeInto('Edit14', 'x'.repeat(101), true);
    check((await browser.text('Edit14')).length === 100, 'typing kept ' + (await browser.text('Edit14')).length +
          ' characters');
    await browser.typeInto('Edit1', '', true);
    await browser.insertText('<'.repeat(150));
    check((await browser.text('Edit1')).length === 100, 'a paste kept ' + (await browser.text('Edit1')).length +
          ' characters');
    await markOnce('=');
}

// "Kết thúc": the tab closes where the engine lets a page close it, else the
// page says the drill has ended, and its button starts again.
async function ended() {
    await browser.launch({ url: pageUrl });
    // A tab may close before the engine has answered for the click itself.
    await browser.clickAt('Button2').catch(() => {});
    const shown = await browser.evaluate(() => ({ form: !document.getElementById('form').hidden,
                                                  ended: document.querySelector('#ended p').textContent,
                                                  said: document.getElementById('spoken').textContent,
                                                  hidden: document.getElementById('ended').hidden,
                                                  again: document.activeElement.id })).catch(() => null);
    if (!shown) {
        console.log('"Kết thúc": the engine closed the tab');
        return;
    }
    check(!shown.form && !shown.hidden && shown.ended === 'Em đã kết thúc bài luyện tập.',
          'after "Kết thúc" the page shows ' + JSON.stringify(shown));
    check(shown.again === 'again', 'the button to start again has no focus');
    check(shown.said === shown.ended, 'the live region says "' + shown.said + '", not the end of the drill');
    await browser.press('Enter');
    await browser.waitFor('the button to start the drill again', () => !document.getElementById('form').hidden &&
                          document.getElementById('Edit1').value !== '', { seconds: 5 });
    const [a] = await row(questionRow);
    check(a < 0, 'starting again shows no exercise');
}

// The page's policy: nothing refused while it loads and is used; a request it
// did not bring (a fetch to another origin, an image from the web, a script
// put in from outside) is refused, reported, and never reaches the server.
async function policy() {
    let reached = 0;
    const server = http.createServer((request, response) => {
        reached += 1;
        response.writeHead(200, { 'Access-Control-Allow-Origin': '*' }).end('x');
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const foreign = 'http://127.0.0.1:' + server.address().port;
    try {
        await browser.launch({ url: pageUrl });
        await browser.evaluate(() => {
            window.__violations = [];
            document.addEventListener('securitypolicyviolation',
                                      (event) => window.__violations.push(event.effectiveDirective));
        });
        await markOnce('<');
        await browser.clickAt('Button3');
        check((await browser.evaluate(() => window.__violations)).length === 0, 'using the page broke its policy: ' +
              (await browser.evaluate(() => window.__violations)).join(', '));

        const outcome = await browser.evaluate(async (origin) => {
            const fetched = await fetch(origin + '/data').then(() => 'fetched', () => 'refused');
            const image = await new Promise((done) => {
                const img = new Image();
                img.onload = () => done('loaded');
                img.onerror = () => done('refused');
                img.src = origin + '/picture.png';
                document.body.appendChild(img);
            });
            const script = document.createElement('script');
            script.textContent = 'window.__ran = true;';
            document.body.appendChild(script);
            await new Promise((done) => setTimeout(done, 200));
            return { fetched, image, script: window.__ran ? 'ran' : 'refused', reported: window.__violations };
        }, foreign);
        check(outcome.fetched === 'refused', 'a fetch to another origin was ' + outcome.fetched);
        check(outcome.image === 'refused', 'an image from the web was ' + outcome.image);
        check(outcome.script === 'refused', 'a script put in from outside ' + outcome.script);
        for (const directive of ['connect-src', 'img-src', 'script-src-elem'])
            check(outcome.reported.includes(directive) ||
                  (directive === 'script-src-elem' && outcome.reported.includes('script-src')),
                  'no violation of ' + directive + ' was reported: ' + outcome.reported.join(', '));
        check(reached === 0, 'the foreign server was asked ' + reached + ' time(s)');
        console.log('refused and reported: ' + outcome.reported.join(', '));

        // Once started, no string becomes code: asked from a task of the page's
        // own, as a driver's own evaluation may be let through.
        const strings = await browser.evaluate(() => new Promise((done) => setTimeout(() => {
            const tried = {};
            try {
                tried.eval = eval('"ran"');
            } catch (error) {
                tried.eval = 'refused';
            }
            try {
                tried.Function = new Function('return "ran"')();
            } catch (error) {
                tried.Function = 'refused';
            }
            window.__timer = 'refused';
            setTimeout('window.__timer = "ran"', 0);
            setTimeout(() => done(Object.assign(tried, { setTimeout: window.__timer })), 100);
        }, 0)));
        for (const [way, outcome] of Object.entries(strings))
            check(outcome === 'refused', 'a string run as code by ' + way + ' ' + outcome);
        console.log('strings as code: ' + JSON.stringify(strings));
    } finally {
        server.close();
    }
}

// Browser zoom with a mouse, as Chromium does it: the CSS viewport divided by
// the zoom, the pixel ratio times it. The form's text grows with the zoom,
// the page scrolls down what no longer fits and never across, every control
// can be scrolled to, and Tab brings the control it moves to into view. A
// short window at 100 % scrolls the same way, at full size.
async function zoom() {
    const cases = [
        { what: '1280 x 800 at 200 %', width: 640, height: 400, zoom: 2, least: 2.0 },
        { what: '1280 x 800 at 300 %', width: 1280 / 3, height: 800 / 3, zoom: 3, least: 2.9 },
        { what: '1280 x 800 at 400 %', width: 320, height: 200, zoom: 4, least: 2.9 },
        { what: '800 x 600 at 100 %', width: 800, height: 600, zoom: 1, least: 1.0 },
        { what: '800 x 360 at 100 %', width: 800, height: 360, zoom: 1, least: 1.0 },
    ];
    for (const c of cases) {
        await browser.launch({ url: pageUrl, width: Math.round(c.width), height: Math.round(c.height),
                               deviceScaleFactor: c.zoom });
        const seen = await browser.evaluate(() => {
            const stage = document.getElementById('stage');
            const controls = Array.from(document.getElementById('form').children);
            // The form's scale, from a box of known width (Edit1, 60 px).
            const scale = document.getElementById('Edit1').getBoundingClientRect().width / 60;
            const unreachable = [];
            for (const control of controls) {
                if (control.getAttribute('aria-hidden') === 'true')
                    continue;
                control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
                const r = control.getBoundingClientRect();
                const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
                if (r.left < -0.5 || r.right > stage.clientWidth + 0.5 || r.top < -0.5 ||
                    r.bottom > stage.clientHeight + 0.5 || (control.tagName !== 'SPAN' && hit !== control))
                    unreachable.push((control.textContent || control.getAttribute('aria-label')).trim());
            }
            stage.scrollTop = 0;
            return { text: 23 * scale * devicePixelRatio,
                     across: getComputedStyle(stage).overflowX !== 'hidden' && stage.scrollWidth > stage.clientWidth,
                     pageScrolls: document.scrollingElement.scrollWidth > innerWidth ||
                                  document.scrollingElement.scrollHeight > innerHeight,
                     down: stage.scrollHeight > stage.clientHeight, unreachable };
        });
        check(seen.text >= 23 * c.least - 0.01, c.what + ': the text is ' + seen.text.toFixed(1) +
              ' device px, less than ' + c.least + ' x 23');
        check(!seen.across && !seen.pageScrolls, c.what + ': the page scrolls across');
        check(seen.unreachable.length === 0, c.what + ': cannot be scrolled to: ' + seen.unreachable.join(', '));
        // Tab round the whole cycle: each control it moves to is in view.
        const hidden = [];
        await browser.evaluate(() => document.getElementById('Edit1').focus());
        const stops = await browser.evaluate(() => document.querySelectorAll('#form > [tabindex]:not([tabindex="-1"])').length);
        for (let i = 0; i < stops; ++i) {
            await browser.press('Tab');
            // What the next frames show: a scroll may be done a frame later.
            await browser.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
            const inView = await browser.evaluate(() => {
                const r = document.activeElement.getBoundingClientRect();
                return { name: document.activeElement.getAttribute('aria-label') || document.activeElement.textContent,
                         inView: r.top >= -0.5 && r.bottom <= innerHeight + 0.5 && r.left >= -0.5 &&
                                 r.right <= innerWidth + 0.5 };
            });
            if (!inView.inView)
                hidden.push(inView.name);
        }
        check(hidden.length === 0, c.what + ': Tab leaves out of view ' + hidden.join(', '));
        console.log(c.what + ': text ' + seen.text.toFixed(1) + ' device px (' + (seen.text / 23).toFixed(2) +
                    ' x), ' + (seen.down ? 'scrolls down' : 'whole in view'));
        await browser.close();
    }
}

// axe-core's accessibility rules on the page, on a desktop and as a phone, before
// and after "OK". The one rule let through is the positive tabindex: the form's
// tab order is the table's, which the page's own Tab handling follows.
async function axe() {
    const source = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    const allowed = ['tabindex'];
    for (const device of [{}, phone]) {
        const where = device.mobile ? 'as a phone' : 'on a desktop';
        await browser.launch(Object.assign({ url: pageUrl }, device));
        for (const moment of ['before "OK"', 'after "OK"']) {
            if (moment === 'after "OK"')
                await markOnce('<');
            // Evaluated by the driver: the page's own policy lets no script in.
            const found = await browser.evaluate(source + ';axe.run().then((r) => r.violations.map((v) => ' +
                                                 '({ id: v.id, nodes: v.nodes.map((n) => n.target.join(" ")) })))');
            const broken = found.filter((v) => !allowed.includes(v.id));
            check(broken.length === 0, where + ', ' + moment + ': ' + JSON.stringify(broken));
            console.log(where + ', ' + moment + ': ' + (found.map((v) => v.id).join(', ') || 'no violation') +
                        (found.some((v) => allowed.includes(v.id)) ? ' (tabindex allowed: the window\'s own tab order)' : ''));
        }
        await browser.close();
    }
}

// Which engine ran the checks, and its version as it tells it.
let engine = '';
async function engineAndVersion() {
    return browser.name() + ', ' + (await browser.evaluate(() => navigator.userAgent));
}

// A phone for the engines that can stand in for one; WebKitGTK has a least window width.
const phone = { width: 360, height: 640, deviceScaleFactor: 3, mobile: true };
function canBePhone() {
    return browser.name() !== 'webkit';
}

// The drill starts, from a file and served, on a desktop and as a phone: the
// form filled and no message; the right sign marked "Đúng", a wrong one "Sai",
// and "Làm thêm" a new exercise.
async function starts() {
    const server = await serve(path.resolve(site));
    const served = 'http://127.0.0.1:' + server.address().port + '/';
    try {
        for (const [where, url] of [['from a file', pageUrl], ['served', served]]) {
            for (const device of [{}, phone]) {
                const as = where + (device.mobile ? ', as a phone' : ', on a desktop');
                if (device.mobile && !canBePhone()) {
                    console.log(as + ': not checked, this engine cannot stand in for a phone');
                    continue;
                }
                await browser.launch(device);
                await browser.goto(url);
                const shown = await browser.evaluate(() => ({
                    message: getComputedStyle(document.getElementById('unsupported')).display !== 'none',
                    filled: !!document.getElementById('Edit1') && document.getElementById('Edit1').value !== '' }));
                check(shown.filled && !shown.message, as + ': the page shows ' + JSON.stringify(shown));
                if (shown.filled) {
                    const question = await row(questionRow);
                    await browser.typeInto('Edit14', answerKey(...question), true);
                    await browser.clickAt('Button1');
                    check((await browser.text('Edit13')) === 'Đúng', as + ': the right sign is not marked "Đúng"');
                    await browser.clickAt('Button3');
                    const next = await row(questionRow);
                    check((await browser.text('Edit13')) === '' && next.every((n) => !Number.isNaN(n)) && next[1] > 0,
                          as + ': "Làm thêm" posed no new exercise');
                    await browser.typeInto('Edit14', answerKey(...next) === '<' ? '>' : '<', true);
                    await browser.clickAt('Button1');
                    check((await browser.text('Edit13')) === 'Sai', as + ': a wrong sign is not marked "Sai"');
                }
                console.log(as + ': ' + (shown.filled ? 'the drill starts' : 'no drill'));
                engine = await engineAndVersion();
                await browser.close();
            }
        }
    } finally {
        server.close();
    }
    console.log('engine: ' + engine);
}

// What the page shows in place of the drill: the message's text and whether
// it is drawn whole in the page's face and inside the viewport; whether any
// of the form shows.
async function sayingWhy() {
    // The message of a script that never ran comes after a while.
    const shown = await browser.waitFor('the page to say why the drill cannot start', () => {
        const visible = (e) => e.getBoundingClientRect().height > 0 && getComputedStyle(e).visibility === 'visible';
        const message = Array.from(document.querySelectorAll('.message')).find(visible);
        const form = document.getElementById('form');
        const r = message ? message.getBoundingClientRect() : null;
        const text = message ? message.innerText.replace(/\s+/g, ' ').trim() : '';
        return text && { text, inView: !!r && r.left >= 0 && r.right <= document.documentElement.clientWidth + 0.5,
                         fontSize: parseFloat(getComputedStyle(message).fontSize),
                         form: !!form && !form.hidden && Array.from(form.children).some(visible) };
    }, { seconds: 20 });
    shown.face = await browser.faceHasEvery(shown.text);
    return shown;
}

// Where the drill cannot start, the page says so in Vietnamese, readable on a
// phone, and shows nothing of the form: a module that does not compile, a
// script the engine cannot even read, no WebAssembly, scripts turned off.
// With the script running, the message is in the page's face.
async function cannotStart() {
    const [brokenModule, unreadableScript] = process.argv.slice(4);
    const cases = [
        { what: 'a module that does not compile', url: 'file://' + path.resolve(brokenModule, 'index.html'), face: true },
        { what: 'a script the engine cannot read', url: 'file://' + path.resolve(unreadableScript, 'index.html') },
        { what: 'no WebAssembly', url: pageUrl, launch: { beforeScripts: 'delete window.WebAssembly;' }, face: true },
        { what: 'scripts off', url: pageUrl, launch: { scripts: false }, noscript: true },
    ];
    for (const item of cases) {
        for (const device of [{}, phone]) {
            const as = item.what + (device.mobile ? ', as a phone' : ', on a desktop');
            if ((device.mobile && !canBePhone()) || (item.launch && !browser.canSetScripts())) {
                console.log(as + ': not checked, this engine\'s driver cannot do it');
                continue;
            }
            await browser.launch(Object.assign({}, device, item.launch || {}));
            await browser.goto(item.url);
            const shown = await sayingWhy();
            const expected = item.noscript ? /tắt JavaScript.*bật JavaScript/ : /chưa chạy được bài luyện tập.*trình duyệt mới hơn/;
            check(expected.test(shown.text), as + ': the page says "' + shown.text + '"');
            check(!shown.form, as + ': the form shows');
            check(shown.inView && shown.fontSize >= 16, as + ': the message is not readable in the viewport ' +
                  JSON.stringify(shown));
            if (item.face)
                check(shown.face && shown.face.loaded && shown.face.whole, as + ': the message is not in the page\'s face');
            console.log(as + ': "' + shown.text + '"');
            engine = await engineAndVersion();
            await browser.close();
        }
    }
    console.log('engine: ' + engine);
}

const commands = { offline, installs, 'first-paint': firstPaint, close, soak, keypad, spoken, limit, ended, policy, starts,
                   'cannot-start': cannotStart, zoom, axe };
(async () => {
    if (!commands[command] || !site) {
        console.error('usage: node page_checks.js offline|installs|first-paint|close|keypad|spoken|limit|ended|policy|' +
                      'starts|zoom|axe|soak SITE [N]\n       node page_checks.js cannot-start SITE BROKEN-MODULE-SITE UNREADABLE-SCRIPT-SITE');
        process.exit(2);
    }
    try {
        await commands[command]();
    } catch (error) {
        check(false, error.stack || String(error));
    } finally {
        await browser.close();
    }
    console.log(failures + ' failure(s)');
    process.exit(failures === 0 ? 0 : 1);
})();
