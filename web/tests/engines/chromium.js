// Blink: Debian's Chromium, headless, through the DevTools protocol
// (playwright-core), with Android's viewport rules and touch when asked for a
// phone. Beside the primitives every engine has, it gives what only the
// DevTools protocol can show (the faces drawn, the accessibility tree).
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

async function launch(options) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mirelta-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.MIRELTA_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: chromiumArgs.concat(options.args || []),
        viewport: { width: options.width, height: options.height },
        deviceScaleFactor: options.deviceScaleFactor,
        isMobile: options.mobile,
        hasTouch: options.mobile,
        serviceWorkers: options.serviceWorkers || 'block',
        offline: options.offline || false,
        javaScriptEnabled: options.scripts !== false,
    });
    if (options.beforeScripts)
        await context.addInitScript({ content: options.beforeScripts });
    const page = context.pages()[0] || (await context.newPage());
    return {
        name: 'chromium',
        page,
        context,
        profile,
        goto: (url) => page.goto(url),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        click: (x, y) => page.mouse.click(x, y),
        tap: (x, y) => page.touchscreen.tap(x, y),
        press: (key) => page.keyboard.press(key),
        type: (text) => page.keyboard.type(text),
        insertText: (text) => page.keyboard.insertText(text),
        reload: () => page.reload(),
        title: () => page.title(),
        setViewport: (width, height) => page.setViewportSize({ width, height }),
        screenshot: (file) => page.screenshot({ path: file }),
        close: async () => {
            await context.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// A DevTools session on the page, and the node id of a control.
async function inspect(session, index, domains) {
    const cdp = await session.context.newCDPSession(session.page);
    for (const domain of ['DOM'].concat(domains))
        await cdp.send(domain + '.enable');
    const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
    const { nodeIds } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: '#form > *' });
    return { cdp, nodeId: nodeIds[index] };
}

// The faces Chromium really drew a control's text with.
async function fontsOf(session, index) {
    const { cdp, nodeId } = await inspect(session, index, ['CSS']);
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    await cdp.detach();
    return fonts;
}

// A control's name or description ('name', 'description') in the accessibility tree.
async function accessible(session, index, property) {
    const { cdp, nodeId } = await inspect(session, index, ['Accessibility']);
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    await cdp.detach();
    const node = nodes.find((n) => !n.ignored) || nodes[0];
    return node && node[property] ? String(node[property].value) : '';
}

// The form's children in the order the accessibility tree reads them (their
// indices in creation order), those it ignores left out.
async function readingOrder(session) {
    const cdp = await session.context.newCDPSession(session.page);
    await cdp.send('DOM.enable');
    await cdp.send('Accessibility.enable');
    const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
    const { nodeIds } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: '#form > *' });
    const backend = new Map();
    for (let i = 0; i < nodeIds.length; ++i)
        backend.set((await cdp.send('DOM.describeNode', { nodeId: nodeIds[i] })).node.backendNodeId, i);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const order = [];
    const walk = (id) => {
        const node = byId.get(id);
        if (!node)
            return;
        if (!node.ignored && backend.has(node.backendDOMNodeId))
            order.push(backend.get(node.backendDOMNodeId));
        (node.childIds || []).forEach(walk);
    };
    walk(nodes[0].nodeId);
    return order;
}

// It can start a page without scripts, or run one before the page's own.
module.exports = { launch, fontsOf, accessible, readingOrder, canSetScripts: true };
