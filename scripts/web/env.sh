# Sourced by the browser build's scripts: a private emscripten config whose cache is a writable
# copy of the system one (the system config freezes it), and Debian's node modules for the
# compiler's JavaScript steps (the node on PATH may not be Debian's).
WEB_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WEB_DEPS="$WEB_ROOT/build/web-deps"
WEB_PREFIX="$WEB_DEPS/prefix"
mkdir -p "$WEB_DEPS"
if [ ! -f "$WEB_DEPS/emscripten.config" ]; then
  rm -rf "$WEB_DEPS/em-cache"
  cp -r /usr/share/emscripten/cache "$WEB_DEPS/em-cache"
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten \
    > "$WEB_DEPS/emscripten.config.tmp"
  printf "\nCACHE = '%s'\n" "$WEB_DEPS/em-cache" >> "$WEB_DEPS/emscripten.config.tmp"
  mv "$WEB_DEPS/emscripten.config.tmp" "$WEB_DEPS/emscripten.config"
fi
export EM_CONFIG="$WEB_DEPS/emscripten.config"
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs
