#!/usr/bin/env bash
# Fails, naming each line, when a file of engine/ includes the game or the app: the engine knows
# nothing above it and can be lifted into another game.
set -euo pipefail
cd "$(dirname "$0")/.."
if hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*(game|app)/' engine); then
  printf '%s\n' "$hits" | sed 's/^/engine includes what is above it: /'
  echo "check-engine-includes: $(printf '%s\n' "$hits" | wc -l) include(s) of game/ or app/ in engine/"
  exit 1
fi
echo "check-engine-includes: engine/ includes neither game/ nor app/"
