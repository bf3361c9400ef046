// The page's start-up in one headless Chromium, against the floor page, paired
// and interleaved: each run a new tab, observed from outside through the
// DevTools protocol. Prints one line a run:
//   page ms-to-first-contentful-paint main-thread-task-ms blank-frame(0|1) script-ms style-and-layout-ms
// The page's first paint shows the filled form (the page tests check it), so
// its first contentful paint is the first paint of the filled form; a paint
// before it is a blank frame.
// usage: node web_startup.js RUNS WARM-UPS FLOOR-URL PAGE-URL
'use strict';
const browser = require('page_browser');

async function once(context, url) {
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Performance.enable');
    const before = await metrics(session);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => performance.getEntriesByType('paint').length >= 2);
    const paints = await page.evaluate(() =>
        Object.fromEntries(performance.getEntriesByType('paint').map((entry) => [entry.name, entry.startTime])));
    const after = await metrics(session);
    const spent = (name) => (after[name] - before[name]) * 1000;
    await page.close();
    return {
        paint: paints['first-contentful-paint'],
        task: spent('TaskDuration'),
        blank: paints['first-paint'] < paints['first-contentful-paint'] ? 1 : 0,
        script: spent('ScriptDuration'),
        layout: spent('RecalcStyleDuration') + spent('LayoutDuration'),
    };
}

// The renderer's own counters, in seconds.
async function metrics(session) {
    const { metrics } = await session.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((metric) => [metric.name, metric.value]));
}

(async () => {
    const [runs, warmUps, floorUrl, pageUrl] = process.argv.slice(2);
    await browser.launch();
    const context = browser.currentContext();
    for (let run = 0; run < Number(warmUps) + Number(runs); ++run) {
        for (const [name, url] of [['floor', floorUrl], ['mirelta', pageUrl]]) {
            const figures = await once(context, url);
            if (run >= Number(warmUps))
                console.log(name, figures.paint.toFixed(2), figures.task.toFixed(2), figures.blank,
                            figures.script.toFixed(2), figures.layout.toFixed(2));
        }
    }
    await browser.close();
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
