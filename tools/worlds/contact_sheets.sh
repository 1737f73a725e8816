#!/bin/sh
# Contact sheets of every world: three of its levels (the first, the fifth and the last), each at
# the start of its run, halfway (frame 420) and at its finish gate, played by the precise bot with
# --seed 1 at 540x960. Writes docs/worlds/<key>.png and the row of worlds docs/worlds/worlds.png.
#
#   make build && tools/worlds/contact_sheets.sh [build/ci/app/rollchain]
#
# HALFWAY=DIR takes the halfway pictures from DIR/NNN.png where they were made already with the
# same arguments (the variety figure's screenshots are those). JOBS=N plays N worlds at once.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
bin=${1:-$repo/build/ci/app/rollchain}
out=$repo/docs/worlds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

shot() {  # level frames file
  "$bin" --frames "$2" --seed 1 --autoplay --start-level "$1" --size 540x960 \
    --data-dir "$(mktemp -d -p "$work")" --screenshot "$3" > /dev/null 2>&1
}

# The frame the ball reaches the gate: a headless run to the next level says how long it took.
gate_frame() {  # level
  stats=$work/stats-$1.json
  "$bin" --headless --frames 20000 --until-level $(($1 + 1)) --seed 1 --autoplay --start-level "$1" \
    --data-dir "$(mktemp -d -p "$work")" --stats "$stats" > /dev/null 2>&1
  python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print(s['bootMs']['frames'] + s['frames'] - 20)" "$stats"
}

worlds=$(python3 -c "
import json
for w in json.load(open('$repo/assets/Assets/MyGame/Worlds/Worlds.json'))['worlds']:
    print(w['key'], w['firstLevel'], w['firstLevel'] + 4, w['lastLevel'])")
sheet() {  # key first mid last
  key=$1 first=$2 mid=$3 last=$4
  files=""
  for level in $first $mid $last; do
    shot "$level" 90 "$work/$key-$level-a.png"
    if [ -n "${HALFWAY:-}" ] && [ -f "$HALFWAY/$(printf %03d "$level").png" ]; then
      cp "$HALFWAY/$(printf %03d "$level").png" "$work/$key-$level-b.png"
    else
      shot "$level" 420 "$work/$key-$level-b.png"
    fi
    shot "$level" "$(gate_frame "$level")" "$work/$key-$level-c.png"
    files="$files $work/$key-$level-a.png $work/$key-$level-b.png $work/$key-$level-c.png"
  done
  python3 "$here/contact_sheet.py" "$out/$key.png" 3 3 $files
  cp "$work/$key-$mid-b.png" "$work/row-$first.png"
  echo "$key: $out/$key.png"
}
echo "$worlds" | {
  n=0
  while read -r key first mid last; do
    sheet "$key" "$first" "$mid" "$last" &
    n=$((n + 1))
    [ $((n % ${JOBS:-2})) -eq 0 ] && wait
  done
  wait
}
python3 "$here/contact_sheet.py" "$out/worlds.png" 8 4 $(ls "$work"/row-*.png | sort -t- -k2 -n)
echo "row: $out/worlds.png"
