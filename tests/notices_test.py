#!/usr/bin/python3
"""Each delivered file carries the notices of what it holds:
  notices_test.py link-map MAP NOTICES   every run-time archive and start-up object the Windows
                                         link took in is named in the notices
  notices_test.py page INDEX-HTML        the page's comment holds the license and the notices, and
                                         its embedded face keeps its copyright and license records"""
import base64
import io
import pathlib
import re
import sys


def fail(what):
    print('FAIL: ' + what)
    sys.exit(1)


def link_map(map_file, notices_file):
    text = pathlib.Path(map_file).read_text(errors='replace')
    notices = pathlib.Path(notices_file).read_text()
    included = text.split('Archive member included', 1)[1].split('Discarded input sections', 1)[0]
    parts = {pathlib.PurePath(m).name for m in re.findall(r'^(\S+\.a)\(', included, re.M)}
    parts |= {pathlib.PurePath(m).name for m in re.findall(r'^LOAD (\S+\.o)$', text, re.M)}
    parts = sorted(p for p in parts if not p.startswith('libmirelta_') and p != 'objects.a')
    if not parts:
        fail('the link map names no run-time parts')
    missing = [p for p in parts if '`' + p + '`' not in notices]
    if missing:
        fail('the notices do not name ' + ', '.join(missing))
    print('named in the notices: ' + ', '.join(parts))


def page(index_file):
    html = pathlib.Path(index_file).read_text(encoding='utf-8')
    # The character set comes first, within the first 1024 bytes; the comment right after it.
    comment = re.match(r'<!DOCTYPE html>\s*<html[^>]*>\s*<head>\s*<meta charset="utf-8">\s*<!--(.*?)-->', html, re.S)
    if not comment:
        fail('the page does not open with its character set and then its comment')
    for needed in ['Copyright (c) 2026 The Mirelta developers', 'Permission is hereby granted',
                   'SIL Open Font License, Version 1.1', 'Lukasz Dziedzic', 'Emscripten authors']:
        if needed not in comment.group(1):
            fail('the page\'s comment lacks "' + needed + '"')
    face = re.search(r'new FontFace\([^,]+,\s*[\w$]+\([\'"]([A-Za-z0-9+/=]+)[\'"]\)', html)
    if not face:
        fail('the page embeds no face')
    from fontTools.ttLib import TTFont
    font = TTFont(io.BytesIO(base64.b64decode(face.group(1))))
    names = {record.nameID: record.toUnicode() for record in font['name'].names}
    for name_id, needed in [(0, 'Lukasz Dziedzic'), (13, 'SIL Open Font License'), (14, 'OFL')]:
        if needed not in names.get(name_id, ''):
            fail('the embedded face\'s name record %d lacks "%s"' % (name_id, needed))
    print('the page\'s comment and its face\'s records 0, 13, 14 are there')


if __name__ == '__main__':
    commands = {'link-map': (link_map, 2), 'page': (page, 1)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands or len(sys.argv) != 2 + commands[sys.argv[1]][1]:
        print(__doc__)
        sys.exit(2)
    commands[sys.argv[1]][0](*sys.argv[2:])
