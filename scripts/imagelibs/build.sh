#!/usr/bin/env bash
# Cross-builds zlib, libjpeg-turbo, libpng, giflib and libtiff as static x86-64 mingw
# libraries from Debian's own source packages, into a cache folder outside the source tree.
#
#   scripts/imagelibs/build.sh            # installs into the cache, prints nothing else on a hit
#   export PELMORA_MINGW_PREFIX=$(scripts/imagelibs/build.sh --print-prefix)
#
# make test (scripts/build.sh) calls it once before configuring the win64 tree, and the win64
# tree finds the libraries through PELMORA_MINGW_PREFIX (environment or cache variable), which
# --print-prefix names.
#
# Cache: ${PELMORA_CACHE:-/var/cache/pelmora}/mingw64-<recipe>, where <recipe> is a short checksum
# of this script: a changed recipe builds into a folder of its own, so trees (and other checkouts)
# still linking against the libraries of the old recipe keep them while the new ones are built. A
# stamp file records the source versions; when it matches, nothing is downloaded or built. A build
# goes to a staging folder that replaces the cache only when complete, under a lock, so concurrent
# runs and readers never see half a cache. Needs root only the first time (to add a deb-src entry
# and run apt-get update). Takes about a minute on 8 cores (PELMORA_JOBS, default all cores).
#
# libjpeg-turbo is built with its SIMD code, assembled by nasm (scripts/packages.txt); the build
# fails when the archive lacks it, since plain C halves the converter's JPEG speed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
cache=${PELMORA_CACHE:-/var/cache/pelmora}
recipe=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-12)
prefix=$cache/mingw64-$recipe
triple=x86_64-w64-mingw32
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
packages=(zlib libjpeg-turbo libpng1.6 giflib tiff)

if [[ ${1:-} == --print-prefix ]]; then
  echo "$prefix"
  exit 0
fi

log() { echo "imagelibs: $*" >&2; }

# deb-src for the same archives as the binary entries, so `apt-get source` works.
ensure_deb_src() {
  if apt-cache showsrc tiff 2>/dev/null | grep -q '^Package: tiff'; then
    return
  fi
  local list=/etc/apt/sources.list.d/pelmora-deb-src.sources
  if [[ ! -f $list ]]; then
    log "adding deb-src entries ($list)"
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$list"
    else
      grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
        > /etc/apt/sources.list.d/pelmora-deb-src.list
    fi
  fi
  apt-get update -qq
}

# Newest version of a source package first; the security pool's .dsc can answer 404,
# so each listed version is tried in turn.
source_versions() {
  apt-cache showsrc "$1" | awk '/^Package:/{p=$2} /^Version:/{if (p==pkg) print $2}' pkg="$1" | sort -urV
}

stamp_key() {
  local key="" pkg
  for pkg in "${packages[@]}"; do
    key+="$pkg=$(source_versions "$pkg" | tr '\n' ',');"
  done
  key+="recipe=$recipe"
  echo "$key"
}

fetch_source() {  # fetch_source PACKAGE -> prints the unpacked folder
  local pkg=$1 ver
  for ver in $(source_versions "$pkg"); do
    if (cd "$src" && apt-get source -qq --download-only "$pkg=$ver" >/dev/null 2>&1); then
      local dsc
      dsc=$(ls "$src"/"${pkg}"_"${ver#*:}".dsc)
      (cd "$src" && dpkg-source -q -x "$dsc" "$pkg" >/dev/null 2>&1)
      echo "$src/$pkg"
      return
    fi
    log "$pkg $ver not downloadable, trying an older version"
  done
  log "no downloadable source for $pkg"
  return 1
}

cmake_build() {  # cmake_build SOURCE_DIR BUILD_DIR ARGS...
  local s=$1 b=$2
  shift 2
  PELMORA_MINGW_PREFIX=$prefix cmake -S "$s" -B "$b" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$b" >/dev/null
  cmake --install "$b" >/dev/null
}

compile_static() {  # compile_static SOURCE_DIR LIBRARY FILE... : a handful of C files into one archive
  local s=$1 lib=$2 o=$work/obj-$2 f
  shift 2
  mkdir -p "$o"
  for f in "$@"; do
    $triple-gcc-posix -O2 -c "$s/$f.c" -I"$s" -o "$o/$f.o" &
  done
  wait
  rm -f "$prefix/lib/$lib"
  $triple-ar rcs "$prefix/lib/$lib" "$o"/*.o
}

build_zlib() {  # Debian's source drops the Windows makefiles
  local s=$1
  compile_static "$s" libz.a adler32 compress crc32 deflate gzclose gzlib gzread gzwrite \
    infback inffast inflate inftrees trees uncompr zutil
  install -m 644 "$s/zlib.h" "$s/zconf.h" "$prefix/include/"
}

build_giflib() {  # its makefile builds shared libraries and tools only
  local s=$1
  compile_static "$s" libgif.a dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray
  install -m 644 "$s/gif_lib.h" "$prefix/include/"
}

main() {
  ensure_deb_src
  local key
  key=$(stamp_key)
  if [[ -f $prefix/.complete && $(cat "$prefix/.complete") == "$key" ]]; then
    log "cache complete: $prefix"
    return
  fi
  mkdir -p "$cache"
  exec 9>"$cache/.mingw64-$recipe.lock"
  flock 9
  if [[ -f $prefix/.complete && $(cat "$prefix/.complete") == "$key" ]]; then
    log "cache completed by another run: $prefix"
    return
  fi
  local final=$prefix
  prefix=$cache/.mingw64-$recipe.staging
  log "building into $final"
  work=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-imagelibs.XXXXXX")
  trap 'rm -rf "$work" "$prefix"' EXIT
  src=$work/src
  mkdir -p "$src"
  rm -rf "$prefix"
  mkdir -p "$prefix/lib" "$prefix/include"
  local jobs
  jobs=${PELMORA_JOBS:-$(nproc)}
  export CMAKE_BUILD_PARALLEL_LEVEL=$jobs MAKEFLAGS=-j$jobs

  command -v nasm >/dev/null || { log "nasm is missing (scripts/setup.sh installs it)"; exit 1; }
  build_zlib "$(fetch_source zlib)"
  cmake_build "$(fetch_source libjpeg-turbo)" "$work/b-jpeg" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
  # REQUIRE_SIMD stops the configure step without nasm; this catches an archive built without it all the same.
  if ! $triple-nm "$prefix/lib/libjpeg.a" | grep -c ' T jsimd_extrgb_ycc_convert_avx2$' >/dev/null; then
    log "libjpeg.a holds no SIMD code"
    exit 1
  fi
  cmake_build "$(fetch_source libpng1.6)" "$work/b-png" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  build_giflib "$(fetch_source giflib)"
  cmake_build "$(fetch_source tiff)" "$work/b-tiff" \
    -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF \
    -Dzlib=ON -Djpeg=ON -Dold-jpeg=OFF -Djbig=OFF -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF \
    -Dlibdeflate=OFF -Dpixarlog=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$prefix/include"

  rm -rf "$prefix/bin" "$prefix/share"
  echo "$key" > "$prefix/.complete"
  rm -rf "$final.old"
  [[ ! -e $final ]] || mv "$final" "$final.old"
  mv "$prefix" "$final"
  rm -rf "$final.old"
  log "done: $final"
}

main "$@"
