# Shared by the level sweeps (bot_sweep.sh, autopilot_sweep.sh): sourced after their own option
# parsing, which sets jobs, bin, minutes, out, assets and bot.

# Bounds the parallel runs, takes the levels to play (default 1 to 84; 84 is the first level
# again, as the chain wraps), checks the binary, makes the output folder and the frame budget.
#   sweep_prepare NAME [LEVEL...]
sweep_prepare() {
  local name=$1
  shift
  if ((jobs > 8)); then jobs=8; fi
  if ((jobs < 1)); then jobs=1; fi
  levels=("$@")
  ((${#levels[@]})) || levels=($(seq 1 84))
  [[ -x $bin ]] || { echo "no game binary at $bin (build first)" >&2; exit 1; }
  out=${out:-$(mktemp -d "/tmp/$name.XXXXXX")}
  mkdir -p "$out"
  frames=$((minutes * 60 * 60))
}

# One headless run of level N from a fresh record with seed S, until it reaches level N + 1 or the
# frame budget ends; its data folder, log, stats and exit code in $out/level_N_seed_S.
sweep_run_one() {
  local n=${1%:*} seed=${1#*:}
  local dir="$out/level_${n}_seed_${seed}"
  rm -rf "$dir" && mkdir -p "$dir/data"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --headless --autoplay --bot "$bot" --seed "$seed" \
    --assets "$assets" --start-level "$n" --until-level $((n + 1)) --frames "$frames" --data-dir "$dir/data" \
    --log "$dir/log.txt" --stats "$dir/stats.json" >"$dir/out.txt" 2>&1
  echo $? >"$dir/rc"
}

# Plays the "LEVEL:SEED" lines read from standard input, $jobs at a time.
sweep_play() {
  export -f sweep_run_one
  export out bin frames bot assets
  xargs -P "$jobs" -I{} bash -c 'sweep_run_one {}'
}
