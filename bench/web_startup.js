// Web pages' start-up in one headless Chromium, paired and interleaved: each
// run loads every page once, each in a new tab, observed from outside through
// the DevTools protocol, the renderer's CPU throttled by THROTTLE (1: not at
// all; 4: as on a low-end phone). Prints one line a page a run:
//   name ms-to-first-paint-of-the-texts main-thread-task-ms blank-frame(0|1) script-ms style-and-layout-ms
// The page's first paint shows the filled form (the page tests check it), so
// the first paint of its texts is the first paint of the filled form. It is
// the first largest-contentful-paint candidate, which Chromium records only for
// text drawn in its face; its first contentful paint also counts text still
// waiting for its face, drawn invisible, so a first contentful paint before the
// texts is a frame without them (a blank frame);
// and then the renderer's CPU time over all its threads until then, read from
// /proc/PID/task/*/schedstat, and each kind of thread's share of it, and the
// first contentful paint as Chromium reports it:
//   name ... all-threads-cpu-ms main-thread-cpu-ms name=ms,name=ms... first-contentful-paint-ms
// With MIRELTA_BROWSER=old-chromium (an old build, through its own protocol
// driver) only the first paint is read, each load in the one tab:
//   name ms-to-first-paint-of-the-texts
// usage: node web_startup.js RUNS WARM-UPS THROTTLE NAME=URL...
'use strict';
const fs = require('fs');
const browser = require('page_browser');

// The renderer processes of this run's browser: each one's threads and the
// CPU time each has spent, in ns.
function renderers() {
    const cmdline = (pid) => { try { return fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8'); } catch (e) { return ''; } };
    const parent = (pid) => { try { return fs.readFileSync('/proc/' + pid + '/stat', 'utf8').split(') ')[1].split(' ')[1]; } catch (e) { return '0'; } };
    const ours = (pid) => {
        for (let p = pid, up = 0; p !== '0' && p !== '1' && up < 4; p = parent(p), ++up)
            if (cmdline(p).includes(browser.profile()))
                return true;
        return false;
    };
    const found = new Map();
    for (const pid of fs.readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
        if (!cmdline(pid).includes('--type=renderer') || !ours(pid))
            continue;
        const threads = new Map();
        for (const tid of fs.readdirSync('/proc/' + pid + '/task')) {
            try {
                const ns = Number(fs.readFileSync('/proc/' + pid + '/task/' + tid + '/schedstat', 'utf8').split(' ')[0]);
                const comm = fs.readFileSync('/proc/' + pid + '/task/' + tid + '/comm', 'utf8').trim();
                threads.set(tid, { ns, comm: tid === pid ? 'main' : comm.replace(/[0-9]+$/, '') });
            } catch (e) { /* the thread has ended */ }
        }
        found.set(pid, threads);
    }
    return found;
}

// What the renderers spent between two readings, all threads, the main one, and by kind of thread.
function spentBetween(before, after) {
    const kinds = {};
    let all = 0, main = 0;
    for (const [pid, threads] of after)
        for (const [tid, thread] of threads) {
            const earlier = before.has(pid) && before.get(pid).has(tid) ? before.get(pid).get(tid).ns : 0;
            const ms = (thread.ns - earlier) / 1e6;
            all += ms;
            if (thread.comm === 'main')
                main += ms;
            kinds[thread.comm] = (kinds[thread.comm] || 0) + ms;
        }
    return { all, main, kinds };
}

async function once(context, url, throttle) {
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Performance.enable');
    await session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    const before = await metrics(session);
    const threadsBefore = renderers();
    await page.goto(url, { waitUntil: 'load' });
    const paints = await page.evaluate(browser.textPaints);
    const after = await metrics(session);
    const cpu = spentBetween(threadsBefore, renderers());
    const spent = (name) => (after[name] - before[name]) * 1000;
    await page.close();
    return {
        paint: paints.texts,
        contentful: paints.contentful,
        task: spent('TaskDuration'),
        blank: paints.texts - paints.contentful >= 1 ? 1 : 0, // a frame and more before, not rounding
        script: spent('ScriptDuration'),
        layout: spent('RecalcStyleDuration') + spent('LayoutDuration'),
        cpu,
    };
}

// The renderer's own counters, in seconds.
async function metrics(session) {
    const { metrics } = await session.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((metric) => [metric.name, metric.value]));
}

// An old build's first paint, through the driver every engine has.
async function paintOnly(url) {
    await browser.goto(url);
    return (await browser.evaluate(browser.textPaints)).texts;
}

(async () => {
    const [runs, warmUps, throttle, ...named] = process.argv.slice(2);
    const pages = named.map((argument) => [argument.slice(0, argument.indexOf('=')), argument.slice(argument.indexOf('=') + 1)]);
    const old = process.env.MIRELTA_BROWSER === 'old-chromium';
    await browser.launch();
    for (let run = 0; run < Number(warmUps) + Number(runs); ++run) {
        for (const [name, url] of pages) {
            if (old) {
                const paint = await paintOnly(url);
                if (run >= Number(warmUps))
                    console.log(name, paint.toFixed(2));
                continue;
            }
            const figures = await once(browser.currentContext(), url, Number(throttle));
            if (run >= Number(warmUps))
                console.log(name, figures.paint.toFixed(2), figures.task.toFixed(2), figures.blank,
                            figures.script.toFixed(2), figures.layout.toFixed(2), figures.cpu.all.toFixed(2),
                            figures.cpu.main.toFixed(2), Object.entries(figures.cpu.kinds)
                                .map(([kind, ms]) => kind.replace(/[ ,=]/g, '_') + '=' + ms.toFixed(2)).join(','),
                            figures.contentful.toFixed(2));
        }
    }
    await browser.close();
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
