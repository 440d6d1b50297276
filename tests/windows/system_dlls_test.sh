#!/bin/bash
# system_dlls_test.sh PROGRAM.exe...: each program loads no DLL but Windows' own, as a
# statically linked build should: no C++ run-time, threads library, SDL2 or zlib
# beside it. Names each DLL that is not Windows' and exits 1 if there is one.
set -euo pipefail

objdump=x86_64-w64-mingw32-objdump
if ! command -v "$objdump" >/dev/null; then
    echo "SKIP: $objdump is not installed (apt-get install mingw-w64)"
    exit 77
fi

# The system's DLLs a program may import; the API sets (api-ms-win-*) are the
# same system's under other names.
windows_dll() {
    case "${1,,}" in
    kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll | oleaut32.dll | \
        winmm.dll | imm32.dll | setupapi.dll | version.dll | ws2_32.dll | bcrypt.dll | msvcrt.dll | \
        ucrtbase.dll | cfgmgr32.dll | dinput8.dll | hid.dll | api-ms-win-*.dll) return 0 ;;
    *) return 1 ;;
    esac
}

failures=0
for program in "$@"; do
    dlls=$("$objdump" -p -- "$program" | sed -n -e 's/^[[:space:]]*DLL Name: //p')
    if [ -z "$dlls" ]; then
        echo "FAIL - $program: no DLLs read (not a Windows program?)"
        failures=$((failures + 1))
        continue
    fi
    foreign=0
    for dll in $dlls; do
        if ! windows_dll "$dll"; then
            echo "FAIL - $program loads $dll"
            foreign=$((foreign + 1))
        fi
    done
    [ "$foreign" = 0 ] && echo "ok   - $(basename -- "$program"): $(paste -sd " " <<<"$dlls")"
    failures=$((failures + foreign))
done
[ "$failures" = 0 ]
