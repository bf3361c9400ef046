#!/usr/bin/env bash
# The Debian package: built by CPack from the build tree, with the files and
# control fields a teacher's package manager needs, and files that validate.
# usage: package_test.sh BUILD-DIR       (exits 77, skipped, where dpkg-deb is missing)
set -euo pipefail
build_dir=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v dpkg-deb >/dev/null; then
    echo "SKIPPED: dpkg-deb is not installed, so no Debian package can be built here"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) \
    || fail "cpack failed: $(tail -n 20 "$work/cpack.log")"
deb=$work/out/mirelta_1.0.0.0_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mirelta ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 1.0.0.0 ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
for needed in fonts-lato libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    grep -qFx "$needed" <<<"$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')" || fail "Depends lacks $needed: $depends"
done
description=$(field Description)
grep -q 'fraction comparison drill' <<<"$description" || fail "no English description"
grep -q 'so sánh phân số' <<<"$description" || fail "no Vietnamese description"
[ "$(wc -l <<<"$description")" -ge 4 ] || fail "no long description"
echo "control: $(field Package) $(field Version) $(field Architecture), section $(field Section)"
echo "depends: $depends"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' | sort >"$work/files"
cat >"$work/expected" <<'LIST'
/usr/bin/mirelta
/usr/share/applications/org.mirelta.Mirelta.desktop
/usr/share/icons/hicolor/256x256/apps/mirelta.png
/usr/share/icons/hicolor/48x48/apps/mirelta.png
/usr/share/icons/hicolor/scalable/apps/mirelta.svg
/usr/share/metainfo/org.mirelta.Mirelta.metainfo.xml
LIST
diff -u "$work/expected" "$work/files" || fail "unexpected file list"

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/org.mirelta.Mirelta.desktop
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
for key in 'Exec=mirelta' 'Icon=mirelta' 'Categories=Education;Math;' 'Name\[vi\]=' 'Comment\[vi\]='; do
    grep -q "^$key" "$desktop" || fail "desktop entry lacks $key"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/org.mirelta.Mirelta.metainfo.xml" \
    || fail "metainfo does not validate"
for size in 48 256; do
    grep -q "$size x $size" <<<"$(file "$root/usr/share/icons/hicolor/${size}x${size}/apps/mirelta.png")" \
        || fail "the ${size} px icon is not ${size} x ${size}"
done
xmllint --noout "$root/usr/share/icons/hicolor/scalable/apps/mirelta.svg" || fail "the icon is not well-formed"
echo "files: $(tr '\n' ' ' <"$work/files")"
