#!/bin/bash
# build-libraries.sh PREFIX: builds the libraries the Windows build links, from
# Debian's own sources, statically with mingw-w64, into PREFIX: SDL2, libpng (on
# Debian's zlib for mingw), giflib, libwebp, and GoogleTest from /usr/src. Needs
# the packages in tools/debian-packages/windows.txt; adds a deb-src entry for the
# archive apt already uses when there is none (through sudo unless root).
#
# PREFIX/versions.txt records what went in: the source packages, the compiler,
# zlib and this script. A second run with the same versions reuses PREFIX; a run
# that changes any rebuilds it whole beside it and then puts it in its place, so
# a build that fails halfway leaves the old prefix as it was.
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
    echo "usage: $0 PREFIX" >&2
    exit 2
fi
here=$(cd -- "$(dirname -- "$0")" && pwd)
repo=$(cd -- "$here/../.." && pwd)
mkdir -p -- "$1"
prefix=$(cd -- "$1" && pwd)
jobs=4

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

has_deb_src() {
    grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
        /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
}

# The same archive as the binary packages, for sources: each deb822 entry again
# with Types: deb-src, or each one-line deb entry as deb-src.
add_deb_src() {
    local entries
    entries=$(
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] && sed -e 's/^Types:.*/Types: deb-src/' -- "$f" && echo
        done
    )
    if [ -n "$entries" ]; then
        printf '%s\n' "$entries" | as_root tee /etc/apt/sources.list.d/facetraglass-deb-src.sources >/dev/null
    else
        sed -n -e 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list |
            as_root tee /etc/apt/sources.list.d/facetraglass-deb-src.list >/dev/null
    fi
    as_root apt-get update
}

sources=(libsdl2 libpng1.6 giflib libwebp)

if ! has_deb_src; then
    echo "adding a deb-src entry for Debian's sources"
    add_deb_src
fi

# The .dsc of each source package as apt would fetch it now names its version.
dsc_of() {
    apt-get source --print-uris -- "$1" | sed -n -e "s/^'[^']*' \([^ ]*\.dsc\) .*/\1/p"
}
versions=$(
    for s in "${sources[@]}"; do echo "source $(dsc_of "$s")"; done
    for p in googletest libz-mingw-w64-dev g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev; do
        echo "package $p $(dpkg-query -W -f '${Version}' -- "$p")"
    done
    echo "recipe $(sha256sum <"$0" | cut -d' ' -f1) $(sha256sum <"$repo/cmake/mingw-w64.cmake" | cut -d' ' -f1)"
)
if grep -q '^source $' <<<"$versions"; then
    echo "$0: apt-get source found no source package for one of: ${sources[*]}" >&2
    exit 1
fi
if [ -f "$prefix/versions.txt" ] && [ "$(cat -- "$prefix/versions.txt")" = "$versions" ]; then
    echo "reusing $prefix: built for the same versions"
    exit 0
fi
if [ -n "$(ls -A -- "$prefix")" ] && [ ! -f "$prefix/versions.txt" ]; then
    echo "$0: $prefix is neither empty nor a prefix this script built; give an empty folder" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/facetraglass-windows.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
# Everything installs under $stage$prefix, so that the .pc and CMake files name
# the final prefix, and moves there only once all of it has built.
stage=$work/stage

cd -- "$work"
apt-get source -- "${sources[@]}"
src_dir() { find "$work" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -1; }

cmake_build() {  # cmake_build NAME SOURCE_DIR [CMAKE_ARGS...]
    local name=$1 source=$2
    shift 2
    echo "== $name"
    cmake -S "$source" -B "$work/build-$name" \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake" \
        -DFACETRAGLASS_WINDOWS_PREFIX="$stage$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$work/build-$name" -j"$jobs"
    DESTDIR=$stage cmake --install "$work/build-$name"
}

cmake_build sdl2 "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build png "$(src_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
cmake_build webp "$(src_dir libwebp)" \
    -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
    -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF \
    -DWEBP_BUILD_EXTRAS=OFF
cmake_build googletest /usr/src/googletest -DBUILD_GMOCK=ON

# giflib has only a Makefile, for Unix shared libraries: its library is a few C
# files, compiled here as its Makefile lists them.
echo "== giflib"
gif=$(src_dir giflib)
gif_objects=()
for c in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    x86_64-w64-mingw32-gcc-posix -O2 -Wall -c "$gif/$c.c" -o "$work/gif-$c.o"
    gif_objects+=("$work/gif-$c.o")
done
mkdir -p -- "$stage$prefix/lib" "$stage$prefix/include"
x86_64-w64-mingw32-ar rcs "$stage$prefix/lib/libgif.a" "${gif_objects[@]}"
cp -- "$gif/gif_lib.h" "$stage$prefix/include/"

printf '%s\n' "$versions" >"$stage$prefix/versions.txt"
# The old prefix goes only now, and only what this script put there.
find "$prefix" -mindepth 1 -maxdepth 1 -exec rm -rf -- {} +
cp -a -- "$stage$prefix/." "$prefix/"
echo "built $prefix"
