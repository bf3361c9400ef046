#!/usr/bin/env bash
# The Windows Installer package under Wine, in a prefix of its own: its tables,
# a silent install (program, Start-menu shortcut, uninstall entry, the
# installed program starts), the same package again, a newer one over it, an
# older one refused, and a silent removal that leaves nothing behind.
# ARCH is the package's: x64 (64-bit Windows, under 64-bit Wine) or x86 (every
# Windows, under 32-bit Wine, where its Program Files is the only one).
# VERSION is the package's, the project's as the build was given it.
# usage: msi_test.sh ARCH VERSION MSI WXS BUILD-MSI.CMAKE WIXL MIRELTA.EXE ICON MIRELTA_CLIENT.EXE
set -euo pipefail
arch=$1 version=$2 msi=$3 wxs=$4 build_msi=$5 wixl=$6 program=$7 icon=$8 client=$9
# A newer version, as a release raises it: Windows Installer compares only the first three parts.
newer_version=$(awk -F. '{ printf "%d.%d.0.0", $1, $2 + 1 }' <<<"$version")
case $arch in
x64) program_files=ProgramFiles64Folder platform=x64 ;;
x86) program_files=ProgramFilesFolder platform=Intel ;;
*) echo "msi_test.sh: ARCH is x64 or x86, not $arch" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/wine.sh
source "$here/../../scripts/wine.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

# ---- The package's tables
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v p="$2" '$1 == p {print $2}'; }
[ "$(property "$msi" ProductName)" = "Mirelta (Toán 6)" ] || fail "ProductName is '$(property "$msi" ProductName)'"
[ "$(property "$msi" ProductVersion)" = "$version" ] || fail "ProductVersion is '$(property "$msi" ProductVersion)'"
[ "$(property "$msi" Manufacturer)" = Mirelta ] || fail "Manufacturer is '$(property "$msi" Manufacturer)'"
upgrade_code=$(property "$msi" UpgradeCode)
[ "$upgrade_code" = "{6B0E3C52-4F0A-4D0E-9E61-2C7F3B1A9D41}" ] || fail "UpgradeCode is '$upgrade_code'"
[ "$(property "$msi" ALLUSERS)" = 1 ] || fail "not a per-machine package"
[ "$(property "$msi" ARPPRODUCTICON)" = mirelta.ico ] || fail "no icon for Apps and features"
# Each table read whole first: grep -q stopping early would fail the pipe.
table() { msiinfo export "$msi" "$1" | tr -d '\r'; }
grep -qP '^mirelta\.exe\tProgram\tmirelta\.exe\t' <<<"$(table File)" || fail "no mirelta.exe in the File table"
grep -qP "^INSTALLDIR\t$program_files\tMirelta" <<<"$(table Directory)" || fail "not installed to Program Files\\Mirelta"
grep -q "^Template: $platform;1033" <<<"$(msiinfo suminfo "$msi" | tr -d '\r')" || fail "not a package for $platform: $(msiinfo suminfo "$msi")"
grep -qP '^MireltaShortcut\tProgramMenuFolder\tMirelta \(Toán 6\)\tStartMenuShortcut\t\[INSTALLDIR\]mirelta\.exe\t.*mirelta\.ico' \
    <<<"$(table Shortcut)" || fail "no Start-menu shortcut with the icon: $(table Shortcut)"
grep -q 'A newer version of \[ProductName\] is already installed' <<<"$(table LaunchCondition)" || fail "no downgrade message"
ok "tables: name, version, manufacturer, upgrade code, file, folder, shortcut, downgrade rule, platform $platform"

# ---- A prefix, and the packages
start_wine_session private
work=$wine_work
newer=$work/mirelta-$newer_version-$arch.msi
cmake -D VERSION="$newer_version" -D ARCH="$arch" -D PROGRAM="$program" -D ICON="$icon" -D WXS="$wxs" -D OUTPUT="$newer" -D WIXL="$wixl" \
    -P "$build_msi" >/dev/null 2>&1 || fail "the newer package does not build"
older=$work/mirelta-$version-$arch.msi
cp "$msi" "$older"

msiexec_status() { # action package -> exit status of a silent msiexec, with a log
    local status=0
    wine msiexec "$1" "$(winepath -w "$2")" /qn /l*v "$(winepath -w "$work/msiexec.log")" >/dev/null 2>&1 || status=$?
    echo "$status"
}

drive_c=$WINEPREFIX/drive_c
installed_exe="$drive_c/Program Files/Mirelta/mirelta.exe"
# Windows puts a per-machine package's shortcut in the common Start menu. Wine
# 8 puts it in the user's: its ProgramMenuFolder ignores ALLUSERS.
common_shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Mirelta (Toán 6).lnk"
user_shortcut="$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Mirelta (Toán 6).lnk"
shortcut_exists() { [ -f "$common_shortcut" ] || [ -f "$user_shortcut" ]; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# Uninstall entries with our upgrade code's product: "KEY<TAB>DisplayName<TAB>DisplayVersion<TAB>Publisher<TAB>DisplayIcon"
entries() {
    wine reg export "$uninstall_key" "$(winepath -w "$work/uninstall.reg")" /y >/dev/null 2>&1 || true
    iconv -f UTF-16LE -t UTF-8 "$work/uninstall.reg" | tr -d '\r' | awk '
        /^\[/ { key = $0; next }
        /^"DisplayName"=/ { name[key] = substr($0, 16, length($0) - 16) }
        /^"DisplayVersion"=/ { version[key] = substr($0, 19, length($0) - 19) }
        /^"Publisher"=/ { publisher[key] = substr($0, 14, length($0) - 14) }
        /^"DisplayIcon"=/ { icon[key] = substr($0, 16, length($0) - 16) }
        END { for (k in name) if (name[k] ~ /^Mirelta/) printf "%s\t%s\t%s\t%s\t%s\n", k, name[k], version[k], publisher[k], icon[k] }'
}

# ---- Install
status=$(msiexec_status /i "$older")
[ "$status" = 0 ] || fail "install ended with $status: $(iconv -f UTF-16LE -t UTF-8 "$work/msiexec.log" 2>/dev/null | tail -n 20)"
[ -f "$installed_exe" ] || fail "no $installed_exe"
cmp -s "$installed_exe" "$program" || fail "the installed program is not the one built"
# The license and the notices of what the program carries, beside it.
installed_dir=$(dirname "$installed_exe")
grep -q '^MIT License' "$installed_dir/LICENSE.txt" || fail "no MIT license beside the program"
for part in MinGW-w64 winpthreads 'GCC Runtime Library Exception'; do
    grep -q "$part" "$installed_dir/THIRD-PARTY-NOTICES.txt" || fail "the installed notices do not name $part"
done
shortcut_exists || fail "no Start-menu shortcut: $(find "$drive_c" -name '*.lnk')"
shortcut=$common_shortcut
[ -f "$shortcut" ] || shortcut=$user_shortcut
list=$(entries)
[ "$(wc -l <<<"$list")" = 1 ] || fail "expected one uninstall entry, got: $list"
IFS=$'\t' read -r _ name shown_version publisher display_icon <<<"$list"
[ "$name" = "Mirelta (Toán 6)" ] || fail "Apps and features shows '$name'"
[ "$shown_version" = "$version" ] || fail "Apps and features shows version '$shown_version'"
[ "$publisher" = Mirelta ] || fail "Apps and features shows publisher '$publisher'"
# Windows Installer registers the package's icon with the product, where
# "Apps and features" reads it from.
product_icon() {
    wine reg export 'HKLM\Software\Classes\Installer\Products' "$(winepath -w "$work/products.reg")" /y >/dev/null 2>&1 || true
    iconv -f UTF-16LE -t UTF-8 "$work/products.reg" | tr -d '\r' | awk '
        /^\[/ { key = $0; next }
        /^"ProductName"="Mirelta/ { ours[key] = 1 }
        /^"ProductIcon"=/ { icon[key] = $0 }
        END { for (k in ours) print icon[k] }'
}
icon_entry=$(product_icon)
[ -n "$icon_entry" ] || fail "the product has no icon for Apps and features"
display_icon=${icon_entry#*=}
ok "installed: $installed_exe, ${shortcut#"$drive_c"/}, and '$name' $shown_version by $publisher with icon $display_icon"

wine "$client" close 'C:\Program Files\Mirelta\mirelta.exe' | tr -d '\r' | sed 's/^/  /' || fail "the installed program does not start, show its window and close"
ok "the installed program starts, shows its window, and closes with 0"

# ---- The same package again: nothing changes
status=$(msiexec_status /i "$older")
[ "$status" = 0 ] || fail "installing the same package again ended with $status"
[ "$(entries | wc -l)" = 1 ] || fail "the same package twice gave two entries: $(entries)"
ok "the same package again: still one entry"

# ---- A newer version replaces it
status=$(msiexec_status /i "$newer")
[ "$status" = 0 ] || fail "installing the newer package ended with $status"
list=$(entries)
[ "$(wc -l <<<"$list")" = 1 ] || fail "the newer package left two entries: $list"
[ "$(cut -f3 <<<"$list")" = "$newer_version" ] || fail "after the upgrade the entry shows $(cut -f3 <<<"$list")"
if [ ! -f "$installed_exe" ] || ! shortcut_exists; then fail "the upgrade lost the program or its shortcut"; fi
ok "$newer_version replaced $version"

# ---- An older version refuses, and changes nothing. Its message is the
# launch condition read above; Wine's msiexec, unlike Windows', does not
# write it into the log, which shows the launch conditions failing instead.
status=$(msiexec_status /i "$older")
[ "$status" = $((1603 % 256)) ] || fail "the older package over the newer one ended with $status, not ERROR_INSTALL_FAILURE"
grep -aq 'Action ended .*: LaunchConditions\. Return value [^1]' <<<"$(tr -d '\r' <"$work/msiexec.log")" \
    || fail "the log does not show the launch conditions refusing"
[ "$(entries | cut -f3)" = "$newer_version" ] || fail "the refused downgrade changed the installed version"
ok "$version over $newer_version refused by the launch condition, exit status 1603"

# ---- Remove
status=$(msiexec_status /x "$newer")
[ "$status" = 0 ] || fail "removal ended with $status"
[ ! -e "$installed_exe" ] || fail "the program is still there"
[ ! -e "$drive_c/Program Files/Mirelta" ] || fail "the folder is still there"
! shortcut_exists || fail "the shortcut is still there"
[ -z "$(entries)" ] || fail "the uninstall entry is still there: $(entries)"
if wine reg query 'HKLM\Software\Mirelta' >/dev/null 2>&1; then fail "HKLM\\Software\\Mirelta is still there"; fi
ok "removed: program, folder, shortcut, uninstall entry, registry key"
