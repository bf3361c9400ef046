// Bytes that travel inside a page as base64 (the page's WebAssembly module
// and its face; build_site.py puts them in): decoded natively where the
// browser can, in a fraction of the time a loop takes. Shared by the page's
// script and the start-up benchmark's floor page.
function mireltaBytes(text) {
    if (Uint8Array.fromBase64)
        return Uint8Array.fromBase64(text);
    var bytes = atob(text);
    var binary = new Uint8Array(bytes.length);
    for (var i = 0; i < bytes.length; ++i)
        binary[i] = bytes.charCodeAt(i);
    return binary;
}
