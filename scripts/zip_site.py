#!/usr/bin/python3
"""The page's site as one zip for a web server, the same bytes from every build: its files in
name order under one folder, each with the time of the commit (SOURCE_DATE_EPOCH, else the
earliest a zip can hold) and read-only modes, whatever the clock and umask of the build.
usage: zip_site.py SITE-DIR FOLDER-NAME OUT.zip"""
import os
import pathlib
import sys
import time
import zipfile


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    site, folder, out = pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3])
    stamp = max(int(os.environ.get('SOURCE_DATE_EPOCH', '0')), 315532800)  # 1980-01-01, a zip's first day
    date_time = time.gmtime(stamp)[:6]
    files = sorted(p for p in site.rglob('*') if p.is_file())
    with zipfile.ZipFile(out, 'w') as archive:
        for path in files:
            entry = zipfile.ZipInfo(folder + '/' + path.relative_to(site).as_posix(), date_time)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o100644 << 16
            entry.create_system = 3  # Unix, so that the mode is read
            archive.writestr(entry, path.read_bytes(), compresslevel=9)


if __name__ == '__main__':
    main()
