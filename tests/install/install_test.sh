#!/usr/bin/env bash
# Installs the build into a scratch folder and checks one side of the result with
# the tools Debian checks packages with. Exits 77 (skipped) when such a tool is
# missing.
#   install_test.sh CHECK BUILD_DIR VERSION SANITIZED
# CHECK: layout, desktop, metainfo, man, xscreensaver, launcher, package, hardening
set -uo pipefail

# grep -q in a pipe may stop reading early, and then the writer's SIGPIPE fails the
# pipe: read everything instead.
contains() { grep "$@" >/dev/null; }

check=$1 build=$2 version=$3 sanitized=$4
deb_version=$version-$(sed -n 's/^FACETRAGLASS_DEB_RELEASE:STRING=//p' "$build/CMakeCache.txt")
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

need() {  # need TOOL PACKAGE
    if ! command -v "$1" >/dev/null; then
        echo "SKIP: $1 is not installed (apt-get install $2)"
        exit 77
    fi
}

# A sanitizer build has no checked C library calls, nor has an unoptimised one
# (glibc's checks need the optimiser): neither is a build to package.
need_package_build() {
    if [ "$sanitized" = ON ]; then
        echo "SKIP: a sanitizer build is not one to package"
        exit 77
    fi
    if [ "$build_type" = Debug ]; then
        echo "SKIP: a Debug build is not one to package"
        exit 77
    fi
}

# The configured prefix under a DESTDIR, as a packager installs; and another
# prefix given at install time, as a user does.
install_tree() {  # install_tree NAME: sets $root, the installed prefix
    local prefix=/usr
    if [ "$1" = destdir ]; then
        DESTDIR="$work/dest" cmake --install "$build" >"$work/install.log" 2>&1 || {
            cat "$work/install.log"
            fail "DESTDIR install"
            exit 1
        }
        prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
        root="$work/dest$prefix"
        installed_prefix=$prefix
    else
        cmake --install "$build" --prefix "$work/$1" >"$work/install.log" 2>&1 || {
            cat "$work/install.log"
            fail "install --prefix"
            exit 1
        }
        root="$work/$1"
        installed_prefix=$root
    fi
}

finish() {
    if [ "$failures" -eq 0 ]; then
        echo "PASS: $check"
        exit 0
    fi
    echo "$failures check(s) failed"
    exit 1
}

programs=(bin/facetraglass bin/facetraglass-capture libexec/xscreensaver/facetraglass)
data_files=(
    share/man/man6/facetraglass.6.gz
    share/man/man6/facetraglass-capture.6.gz
    share/doc/facetraglass/README.md
    share/doc/facetraglass/quirks.md
    share/doc/facetraglass/copyright
    share/doc/facetraglass/changelog.Debian.gz
    share/applications/facetraglass.desktop
    share/applications/screensavers/facetraglass.desktop
    share/icons/hicolor/scalable/apps/facetraglass.svg
    share/icons/hicolor/48x48/apps/facetraglass.png
    share/icons/hicolor/128x128/apps/facetraglass.png
    share/icons/hicolor/256x256/apps/facetraglass.png
    share/metainfo/io.github.facetraglass.metainfo.xml
    share/xscreensaver/config/facetraglass.xml
)

# Debian wants gzip -9n: no name, no time stamp, best compression (XFL 2).
check_gzip_9n() {  # check_gzip_9n FILE
    local header
    read -r -a header < <(od -An -tu1 -N9 "$1")
    [ "${header[0]}" = 31 ] && [ "${header[1]}" = 139 ] || { fail "$1 is not gzipped"; return; }
    (( (header[3] & 8) == 0 )) || fail "$1 keeps the original file name (gzip -n)"
    [ "${header[4]}${header[5]}${header[6]}${header[7]}" = 0000 ] || fail "$1 keeps a time stamp (gzip -n)"
    [ "${header[8]}" = 2 ] || fail "$1 is not gzipped with -9"
}

png_size() {  # png_size FILE: "WIDTHxHEIGHT" from the IHDR chunk
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    local width=$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))
    local height=$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))
    echo "${width}x${height}"
}

check_layout() {  # check_layout ROOT PREFIX
    local root=$1 prefix=$2 f mode
    for f in "${programs[@]}"; do
        [ -f "$root/$f" ] || { fail "$f is not installed"; continue; }
        mode=$(stat -c %a "$root/$f")
        [ "$mode" = 755 ] || fail "$f has mode $mode, not 755"
    done
    for f in "${data_files[@]}"; do
        [ -f "$root/$f" ] || { fail "$f is not installed"; continue; }
        mode=$(stat -c %a "$root/$f")
        [ "$mode" = 644 ] || fail "$f has mode $mode, not 644"
    done
    for f in "$root"/share/man/man6/*.gz "$root/share/doc/facetraglass/changelog.Debian.gz"; do
        [ -f "$f" ] && check_gzip_9n "$f"
    done
    for size in 48 128 256; do
        f="$root/share/icons/hicolor/${size}x${size}/apps/facetraglass.png"
        [ -f "$f" ] && [ "$(png_size "$f")" != "${size}x${size}" ] && fail "$f is $(png_size "$f"), not ${size}x${size}"
    done
    f="$root/share/doc/facetraglass/copyright"
    if [ -f "$f" ]; then
        head -1 "$f" | contains -x 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
            fail "copyright is not in the machine-readable format"
        grep -qx 'License: GPL-2+' "$f" || fail "copyright has no GPL-2+ paragraph"
        grep -qx 'License: LGPL-2.1' "$f" || fail "copyright has no LGPL-2.1 paragraph for the fonts"
    fi
    f="$root/share/applications/screensavers/facetraglass.desktop"
    if [ -f "$f" ]; then
        grep -qx "Exec=$prefix/libexec/xscreensaver/facetraglass --root" "$f" ||
            fail "screensaver entry: $(grep '^Exec=' "$f"), not the launcher under $prefix"
        grep -qx "TryExec=$prefix/libexec/xscreensaver/facetraglass" "$f" || fail "screensaver entry: wrong TryExec"
    fi
}

case $check in
layout)
    install_tree prefix
    check_layout "$root" "$installed_prefix"
    install_tree destdir
    check_layout "$root" "$installed_prefix"
    stray=$(cd "$work/dest" && find . -type f | grep -v "^\.$installed_prefix/")
    [ -z "$stray" ] || fail "installed outside the prefix: $stray"
    # The versions that users and the software centre read agree with the build.
    grep -q "<release version=\"$version\"" "$root/share/metainfo/io.github.facetraglass.metainfo.xml" ||
        fail "metainfo: the newest release is not $version"
    for page in "$root"/share/man/man6/*.gz; do
        zcat "$page" | head -1 | contains "\"facetraglass $version\"" ||
            fail "$(basename "$page"): .TH names another version than $version"
    done
    zcat "$root/share/doc/facetraglass/changelog.Debian.gz" | head -1 | contains "^facetraglass ($deb_version) " ||
        fail "changelog: the first entry is not $deb_version"
    ;;

desktop)
    need desktop-file-validate desktop-file-utils
    install_tree prefix
    for f in share/applications/facetraglass.desktop share/applications/screensavers/facetraglass.desktop; do
        out=$(desktop-file-validate "$root/$f" 2>&1) || fail "$f: $out"
        # Debian's own screensaver entries get one hint, for their Screensaver category.
        if echo "$out" | grep -v 'hint: value "Screensaver;" for key "Categories"' | contains .; then
            fail "$f: $out"
        fi
    done
    ;;

metainfo)
    need appstreamcli appstream
    install_tree prefix
    out=$(appstreamcli validate --no-net --pedantic "$root/share/metainfo/io.github.facetraglass.metainfo.xml" 2>&1) ||
        fail "appstreamcli: $out"
    echo "$out"
    ;;

man)
    need man man-db
    install_tree prefix
    for page in "$root"/share/man/man6/*.6.gz; do
        for locale in C C.UTF-8; do
            out=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
            [ -z "$out" ] || fail "$(basename "$page") (LC_ALL=$locale): $out"
        done
        LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | contains '^EXIT STATUS' ||
            fail "$(basename "$page") has no EXIT STATUS section"
    done
    # Every setting the README tables is in the page's ENVIRONMENT section.
    source_dir=$(sed -n 's/^facetraglass_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
    environment=$(LC_ALL=C MANWIDTH=200 man -l "$root/share/man/man6/facetraglass.6.gz" 2>/dev/null |
        sed -n '/^ENVIRONMENT/,/^[A-Z]/p')
    settings=$(grep -oE '^\| `(FACETRAGLASS|XSCREENSAVER)_[A-Z_]+`' "$source_dir/README.md" | tr -d '|` ')
    [ -n "$settings" ] || fail "no settings table in $source_dir/README.md"
    for setting in $settings; do
        echo "$environment" | contains "^ *$setting\$" || fail "facetraglass.6: $setting is not in ENVIRONMENT"
    done
    ;;

xscreensaver)
    need xmllint libxml2-utils
    install_tree prefix
    config="$root/share/xscreensaver/config/facetraglass.xml"
    xmllint --noout "$config" || fail "facetraglass.xml is not well-formed"
    [ "$(xmllint --xpath 'string(/screensaver/@name)' "$config")" = facetraglass ] ||
        fail "facetraglass.xml: the hack's name is not facetraglass"
    # xscreensaver's settings dialog warns about any switch without a hyphen.
    while read -r arg; do
        [ -z "$arg" ] && continue
        case $arg in
        -*) ;;
        *) fail "facetraglass.xml: the switch '$arg' does not begin with a hyphen" ;;
        esac
        # shellcheck disable=SC2086 # the config's switches are split as xscreensaver splits them
        # A slider's % is a number in its range.
        out=$("$root/libexec/xscreensaver/facetraglass" ${arg//%/0} -help 2>&1) ||
            fail "the launcher refuses '$arg': $out"
    done < <(xmllint --xpath '//@arg | //@arg-set' "$config" | sed -E 's/^ *arg(-set)?="([^"]*)"$/\2/')

    # The format xscreensaver's README in its config folder describes, and any
    # schema an xscreensaver installs there; ours takes every installed hack's file.
    source_dir=$(sed -n 's/^facetraglass_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
    schemas=("$source_dir/tests/install/xscreensaver_config.xsd")
    for xsd in /usr/share/xscreensaver/config/*.xsd; do [ -f "$xsd" ] && schemas+=("$xsd"); done
    for xsd in "${schemas[@]}"; do
        out=$(xmllint --noout --schema "$xsd" "$config" 2>&1) || fail "facetraglass.xml against $xsd: $out"
    done
    standard=/usr/share/xscreensaver/config/greynetic.xml
    if [ -f "$standard" ]; then
        out=$(xmllint --noout --schema "${schemas[0]}" "$standard" 2>&1) || fail "our schema refuses $standard: $out"
        # The frame rate's checkbox is the standard hacks' own.
        for attr in id _label arg-set; do
            ours=$(xmllint --xpath "string(//boolean[@id='showfps']/@$attr)" "$config")
            theirs=$(xmllint --xpath "string(//boolean[@id='showfps']/@$attr)" "$standard")
            [ "$ours" = "$theirs" ] || fail "facetraglass.xml: showfps $attr is '$ours', greynetic's '$theirs'"
        done
    else
        echo "note: $standard is not installed (apt-get install xscreensaver-data-extra): not compared"
    fi
    [ "$(xmllint --xpath 'count(/screensaver/xscreensaver-updater)' "$config")" = 1 ] ||
        fail "facetraglass.xml: no <xscreensaver-updater />"
    # A slider shows its heading and both ends' words.
    [ "$(xmllint --xpath "count(//number[@type='slider'][not(@_label) or not(@_low-label) or not(@_high-label)])" \
        "$config")" = 0 ] || fail "facetraglass.xml: a slider without its _label, _low-label and _high-label"

    # The speed slider: each value it writes is that speed digit, and its default,
    # which xscreensaver leaves off the command line, is the launcher's own.
    stub="$work/slider"
    mkdir -p "$stub/bin" "$stub/libexec/xscreensaver"
    cp "$root/libexec/xscreensaver/facetraglass" "$stub/libexec/xscreensaver/facetraglass"
    printf '#!/bin/sh\necho "$*"\n' >"$stub/bin/facetraglass"
    chmod +x "$stub/bin/facetraglass"
    slider() { xmllint --xpath "string(//number[@id='speed']/@$1)" "$config"; }
    low=$(slider low) high=$(slider high) default=$(slider default) arg=$(slider arg)
    [ "$low/$high" = 0/9 ] || fail "speed slider: from $low to $high, not 0 to 9"
    for ((v = low; v <= high; v++)); do
        # shellcheck disable=SC2086 # split as xscreensaver splits it
        got=$("$stub/libexec/xscreensaver/facetraglass" --root ${arg//%/$v})
        [ "$got" = "$v" ] || fail "speed slider at $v: the program gets '$got'"
    done
    got=$("$stub/libexec/xscreensaver/facetraglass" --root)
    [ "$got" = "$default" ] || fail "speed slider: default $default, but without it the program gets '$got'"
    ;;

launcher)
    install_tree prefix
    # A stub program beside a copy of the launcher, laid out as an install, shows
    # exactly what the launcher hands over.
    mkdir -p "$work/stub/bin" "$work/stub/libexec/xscreensaver"
    cp "$root/libexec/xscreensaver/facetraglass" "$work/stub/libexec/xscreensaver/facetraglass"
    cat >"$work/stub/bin/facetraglass" <<'EOF'
#!/bin/sh
echo "args=$*"
echo "adapter=${FACETRAGLASS_ADAPTER-unset}"
echo "window=${XSCREENSAVER_WINDOW-unset}"
echo "fps=${FACETRAGLASS_FPS-unset}"
EOF
    chmod +x "$work/stub/bin/facetraglass"
    hack="$work/stub/libexec/xscreensaver/facetraglass"
    expect() {  # expect "WANTED OUTPUT" [VAR=VALUE...] -- SWITCHES...
        local want=$1 envs=() got
        shift
        while [ "$1" != -- ]; do envs+=("$1"); shift; done
        shift
        got=$(env -u FACETRAGLASS_ADAPTER -u XSCREENSAVER_WINDOW -u FACETRAGLASS_FPS "${envs[@]}" \
            PATH="$work/stub/libexec/xscreensaver:/usr/bin:/bin" "$hack" "$@" 2>&1 | tr '\n' ' ')
        [ "$got" = "$want " ] || fail "launcher $*: got '$got', want '$want'"
    }
    expect "args=9 adapter=unset window=unset fps=unset" -- --root
    expect "args=5 B adapter=ega window=0x40000C fps=unset" -- -root -speed 5 -background -adapter ega \
        -window-id 0x40000C
    expect "args=9 adapter=unset window=0x1200007 fps=unset" XSCREENSAVER_WINDOW=0x1200007 -- --root
    expect "args=9 adapter=unset window=0x40000C fps=unset" XSCREENSAVER_WINDOW=0x1200007 -- --root \
        --window-id 0x40000C
    expect "args=0 adapter=vga window=unset fps=unset" FACETRAGLASS_ADAPTER=ega64 -- --speed=0 --adapter=vga
    # -window, and no -root, draw in a window of the program's own, as xscreensaver's
    # hacks do: xscreensaver's window is not handed on.
    expect "args=9 adapter=unset window=unset fps=unset" XSCREENSAVER_WINDOW=0x1200007 -- --window
    expect "args=9 adapter=unset window=unset fps=unset" XSCREENSAVER_WINDOW=0x1200007 --
    expect "args=9 adapter=unset window=0x1200007 fps=unset" XSCREENSAVER_WINDOW=0x1200007 -- -window -root
    expect "args=9 adapter=unset window=0x2a fps=unset" XSCREENSAVER_WINDOW=0x1200007 -- -window -window-id 0x2a
    expect "args=9 adapter=unset window=unset fps=1" -- --fps
    expect "args=9 adapter=unset window=unset fps=0" FACETRAGLASS_FPS=1 -- --no-fps
    expect "args=9 adapter=unset window=unset fps=1" FACETRAGLASS_FPS=1 -- --root
    expect "args=7 adapter=unset window=unset fps=unset" -- --root --install --visual default --speed 7

    out=$("$hack" --version 2>&1)
    status=$?
    [ "$status" = 0 ] && [ "$out" = "facetraglass-hack $version" ] ||
        fail "launcher --version: status $status, '$out', not 'facetraglass-hack $version'"
    out=$("$hack" -delay 10000 2>&1)
    status=$?
    [ "$status" = 2 ] && [ "$out" = 'facetraglass-hack: -delay: the program keeps its own pace: use -speed 0..9' ] ||
        fail "launcher -delay 10000: status $status, '$out', not one line naming -speed and status 2"

    out=$("$hack" -speed 10 2>&1)
    status=$?
    [ "$status" = 2 ] || fail "launcher -speed 10: exit status $status, not 2"
    [ "$(echo "$out" | wc -l)" = 1 ] && echo "$out" | contains -- '-speed.*0\.\.9' ||
        fail "launcher -speed 10: '$out' does not name the switch and its values in one line"

    # The real program, from the installed launcher and from the build tree's: a
    # setting it refuses makes it answer, so it was started, and with the settings.
    for launcher in "$root/libexec/xscreensaver/facetraglass" "$build/src/frontends/facetraglass-hack"; do
        out=$(FACETRAGLASS_VIDEO=nowhere "$launcher" --speed 3 2>&1)
        status=$?
        [ "$status" = 2 ] && echo "$out" | contains '^facetraglass: .*FACETRAGLASS_VIDEO' ||
            fail "$launcher did not start the program: status $status, '$out'"
        out=$(FACETRAGLASS_VIDEO=nowhere "$launcher" --adapter ega64 --window-id 0x2a 2>&1)
        echo "$out" | contains 'FACETRAGLASS_VIDEO' || fail "$launcher --adapter ega64: '$out'"
    done
    # Without its prefix's program and with itself first on PATH, it must not run
    # itself over and over.
    rm "$work/stub/bin/facetraglass"
    out=$(PATH="$work/stub/libexec/xscreensaver" timeout 10 "$hack" --root 2>&1)
    status=$?
    [ "$status" = 127 ] || fail "launcher without a program: exit status $status, '$out'"
    ;;

package)
    need cpack cmake
    need dpkg-deb dpkg
    need dpkg-shlibdeps dpkg-dev
    need lintian lintian
    need_package_build
    cpack -G DEB -B "$work/deb" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || {
        cat "$work/cpack.log"
        fail "cpack"
        finish
    }
    deb="$work/deb/facetraglass_${deb_version}_$(dpkg --print-architecture).deb"
    [ -f "$deb" ] || { fail "cpack made $(ls "$work/deb"/*.deb), not $(basename "$deb")"; finish; }
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Section)" = x11 ] || fail "Section: $(field Section)"
    [ -n "$(field Maintainer)" ] || fail "no Maintainer"
    field Depends | contains 'libc6 (>=' || fail "Depends from dpkg-shlibdeps lack libc6: $(field Depends)"
    [ "$(field Description | wc -l)" -gt 3 ] || fail "the description has no long part"
    mkdir "$work/unpacked"
    dpkg-deb -x "$deb" "$work/unpacked"
    check_layout "$work/unpacked/usr" /usr
    if command -v file >/dev/null; then
        for f in "${programs[@]}"; do
            file "$work/unpacked/usr/$f" | contains ', stripped' || fail "$f is not stripped"
        done
    fi
    # Files owned by root; lintian checks the rest of the permissions.
    owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
    [ "$owners" = root/root ] || fail "package files owned by $owners"
    lintian --fail-on error,warning --pedantic --display-info "$deb" >"$work/lintian.log" 2>&1 ||
        fail "lintian: $(grep -v '^running with root' "$work/lintian.log")"
    grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian errors or warnings"
    # Debian's hardening, and a strip as dh_strip's, are only information tags'
    # worth to lintian, and no override may hide them.
    grep -E '^[A-Z]: .* hardening-' "$work/lintian.log" && fail "lintian: the programs lack hardening"
    grep -E '^[A-Z]: .* binary-has-unneeded-section' "$work/lintian.log" &&
        fail "lintian: the programs are stripped less than dh_strip strips"
    grep -rsE 'hardening-|binary-has-unneeded-section' "$work/unpacked/usr/share/lintian/overrides" &&
        fail "lintian overrides hide hardening or strip tags"
    grep -v '^running with root' "$work/lintian.log"
    ;;

hardening)
    need hardening-check devscripts
    need_package_build
    install_tree prefix
    # What dpkg-buildflags gives with hardening=+all on Debian 12; control-flow
    # protection is not among its flags there.
    for f in "${programs[@]}"; do
        out=$(hardening-check --nocfprotection "$root/$f" 2>&1) || fail "hardening-check $f: $out"
    done
    ;;

*)
    echo "unknown check $check"
    exit 1
    ;;
esac
finish
