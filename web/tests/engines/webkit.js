// WebKit: WebKitGTK's MiniBrowser under WebKitWebDriver, driven through the
// W3C WebDriver protocol with its input actions (trusted events), on the X
// server and D-Bus session that on_display.sh gives. WebKitGTK has no phone
// emulation, and its window has a least width (about 450 px).
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');

function miniBrowser() {
    if (process.env.MIRELTA_MINIBROWSER)
        return process.env.MIRELTA_MINIBROWSER;
    const listed = execFileSync('dpkg', ['-L', 'libwebkit2gtk-4.1-0'], { encoding: 'utf8' }).split('\n');
    return listed.find((file) => file.endsWith('/MiniBrowser'));
}

function freePort() {
    return new Promise((resolve) => {
        const server = net.createServer().listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

function request(port, method, path, body) {
    const data = body === undefined ? undefined : JSON.stringify(body);
    return new Promise((resolve, reject) => {
        const call = http.request({ host: '127.0.0.1', port, method, path,
                                    headers: data ? { 'Content-Type': 'application/json' } : {} }, (response) => {
            let text = '';
            response.setEncoding('utf8');
            response.on('data', (chunk) => (text += chunk));
            response.on('end', () => {
                const answer = text ? JSON.parse(text) : {};
                if (response.statusCode >= 400)
                    reject(new Error(method + ' ' + path + ': ' + JSON.stringify(answer.value)));
                else
                    resolve(answer.value);
            });
        });
        call.on('error', reject);
        if (data)
            call.write(data);
        call.end();
    });
}

// WebDriver's code points for the keys the tests press.
const keyCodes = { Enter: '\uE007', NumpadEnter: '\uE007', Tab: '\uE004', Shift: '\uE008', Control: '\uE009',
                   End: '\uE010', Escape: '\uE00C', Space: ' ', Backspace: '\uE003', a: 'a', A: 'a' };

async function launch(options) {
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', ['--port=' + port], { stdio: 'ignore' });
    let up = false;
    for (let i = 0; i < 100 && !up; ++i) {
        up = await request(port, 'GET', '/status').then(() => true, () => false);
        if (!up)
            await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const session = await request(port, 'POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] } } },
    });
    const base = '/session/' + session.sessionId;
    const call = (method, path, body) => request(port, method, base + path, body);
    const actions = (list) => call('POST', '/actions', { actions: list });
    const keyActions = (codes) => actions([{ type: 'key', id: 'keyboard',
        actions: codes.map((c) => ({ type: 'keyDown', value: c })).concat(
            codes.slice().reverse().map((c) => ({ type: 'keyUp', value: c }))) }]);
    const evaluate = (fn, arg) => call('POST', '/execute/async', {
        script: 'const done = arguments[arguments.length - 1];'
            + 'Promise.resolve((' + fn.toString() + ')(arguments[0])).then(done, (e) => done({__error: String(e)}));',
        args: [arg === undefined ? null : arg],
    }).then((value) => {
        if (value && value.__error)
            throw new Error(value.__error);
        return value;
    });
    // The window's size less what the page sees of it, so that the page gets the size asked for.
    const setViewport = async (width, height) => {
        await call('POST', '/window/rect', { width, height });
        const inner = await evaluate(() => [innerWidth, innerHeight]);
        await call('POST', '/window/rect', { width: 2 * width - inner[0], height: 2 * height - inner[1] });
    };
    await setViewport(options.width, options.height);
    return {
        name: 'webkit',
        goto: (url) => call('POST', '/url', { url }),
        evaluate,
        click: (x, y) => actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
            actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
                      { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }]),
        tap: () => Promise.reject(new Error('WebKitGTK has no touch here')),
        press: (key) => keyActions(key.split('+').map((k) => keyCodes[k] || k)),
        type: async (text) => {
            for (const c of text)
                await keyActions([c]);
        },
        insertText: async (text) => {
            for (const c of text)
                await keyActions([c]);
        },
        reload: () => call('POST', '/refresh', {}),
        title: () => call('GET', '/title'),
        setViewport,
        screenshot: async (file) => fs.writeFileSync(file, Buffer.from(await call('GET', '/screenshot'), 'base64')),
        close: async () => {
            await call('DELETE', '').catch(() => {});
            driver.kill();
        },
    };
}

module.exports = { launch };
