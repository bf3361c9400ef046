#!/usr/bin/env bash
# mirelta.exe imports only DLLs every Windows from Vista on has, and none of
# the functions that came later (those are looked up at run time); it is one
# small file.
# usage: imports_test.sh MIRELTA.EXE OBJDUMP
set -euo pipefail
exe=$1 objdump=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

imports=$("$objdump" -p "$exe")
dlls=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$imports" | sort -u)
echo "imports: $(tr '\n' ' ' <<<"$dlls")"
for dll in $dlls; do
    case $dll in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | uxtheme.dll | msvcrt.dll | advapi32.dll | shell32.dll) ;;
    *) fail "imports $dll, which is not a Windows system DLL every version has" ;;
    esac
done

# Functions of Windows 7 and later, by name: none may be imported.
for newer in GetDpiForWindow GetDpiForSystem GetDpiForMonitor AdjustWindowRectExForDpi GetSystemMetricsForDpi \
             SystemParametersInfoForDpi SetThreadDpiAwarenessContext SetProcessDpiAwarenessContext \
             SetProcessDpiAwareness EnableNonClientDpiScaling GetSystemTimePreciseAsFileTime \
             LoadIconWithScaleDown SetHwndPropStr; do
    if grep -qw "$newer" <<<"$imports"; then
        fail "imports $newer statically"
    fi
done

size=$(stat -c %s "$exe")
echo "size: $size bytes"
[ "$size" -le $((400 * 1024)) ] || fail "the program is $size bytes, more than 400 KiB"
echo "imports and size as they should be"
