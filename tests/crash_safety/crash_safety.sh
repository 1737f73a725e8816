#!/usr/bin/env bash
# Kills the headless game with SIGKILL at random moments, most of them just after a level pass
# (when the record is being saved), and checks after each kill that the record reads back and
# that its level is not behind the last level the log showed as saved. Each run goes on from the
# record the last one left. Prints the figures; exits 1 on any unreadable record or lost progress.
#
#   tests/crash_safety/crash_safety.sh GAME_BINARY RECORD_CHECK [KILLS] [SECONDS]
set -uo pipefail

game=${1:?game binary}
check=${2:?record check binary}
want=${3:-120}
budget=${4:-60}

dir=$(mktemp -d "${TMPDIR:-/tmp}/rollchain-crash-XXXXXX")
trap 'rm -rf "$dir"' EXIT
record="$dir/MMData/data/PlayerData.json"
export SDL_AUDIODRIVER=dummy

kills=0 inside=0 unreadable=0 lost=0 top=1
RANDOM=$$
start=$SECONDS

# The highest level the log shows on disk: a level being played ("level:N", saved before it
# began) or the level-passed screen's level ("当前关卡N", saved before the screen opened).
announced() {
  grep -aoE '^(level:|当前关卡)[0-9]+$' "$1" 2>/dev/null | grep -oE '[0-9]+$' | sort -n | tail -1
}

passes_in() {
  local n
  n=$(grep -ac '^level:' "$1" 2>/dev/null)
  echo "${n:-0}"
}

# About `budget` seconds; a slow machine goes on past it (up to three times as long) to make at
# least 100 kills.
while (( kills < want && (SECONDS - start < budget || kills < 100) && SECONDS - start < 3 * budget )); do
  log="$dir/log.$kills"
  before=$("$check" "$record" 2>/dev/null) || before=1
  "$game" --headless --autoplay --data-dir "$dir" --log "$log" >/dev/null 2>&1 &
  pid=$!
  if (( RANDOM % 4 == 0 )); then
    # Anywhere in the first half second or so: the boot, play, a screen.
    sleep "0.$(printf '%03d' $(( RANDOM % 600 )))"
  else
    # Into the save that follows a level pass.
    passes=$(( 1 + RANDOM % 2 ))
    for (( i = 0; i < 400; ++i )); do
      (( $(passes_in "$log") >= passes )) && break
      sleep 0.002
    done
    sleep "0.00$(( RANDOM % 6 ))"
  fi
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  kills=$(( kills + 1 ))
  # A temporary file left behind means the kill landed between its creation and the rename.
  if compgen -G "$dir/MMData/data/.PlayerData.json.$pid.*.tmp" >/dev/null; then inside=$(( inside + 1 )); fi

  saved=$(announced "$log")
  saved=${saved:-0}
  (( before > saved )) && saved=$before
  if ! now=$("$check" "$record"); then
    if [[ $now != absent ]]; then
      unreadable=$(( unreadable + 1 ))
      keep="${TMPDIR:-/tmp}/rollchain-crash-unreadable.$$.$kills"
      echo "kill $kills: record unreadable: $now (kept as $keep)" >&2
      cp "$record" "$keep" 2>/dev/null
      rm -f "$record"
    fi
    now=1
  fi
  if grep -aq 'could not be read' "$log" 2>/dev/null; then
    unreadable=$(( unreadable + 1 ))
    echo "kill $kills: the game could not read the record at its start" >&2
  fi
  if (( now < saved )); then
    lost=$(( lost + 1 ))
    echo "kill $kills: the record holds level $now, the log showed level $saved saved" >&2
  fi
  (( now > top )) && top=$now
done

stale=$(compgen -G "$dir/MMData/data/.PlayerData.json.*.tmp" | wc -l)
echo "crash safety: $kills kills in $(( SECONDS - start )) s, $inside inside a save, $unreadable records unreadable," \
     "$lost with progress lost; level $top reached; $stale temporary files left (the next start removes them)"
(( kills >= 100 && unreadable == 0 && lost == 0 ))
