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
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
