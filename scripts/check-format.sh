#!/usr/bin/env bash
# Fails, naming each file, when any C++ file of the tree differs from what clang-format 14 makes
# of it with the root's .clang-format. `scripts/check-format.sh --fix` formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT="${CLANG_FORMAT:-clang-format-14}"
command -v "$FORMAT" >/dev/null || { echo "check-format: $FORMAT not found (scripts/install-deps.sh)"; exit 2; }

mapfile -t files < <(git ls-files -- '*.h' '*.cpp' '*.hpp' '*.cc')
if [[ "${1:-}" == "--fix" ]]; then
  "$FORMAT" -i --style=file "${files[@]}"
  exit 0
fi
# One clang-format per file, spread over the cores; each prints the name of a file it would change.
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -I{} \
  sh -c '"$0" --style=file --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$FORMAT" {} | sort)
unformatted=${#bad[@]}
for f in "${bad[@]}"; do echo "not formatted: $f"; done
if ((unformatted)); then
  echo "check-format: $unformatted of ${#files[@]} files need clang-format ($0 --fix)"
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
