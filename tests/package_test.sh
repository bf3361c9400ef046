#!/usr/bin/env bash
# The Debian package: built by CPack from the build tree, with the files and
# control fields a teacher's package manager needs, files that validate, its
# license and notices, nothing lintian faults, and a hardened program.
# usage: package_test.sh BUILD-DIR VERSION hardened|unhardened ARCHITECTURE [OBJDUMP]
#        VERSION is the project's, as the build was given it;
#        ARCHITECTURE Debian's name for the program's CPU (amd64, arm64);
#        OBJDUMP one that reads its code. Exits 77, skipped, where dpkg-deb is missing.
set -euo pipefail
build_dir=$1 version=$2 hardened=$3 architecture=$4 objdump=${5:-objdump}
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v dpkg-deb >/dev/null; then
    echo "SKIPPED: dpkg-deb is not installed, so no Debian package can be built here"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) \
    || fail "cpack failed: $(tail -n 20 "$work/cpack.log")"
deb=$work/out/mirelta_${version}_${architecture}.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mirelta ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
# As apt resolves them: a package named, or one that provides it (Debian 13's
# libqt6core6t64 provides libqt6core6), meets a need.
met=$(printf '%s\n' "${depends//[,|]/$'\n'}" | sed 's/^ *//; s/[ (].*//' | sort -u)
for name in $met; do
    dpkg-query -W -f='${Provides}\n' "$name" 2>/dev/null | tr ',' '\n' | sed 's/^ *//; s/[ (].*//'
done | grep . >>"$work/provided" || true
met=$(sort -u <(echo "$met") "$work/provided" 2>/dev/null)
for needed in fonts-lato libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    grep -qFx "$needed" <<<"$met" || fail "Depends meets no need of $needed: $depends"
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
/usr/share/doc/mirelta/changelog.gz
/usr/share/doc/mirelta/copyright
/usr/share/icons/hicolor/256x256/apps/mirelta.png
/usr/share/icons/hicolor/48x48/apps/mirelta.png
/usr/share/icons/hicolor/scalable/apps/mirelta.svg
/usr/share/man/man1/mirelta.1.gz
/usr/share/man/vi/man1/mirelta.1.gz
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

# The license, machine-readable, and the manual pages in both languages.
copyright=$root/usr/share/doc/mirelta/copyright
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    || fail "the copyright file is not in the machine-readable format"
grep -q '^License: Expat$' "$copyright" || fail "the copyright file names no MIT (Expat) license"
grep -qF 'The above copyright notice and this permission notice shall be included' "$copyright" \
    || fail "the copyright file lacks the license's text"
grep -q '<project_license>MIT</project_license>' "$root/usr/share/metainfo/org.mirelta.Mirelta.metainfo.xml" \
    || fail "the metainfo names another license"
for page in man1 vi/man1; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/$page/mirelta.1.gz" 2>&1) || fail "man $page fails"
    grep -q 'mirelta' <<<"$text" || fail "the $page page says nothing of mirelta"
done
LC_ALL=C.UTF-8 man -l "$root/usr/share/man/vi/man1/mirelta.1.gz" | grep -q 'không có tuỳ chọn' \
    || fail "the Vietnamese page does not say that the program takes no options"
LC_ALL=C.UTF-8 man -l "$root/usr/share/man/man1/mirelta.1.gz" | grep -q 'takes no options' \
    || fail "the English page does not say that the program takes no options"

# The program inside is for the package's CPU.
case $architecture in
amd64) machine='x86-64' ;;
arm64) machine='ARM aarch64' ;;
*) fail "no check of the program's CPU for $architecture" ;;
esac
grep -q "ELF 64-bit LSB pie executable, $machine" <<<"$(file -b "$root/usr/bin/mirelta")" \
    || fail "the program is not a $machine one: $(file -b "$root/usr/bin/mirelta")"

# Debian's own checks: lintian, no error and no warning; the program hardened
# as Debian builds it. Fortify and control-flow marks are left out of the
# strict check: Debian 12's C start-up files carry no control-flow mark, so no
# program linked with them does, and a program whose only fortifiable calls
# have sizes unknown at compile time has nothing fortify could replace.
if command -v lintian >/dev/null; then
    # Its cache of what it read goes with the test's folder.
    TMPDIR=$work lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || fail "lintian: $(cat "$work/lintian")"
    echo "lintian: $(grep -c . "$work/lintian" || true) remark(s)"
else
    fail "lintian is not installed (scripts/install-deps.sh test)"
fi
if [ "$hardened" = unhardened ]; then
    echo "the build brings its own instrumentation in place of the hardening: not checked"
    exit 0
fi
# Branch protection is checked below by the CPU's own instructions; Debian 13's
# hardening-check (devscripts 2.25) also asks for it on amd64 through marks that
# the C start-up files decide, so there it is told not to.
no_branch=()
options=$(hardening-check --help 2>&1 || true) # its help ends with status 1
grep -q -- --nobranchprotection <<<"$options" && no_branch=(--nobranchprotection)
hardening-check --nofortify --nocfprotection "${no_branch[@]}" "$root/usr/bin/mirelta" ||
    fail "the program is not hardened"
"$objdump" -d "$root/usr/bin/mirelta" >"$work/disassembly"
case $architecture in
amd64) marks=(endbr64) ;;          # -fcf-protection: indirect-branch targets
arm64) marks=(paciasp autiasp) ;;  # -mbranch-protection: return addresses signed, checked
esac
for mark in "${marks[@]}"; do
    grep -q "\b$mark\b" "$work/disassembly" || fail "no branch protection ($mark) in the program"
done
readelf -S "$root/usr/bin/mirelta" >"$work/sections"
grep -q '\.comment' "$work/sections" && fail "the program keeps its .comment section"
echo "hardened: $(hardening-check "$root/usr/bin/mirelta" | tail -n +2 | tr -s ' ' | tr '\n' ';')"
