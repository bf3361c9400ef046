// How the page's module starts (emcc --pre-js).
//
// The WebAssembly module and the page's face travel inside index.html as
// base64: build_site.py puts them in place of the marks below. They are
// decoded natively where the browser can, in a fraction of the time a loop
// takes.
function mireltaBytes(text) {
    if (Uint8Array.fromBase64)
        return Uint8Array.fromBase64(text);
    var bytes = atob(text);
    var binary = new Uint8Array(bytes.length);
    for (var i = 0; i < bytes.length; ++i)
        binary[i] = bytes.charCodeAt(i);
    return binary;
}

// The face is made from its bytes here, before anything is laid out, so that
// the first layout and the first frame are already in it. A face in the style
// sheet would start loading only at the first style resolution and answer
// after the first frame: the form would be laid out in a fallback face (with
// a system font lookup for each letter it lacks), shown without its texts,
// and laid out again.
document.fonts.add(new FontFace('Mirelta Lato', mireltaBytes('@MIRELTA_FONT_BASE64@'), { display: 'block' }));

Module['wasmBinary'] = mireltaBytes('@MIRELTA_WASM_BASE64@');

// main() is called as a plain function, while the page is still being read:
// the loader's own call ends it by throwing, which costs a millisecond and
// more, and a page has nothing to exit to.
Module['onRuntimeInitialized'] = function () {
    _main();
};
