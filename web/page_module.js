// How the page's module starts (emcc --pre-js).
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

// Compiled, the policy is narrowed before the loader starts the module.
function mireltaStart(receive, instance, module) {
    mireltaNarrowPolicy();
    receive(instance, module);
}

// Where it cannot be compiled now, it is compiled asynchronously, and the
// same main() starts when it is ready.
Module['instantiateWasm'] = function (imports, receive) {
    var binary = mireltaBytes('@MIRELTA_WASM_BASE64@');
    try {
        var module = mireltaCompileNow(binary);
        if (module) {
            var instance = new WebAssembly.Instance(module, imports);
            mireltaStart(receive, instance, module);
            return instance.exports;
        }
    } catch (failed) {
        mireltaCannotStart(failed);
        return {};
    }
    WebAssembly.instantiate(binary, imports).then(function (result) {
        mireltaStart(receive, result.instance, result.module);
    }).catch(mireltaCannotStart);
    return {};
};

// main() is called as a plain function: the loader's own call ends it by
// throwing, which costs a millisecond and more, and a page has nothing to
// exit to.
Module['onRuntimeInitialized'] = function () {
    try {
        _main();
    } catch (failed) {
        mireltaCannotStart(failed);
        return;
    }
    mireltaSettled = true;
};
