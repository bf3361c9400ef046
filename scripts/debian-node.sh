#!/usr/bin/env bash
# Debian's own node, unpacked into DEST from its packages, for running the
# page's tests under the node a fresh Debian machine has, whatever node this
# machine has. DEST/node starts it. It needs node-acorn, node-cjs-module-lexer
# and node-undici installed (scripts/install-deps.sh test).
# usage: debian-node.sh DEST
set -euo pipefail
dest=$(realpath -m "$1")
# Debian's node is its nodejs package with the libnode it depends on, whose
# name each release gives (libnode108 in Debian 12, libnode115 in Debian 13):
# the newest nodejs the archive has (not one installed from elsewhere) that
# depends on a libnode.
version="" libnode=""
for candidate in $(apt-cache madison nodejs | awk -F' *[|] *' '{print $2}'); do
    libnode=$(apt-cache show "nodejs=$candidate" 2>/dev/null | awk -F': ' '/^Depends:/ {print $2; exit}' |
        tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -m1 '^libnode[0-9]*$' || true)
    if [ -n "$libnode" ]; then version=$candidate; break; fi
done
if [ -z "$version" ]; then
    echo "apt knows no Debian nodejs with its libnode: run apt-get update" >&2
    exit 1
fi
download=$(mktemp -d)
trap 'rm -rf "$download"' EXIT
(cd "$download" && apt-get download -qq "nodejs=$version" "$libnode=$version" 2>/dev/null)
rm -rf "$dest"
mkdir -p "$dest"
for package in "$download"/*.deb; do
    dpkg-deb -x "$package" "$dest"
done
# libnode sits in this machine's multiarch folder.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)
cat >"$dest/node" <<WRAPPER
#!/bin/sh
LD_LIBRARY_PATH="$dest/usr/lib/$multiarch\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}" exec "$dest/usr/bin/node" "\$@"
WRAPPER
chmod +x "$dest/node"
"$dest/node" --version
