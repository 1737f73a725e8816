#!/usr/bin/env bash
# The browser build's libraries, compiled with emscripten from Debian's source packages into
# build/web-deps/prefix. Each library is built once: a finished one leaves a stamp, and a later
# run skips it. Only what the game uses is switched on, so the build stays short on two cores.
set -euo pipefail
source "$(dirname "$0")/env.sh"
# The libraries' builds are heavy on memory and the machine is shared: at most 6 jobs.
JOBS="${WEB_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}"
SRC="$WEB_DEPS/src"
WORK="$WEB_DEPS/work"
mkdir -p "$WEB_PREFIX" "$WORK"

"$WEB_ROOT/scripts/install-deps.sh" --sources "$SRC"

# The unpacked tree of a source package (the one folder beside its .dsc).
source_dir() { find "$SRC/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1; }

# build NAME SOURCE-PACKAGE [cmake options...]: configure, build and install one library.
build() {
  local name="$1" pkg="$2"
  shift 2
  local stamp="$WEB_PREFIX/.built-$name"
  [ -f "$stamp" ] && return 0
  local started=$SECONDS
  echo "web-deps: building $name"
  rm -rf "${WORK:?}/$name"
  emcmake cmake -S "$(source_dir "$pkg")" -B "$WORK/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" \
    -DCMAKE_PREFIX_PATH="$WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" \
    > "$WORK/$name.log" 2>&1 || { tail -n 40 "$WORK/$name.log"; exit 1; }
  cmake --build "$WORK/$name" -j "$JOBS" >> "$WORK/$name.log" 2>&1 &&
    cmake --install "$WORK/$name" >> "$WORK/$name.log" 2>&1 ||
    { tail -n 40 "$WORK/$name.log"; exit 1; }
  rm -rf "${WORK:?}/$name"
  touch "$stamp"
  echo "web-deps: $name done in $((SECONDS - started)) s"
}

# zlib's CMake file wants a Windows resource the Debian source leaves out: its own configure
# script, on a copy of the tree, builds the static library.
build_zlib() {
  local stamp="$WEB_PREFIX/.built-zlib"
  [ -f "$stamp" ] && return 0
  echo "web-deps: building zlib"
  rm -rf "${WORK:?}/zlib" && cp -r "$(source_dir zlib)" "$WORK/zlib"
  (cd "$WORK/zlib" && emconfigure ./configure --static --prefix="$WEB_PREFIX" &&
    emmake make -j "$JOBS" libz.a && emmake make install) > "$WORK/zlib.log" 2>&1 ||
    { tail -n 40 "$WORK/zlib.log"; exit 1; }
  rm -rf "${WORK:?}/zlib"
  touch "$stamp"
}
build_zlib
build libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$WEB_PREFIX"
build freetype freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$WEB_PREFIX"
# No threads: a threaded wasm needs cross-origin isolation from every server that hosts the page.
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF
build bullet bullet -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON
build sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The game's sounds are .mp3 clips: dr_mp3 (inside the library) decodes them.
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
build sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DPNG_ROOT="$WEB_PREFIX"
