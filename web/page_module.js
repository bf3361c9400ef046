// How the page's module starts (emcc --pre-js).
//
// The WebAssembly module travels inside index.html as base64: build_site.py
// puts it in place of the mark below. It is decoded natively where the
// browser can, in a fraction of the time the loader's own decoding takes.
Module['wasmBinary'] = (function (text) {
    if (Uint8Array.fromBase64)
        return Uint8Array.fromBase64(text);
    var bytes = atob(text);
    var binary = new Uint8Array(bytes.length);
    for (var i = 0; i < bytes.length; ++i)
        binary[i] = bytes.charCodeAt(i);
    return binary;
})('@MIRELTA_WASM_BASE64@');

// main() is called as a plain function, while the page is still being read:
// the loader's own call ends it by throwing, which costs a millisecond and
// more, and a page has nothing to exit to.
Module['onRuntimeInitialized'] = function () {
    _main();
};
