#!/usr/bin/env bash
# The one place where the project's Debian packages are named.
# Idempotent: installs only what is missing, runs `apt-get update` at most once.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev            # fuzzers (libFuzzer, sanitizers)
  clang-format-14                     # scripts/check-format.sh
  # platform: window, input, text, images, sound
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libx11-dev
  # rendering: GL loader, Mesa software rasteriser, a virtual X server for screenshots
  libepoxy-dev libgl1-mesa-dri libegl1 libegl-mesa0 libgles2 mesa-utils xvfb xauth
  # physics, math, data
  libbullet-dev libglm-dev nlohmann-json3-dev libtomlplusplus-dev
  # networking, formatting, command line
  libcurl4-openssl-dev libfmt-dev libcli11-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the CJK font of the screens
  fonts-wqy-microhei fontconfig libfontconfig-dev
  # the interface's translations (msgfmt compiles po/ at build time)
  gettext
  # sound authoring
  sox libsox-fmt-mp3 lame
  # event-log tests talk to a real HTTPS server on 127.0.0.1
  nginx-light openssl ca-certificates
  # the .deb and its check: library dependencies, Debian's package checker, desktop entry and
  # AppStream validators
  dpkg-dev lintian desktop-file-utils appstream
  # the browser build: the compiler, and headless Chromium for its tests (scripts/web/)
  emscripten chromium
)

# The browser build compiles its libraries from Debian's source packages (`apt-get source`,
# scripts/web/build-deps.sh): those come from deb-src entries for the suites already in use.
WEB_SOURCES=(libsdl2 libsdl2-ttf freetype libsdl2-mixer libsdl2-image libpng1.6 zlib bullet)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

# Source entries beside each binary entry (deb822 files and one-line lists alike).
need_update=0
src_list=/etc/apt/sources.list.d/rollchain-deb-src.sources
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && sed -n '/^Types:.*\bdeb\b/,/^$/p' "$f" | sed 's/^Types:.*/Types: deb-src/'
      echo
    done
    if [ -f /etc/apt/sources.list ]; then
      grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' > /tmp/rollchain-src.list || true
    fi
  } | $SUDO tee "$src_list" > /dev/null
  if [ -s /tmp/rollchain-src.list ]; then
    $SUDO cp /tmp/rollchain-src.list /etc/apt/sources.list.d/rollchain-deb-src.list
  fi
  rm -f /tmp/rollchain-src.list
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  if [ ${#missing[@]} -gt 0 ]; then
    echo "install-deps: installing ${missing[*]}"
    $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
fi

# `install-deps.sh --sources DIR`: the browser build's source packages, unpacked in DIR (each
# fetched once; a finished one leaves DIR/NAME.done).
if [ "${1:-}" = "--sources" ]; then
  dir="$2"
  mkdir -p "$dir"
  for src in "${WEB_SOURCES[@]}"; do
    [ -f "$dir/$src.done" ] && continue
    rm -rf "${dir:?}/$src" && mkdir -p "$dir/$src"
    (cd "$dir/$src" && apt-get source -q "$src" > ../"$src".log 2>&1) || {
      cat "$dir/$src.log"
      exit 1
    }
    touch "$dir/$src.done"
  done
fi
