#!/usr/bin/env bash
# Debian 12's own node, unpacked into DEST from its packages, for running the
# page's tests under the node a fresh Debian machine has, whatever node this
# machine has. DEST/node starts it. It needs node-acorn, node-cjs-module-lexer
# and node-undici installed (scripts/install-deps.sh test).
# usage: debian-node.sh DEST
set -euo pipefail
dest=$(realpath -m "$1")
# libnode108 comes only from Debian, so its version is Debian's node's.
version=$(apt-cache policy libnode108 | awk '/Candidate:/ {print $2}')
if [ -z "$version" ] || [ "$version" = "(none)" ]; then
    echo "apt knows no libnode108: run apt-get update" >&2
    exit 1
fi
download=$(mktemp -d)
trap 'rm -rf "$download"' EXIT
(cd "$download" && apt-get download -qq "nodejs=$version" "libnode108=$version" 2>/dev/null)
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
