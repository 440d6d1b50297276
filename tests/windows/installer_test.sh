#!/bin/bash
# The installer as a Windows user runs it, silently (/S) under wine: the programs
# under Program Files, the screensaver in the system folder where Windows lists
# it, a Start menu entry and an uninstaller; then the uninstaller, silently too,
# leaves no file and no registry key behind. The zip holds the same programs, and
# the README that facetraglass --help sends a Windows user to.
# Usage: installer_test.sh BUILD_DIR (a Windows build, whose cpack makes both).
# Exits 77 (skipped) without wine, makensis or unzip.
set -u
build=$(realpath "$1")
here=$(cd -- "$(dirname -- "$0")" && pwd)
run=$here/../../tools/windows/wine-run.sh

# shellcheck source=tests/window/xvfb_display.sh
. "$here/../window/xvfb_display.sh"
need_tools wine winepath makensis cpack unzip
: "${WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/facetraglass/wine}"
export WINEPREFIX

# A bound of its own, well inside the check's: cpack has hung now and then on
# busy cores, and a hang then shows here, with what it wrote and was running.
(cd "$build" && timeout 120 cpack -G "NSIS;ZIP" -B "$work/packages") >"$work/cpack.log" 2>&1
cpack_status=$?
if [ $cpack_status = 124 ]; then
    echo "cpack did not end within 120 s; still running:"
    pgrep -a 'cpack|makensis|wine' || true
fi
check "cpack makes the installer and the zip" [ $cpack_status = 0 ]
installer=$(ls "$work"/packages/Facetraglass-*-windows-x64.exe 2>/dev/null | head -1)
zip=$(ls "$work"/packages/Facetraglass-*-windows-x64.zip 2>/dev/null | head -1)
if [ -z "$installer" ] || [ -z "$zip" ]; then
    cat "$work/cpack.log"
    finish
    exit 1
fi

unzip -q -d "$work/zip" "$zip"
in_zip() { [ -f "$work/zip/$(basename "$zip" .zip)/$1" ]; }
for f in facetraglass.exe Facetraglass.scr README.txt LICENSE.txt QUIRKS.txt; do
    check "the zip holds $f" in_zip "$f"
done
crlf_only() { ! tr -d '\r' <"$1" | cmp -s - "$1" && [ "$(grep -c $'[^\r]$' "$1")" = 0 ]; }
check "its README.txt has Windows' line ends" crlf_only "$work/zip/$(basename "$zip" .zip)/README.txt"
# Windows has no man: --help's last line names the text the zip holds beside it.
"$run" "$work/zip/$(basename "$zip" .zip)/facetraglass.exe" --help >"$work/help.txt" 2>"$work/help.err"
check "its facetraglass --help has Windows' line ends" crlf_only "$work/help.txt"
check "and ends naming a file the zip holds beside it" in_zip "$(tail -1 "$work/help.txt" | tr -d '\r' | cut -d, -f1)"
check "not man, which Windows has not" bash -c "! grep -q 'man 6' '$work/help.txt'"

# What the prefix holds before: every file, and every registry key that names us.
drive=$WINEPREFIX/drive_c
# The temporary folders are left out: the uninstaller runs from a copy of itself
# there, which Windows' own clean-up takes away.
files() {
    find "$drive" -path "$drive/windows/temp" -prune -o -path "$drive/users/*/Temp" -prune \
        -o -path "$drive/users/*/AppData/Local/Temp" -prune -o -print | sort
}
ours_in_registry() {
    local root
    for root in HKLM HKCU; do
        "$run" reg export "$root" "$(winepath -w "$work/$root.reg")" /y >/dev/null 2>&1
        iconv -f UTF-16LE -t UTF-8 "$work/$root.reg" 2>/dev/null | tr -d '\r' | grep -i '^\[.*facetraglass'
    done
}
files >"$work/files-before.txt"
ours_in_registry >"$work/keys-before.txt"

"$run" "$installer" /S >/dev/null 2>&1
check "the silent install succeeds" [ $? = 0 ]
home="$drive/Program Files/Facetraglass"
for f in facetraglass.exe Facetraglass.scr README.txt LICENSE.txt QUIRKS.txt Uninstall.exe; do
    check "it puts $f under Program Files" [ -f "$home/$f" ]
done
check "and the screensaver where Windows lists them" [ -f "$drive/windows/system32/Facetraglass.scr" ]
check "a Start menu entry" bash -c "find '$drive' -ipath '*Start Menu/Programs/Facetraglass/Facetraglass.lnk' | grep -q ."
check "and an entry in Programs and Features" \
    bash -c "'$run' reg query 'HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Facetraglass' >/dev/null 2>&1"
check "the installed program runs" bash -c "'$run' '$home/facetraglass.exe' --version | grep -q '^facetraglass '"

# The settings a user made go with the rest.
"$run" reg add 'HKCU\Software\Facetraglass\Screensaver' /v Speed /t REG_SZ /d 3 /f >/dev/null 2>&1
"$run" "$home/Uninstall.exe" /S >/dev/null 2>&1
# The uninstaller runs on from a copy of itself in the temporary folder.
check "the silent uninstall takes the folder away" poll 30 test ! -e "$home"
check "and the screensaver" [ ! -e "$drive/windows/system32/Facetraglass.scr" ]
# The uninstaller's copy finishes on its own time: on busy cores that can take seconds.
same_files() { files >"$work/files-after.txt" && diff -q "$work/files-before.txt" "$work/files-after.txt" >/dev/null; }
same_keys() { ours_in_registry >"$work/keys-after.txt"; diff -q "$work/keys-before.txt" "$work/keys-after.txt" >/dev/null; }
check "no file left behind" poll 20 same_files
diff "$work/files-before.txt" "$work/files-after.txt"
check "no registry key left behind" poll 20 same_keys
diff "$work/keys-before.txt" "$work/keys-after.txt"

finish
