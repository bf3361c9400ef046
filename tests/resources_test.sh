#!/usr/bin/env bash
# The platform resources: the Windows resource script compiles, the manifest
# declares what the program relies on, the Linux files validate.
# usage: resources_test.sh BUILD-DIR VERSION   (VERSION: the project's, as the build was given it)
set -euo pipefail
build_dir=$1 version=$2
manifest=$build_dir/app/mirelta.manifest
fail() { echo "FAIL: $*" >&2; exit 1; }

# Windows resources, compiled by the MinGW resource compiler.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No MinGW compiler here: the host preprocessor does, as the script uses no SDK header.
x86_64-w64-mingw32-windres --preprocessor=cpp -i "$build_dir/app/mirelta.rc" -o "$work/mirelta.res" -O res \
    || fail "the resource script does not compile"
# Read whole first: grep -q stopping early would fail the pipe under pipefail.
wide_strings=$(strings -el "$work/mirelta.res")
grep -qx 'Mirelta' <<<"$wide_strings" || fail "no product name in the version resource"
grep -qxF "$version" <<<"$wide_strings" || fail "no version $version in the version resource"
grep -qx '040904E4' <<<"$wide_strings" || fail "the version resource is not US English, code page 1252"
grep -q 'PerMonitorV2' <<<"$(strings "$work/mirelta.res")" || fail "the manifest is not embedded"
echo "resource script compiles: $(stat -c %s "$work/mirelta.res") bytes"

xmllint --noout "$manifest" || fail "the manifest is not well-formed XML"
value() { xmllint --xpath "string($1)" "$manifest"; }
check() { # xpath expected
    local got
    got=$(value "$1")
    [ "$got" = "$2" ] || fail "manifest $1 is '$got', expected '$2'"
}
check "/*/*[local-name()='assemblyIdentity']/@version" "$version"
check "//*[local-name()='dpiAwareness']" "PerMonitorV2, PerMonitor"
check "//*[local-name()='dpiAware']" "true/pm"
check "//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity']/@name" "Microsoft.Windows.Common-Controls"
check "//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity']/@version" "6.0.0.0"
check "//*[local-name()='requestedExecutionLevel']/@level" "asInvoker"
check "//*[local-name()='requestedExecutionLevel']/@uiAccess" "false"
for os in e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a \
          4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
          8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    check "count(//*[local-name()='supportedOS'][@Id='{$os}'])" 1
done
echo "manifest declares per-monitor v2, common controls 6, asInvoker, Vista to 10"

# Linux: what cmake --install puts in place.
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/mirelta" ] || fail "bin/mirelta not installed"
desktop=$prefix/share/applications/org.mirelta.Mirelta.desktop
metainfo=$prefix/share/metainfo/org.mirelta.Mirelta.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry installed"
[ -f "$metainfo" ] || fail "no metainfo installed"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qF "release version=\"$version\"" "$metainfo" || fail "metainfo lacks the version"
appstreamcli validate --no-net "$metainfo" || fail "metainfo does not validate"
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
