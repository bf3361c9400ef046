#!/usr/bin/python3
"""Writes the web site: index.html with the script, the WebAssembly module,
the font and the icon inside it, so that the one file is the whole program; beside it the web app
manifest, the service worker and the icons a browser installs it with."""
import argparse
import base64
import hashlib
import pathlib
import re
import shutil


def fill(template, **values):
    text = template
    for key, value in values.items():
        text = text.replace('@' + key + '@', value)
    return text


def inline_texts(page, tag):
    """The text of each inline element of a kind (script, style)."""
    return re.findall('<' + tag + '>(.*?)</' + tag + '>', page, re.DOTALL)


def inline_hashes(page, tag):
    """The CSP source expressions for each inline element of a kind: its text's SHA-256."""
    return ["'sha256-" + base64.b64encode(hashlib.sha256(text.encode('utf-8')).digest()).decode('ascii') + "'"
            for text in inline_texts(page, tag)]


def policy(page):
    """The page asks for nothing it did not bring: its one script and its style by their hashes,
    the module compiled from that script (which also makes the face from its bytes, so no font is
    ever fetched), its icon from data:, and from its own site, when
    served, only the manifest, the service worker and images: the browser fetches the manifest's
    icons under the page's img-src when it offers to install it."""
    scripts = inline_hashes(page, 'script')
    styles = inline_hashes(page, 'style')
    if len(scripts) != 1 or len(styles) != 1:
        raise SystemExit('the page must have one inline script and one style')
    return '; '.join(["default-src 'none'",
                      'script-src ' + scripts[0] + " 'wasm-unsafe-eval' 'unsafe-eval'",
                      'style-src ' + styles[0],
                      "img-src data: 'self'",
                      "manifest-src 'self'",
                      "worker-src 'self'",
                      "base-uri 'none'",
                      "form-action 'none'"])


def as_ascii(page):
    """The page in ASCII, each other letter outside its script and style as a character reference.
    A browser then holds the page and its script as one-byte text, which it decodes, parses and
    runs measurably faster than the two-byte text one Vietnamese letter would make of it all."""
    for tag in ('script', 'style'):
        for text in inline_texts(page, tag):
            if not text.isascii():
                raise SystemExit('the page\'s ' + tag + ' must be ASCII: it holds ' +
                                 repr(next(c for c in text if not c.isascii())))
    return page.encode('ascii', 'xmlcharrefreplace').decode('ascii')


def main():
    arguments = argparse.ArgumentParser(description=__doc__)
    arguments.add_argument('--source', required=True, type=pathlib.Path, help='the web/ folder')
    arguments.add_argument('--script', required=True, type=pathlib.Path, nargs='+',
                           help="the page's script, from these files in turn")
    arguments.add_argument('--wasm', required=True, type=pathlib.Path, help='the module the script loads')
    arguments.add_argument('--font', required=True, type=pathlib.Path)
    arguments.add_argument('--icon', required=True, type=pathlib.Path)
    arguments.add_argument('--icon-192', required=True, type=pathlib.Path)
    arguments.add_argument('--icon-512', required=True, type=pathlib.Path)
    arguments.add_argument('--form', required=True, type=pathlib.Path, help="the form's markup (form_markup)")
    arguments.add_argument('--form-style', required=True, type=pathlib.Path, help="the rules that place it")
    arguments.add_argument('--title', required=True)
    arguments.add_argument('--out', required=True, type=pathlib.Path)
    arguments.add_argument('--template', type=pathlib.Path, help='the page, if not index.html.in')
    args = arguments.parse_args()

    script = '\n'.join(part.read_text(encoding='utf-8') for part in args.script)
    for mark, payload in (('@MIRELTA_WASM_BASE64@', args.wasm), ('@MIRELTA_FONT_BASE64@', args.font)):
        if script.count(mark) != 1:
            raise SystemExit('the script has no single place for ' + payload.name + ': ' + mark)
        script = script.replace(mark, base64.b64encode(payload.read_bytes()).decode('ascii'))
    if '</script' in script.lower():
        raise SystemExit('the script cannot be inlined: it holds </script')
    page = fill((args.template or args.source / 'index.html.in').read_text(encoding='utf-8'),
                TITLE=args.title,
                ICON=base64.b64encode(args.icon.read_bytes()).decode('ascii'),
                FONT=base64.b64encode(args.font.read_bytes()).decode('ascii'),
                BYTES=(args.source / 'page_bytes.js').read_text(encoding='utf-8'),
                FORM=args.form.read_text(encoding='utf-8'),
                FORM_STYLE=args.form_style.read_text(encoding='utf-8'),
                SCRIPT=script)
    if '@POLICY@' in page:
        page = page.replace('@POLICY@', policy(page))
    page = as_ascii(page)

    args.out.mkdir(parents=True, exist_ok=True)
    (args.out / 'index.html').write_text(page, encoding='utf-8')
    manifest = fill((args.source / 'manifest.webmanifest.in').read_text(encoding='utf-8'), TITLE=args.title)
    (args.out / 'manifest.webmanifest').write_text(manifest, encoding='utf-8')
    shutil.copyfile(args.icon_192, args.out / 'icon-192.png')
    shutil.copyfile(args.icon_512, args.out / 'icon-512.png')
    # A new page is a new cache: an installed copy updates itself.
    version = hashlib.sha256((page + manifest).encode('utf-8')).hexdigest()[:16]
    worker = fill((args.source / 'sw.js.in').read_text(encoding='utf-8'), VERSION=version)
    (args.out / 'sw.js').write_text(worker, encoding='utf-8')


if __name__ == '__main__':
    main()
