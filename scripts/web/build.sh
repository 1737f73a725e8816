#!/usr/bin/env bash
# `make web`: the browser build in build/web/ (the page, rollchain.js/.wasm and rollchain.data).
# The libraries come from build/web-deps (scripts/web/build-deps.sh, built once); the game is
# compiled with emscripten in build/web-build with at most WEB_BUILD_JOBS jobs (default 4).
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$WEB_ROOT/scripts/web/build-deps.sh"

family="WenQuanYi Micro Hei"
font="$(fc-match -f '%{file}' "$family")"
if [ "$(fc-match -f '%{family[0]}' "$family")" != "$family" ] || [ ! -f "$font" ]; then
  echo "web build: fontconfig has no \"$family\" (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

BUILD="$WEB_ROOT/build/web-build"
OUT="$WEB_ROOT/build/web"
if [ ! -f "$BUILD/build.ninja" ]; then
  emcmake cmake -S "$WEB_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DROLLCHAIN_WERROR=ON -DROLLCHAIN_TESTS=OFF -DROLLCHAIN_BENCH=OFF -DWEB_FONT_FILE="$font" \
    -DWEB_PREFIX="$WEB_PREFIX" > "$BUILD.configure.log" 2>&1 || { cat "$BUILD.configure.log"; exit 1; }
fi
# The assets are packed when the program is linked: a fresh link takes the current ones.
rm -f "$BUILD/app/rollchain.js"
cmake --build "$BUILD" -j "${WEB_BUILD_JOBS:-$(($(nproc) < 4 ? $(nproc) : 4))}"

rm -rf "$OUT.tmp" && mkdir -p "$OUT.tmp/icons"
cp "$BUILD"/app/rollchain.{js,wasm,data} "$OUT.tmp/"
cp "$WEB_ROOT"/scripts/web/page/* "$OUT.tmp/"
cp "$WEB_ROOT"/packaging/rollchain-{256,512}.png "$OUT.tmp/icons/"
rm -rf "$OUT" && mv "$OUT.tmp" "$OUT"
echo "web build: $OUT"
