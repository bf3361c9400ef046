// The page's script as an engine older than the page sees it: a script it
// cannot parse, so that nothing of it runs. (build_site.py puts the module
// and the face in place of the marks, as in the page's own.)
var module = '@MIRELTA_WASM_BASE64@', face = '@MIRELTA_FONT_BASE64@';
var parsed = => module + face;
