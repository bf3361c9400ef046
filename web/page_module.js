// How the page's module starts: compiled from the bytes the page carries,
// instantiated with page.js's imports and the two of WASI it asks for, then
// its constructors and its start, the page's one form.
//
// The page says it cannot start unless this script runs: its style shows the
// message after a while unless the page is marked started (or failed, when
// it shows at once).
var mireltaSettled = false; // started, or said it cannot
document.documentElement.className = 'started';

// Where the drill cannot start (no WebAssembly, compiling refused, any error
// before the form is drawn), the form goes and the page says so.
function mireltaCannotStart(reason) {
    if (mireltaSettled)
        return;
    mireltaSettled = true;
    mireltaNarrowPolicy();
    console.error('Mirelta cannot start:', reason);
    document.getElementById('form').hidden = true;
    document.getElementById('keypad').hidden = true;
    document.documentElement.className = 'failed';
}
window.addEventListener('error', function (event) {
    mireltaCannotStart(event.error || event.message);
});

// The face is made from its bytes here, before anything is laid out, so that
// the first layout and the first frame are already in it. A face in the style
// sheet would start loading only at the first style resolution and answer
// after the first frame: the form would be laid out in a fallback face (with
// a system font lookup for each letter it lacks), shown without its texts,
// and laid out again.
document.fonts.add(new FontFace('Mirelta Lato', mireltaBytes('@MIRELTA_FONT_BASE64@'), { display: 'block' }));

// Once the module is compiled, no string may become code: the page's policy
// lets old engines compile WebAssembly only under 'unsafe-eval', and a second
// policy, which can only narrow the first, takes that back.
function mireltaNarrowPolicy() {
    var policy = document.createElement('meta');
    policy.httpEquiv = 'Content-Security-Policy';
    policy.content = "script-src 'none'; worker-src 'self'";
    document.head.appendChild(policy);
}

// The module is compiled while the page is read, so that the form is built
// and filled before the first paint. Where that is refused, null: Chromium
// before 115 refuses it on the main thread for a module over 4 KB (a
// RangeError). Any other error is one the drill cannot start after.
function mireltaCompileNow(binary) {
    try {
        return new WebAssembly.Module(binary);
    } catch (refused) {
        if (refused instanceof RangeError)
            return null;
        throw refused;
    }
}

// What the C library asks of the system: the clock, which seeds the
// exercises, and an exit, which only an abort reaches. The clock's 64-bit
// arguments come as 32-bit halves (wasm-opt --legalize-js-interface), which
// every engine of the page can pass.
var mireltaSystem = {
    clock_time_get: function (clock, precisionLow, precisionHigh, nanoseconds) {
        var now = (performance.timeOrigin + performance.now()) * 1e6;
        var halves = new Uint32Array(MireltaPage.memory.buffer, nanoseconds, 2);
        halves[0] = now % 4294967296;
        halves[1] = Math.floor(now / 4294967296);
        return 0;
    },
    proc_exit: function (status) {
        throw new Error('the module ended with ' + status);
    },
};

// Compiled, the policy is narrowed before the module starts; its start
// builds the form while the page is still being read, or once the module
// is ready where it was compiled asynchronously.
function mireltaStart(instance) {
    mireltaNarrowPolicy();
    MireltaPage.memory = instance.exports.memory;
    MireltaPage.exports = instance.exports;
    try {
        instance.exports._initialize();
        instance.exports.mirelta_start();
    } catch (failed) {
        mireltaCannotStart(failed);
        return;
    }
    mireltaSettled = true;
}

(function () {
    if (typeof WebAssembly !== 'object') {
        mireltaCannotStart('this browser has no WebAssembly');
        return;
    }
    var binary = mireltaBytes('@MIRELTA_WASM_BASE64@');
    var imports = { env: MireltaPage.imports, wasi_snapshot_preview1: mireltaSystem };
    try {
        var module = mireltaCompileNow(binary);
        if (module) {
            mireltaStart(new WebAssembly.Instance(module, imports));
            return;
        }
    } catch (failed) {
        mireltaCannotStart(failed);
        return;
    }
    WebAssembly.instantiate(binary, imports).then(function (result) {
        mireltaStart(result.instance);
    }).catch(mireltaCannotStart);
})();
