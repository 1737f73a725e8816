#!/usr/bin/env bash
# Synthesises the game's nine sound effects with sox and encodes them with lame into
# assets/Assets/MyGame/Sound/<name>.mp3. Deterministic apart from sox's noise generators;
# rerun it after changing a recipe and commit the .mp3 files.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=assets/Assets/MyGame/Sound
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
R="-r 44100 -c 1 -b 16"

note() {  # note FILE SECONDS WAVE FREQ [extra effects...]
  local file=$1 len=$2 wave=$3 freq=$4; shift 4
  sox -n $R "$WORK/$file" synth "$len" "$wave" "$freq" "$@"
}

encode() {  # encode NAME: normalise, then mp3
  sox "$WORK/$1.wav" "$WORK/$1.norm.wav" gain -n -3
  lame --quiet -b 96 "$WORK/$1.norm.wav" "$OUT/$1.mp3"
}

# Impact on the ground: a low thump with a short burst of soft noise.
note thump.wav 0.25 sine 70 fade q 0 0.25 0.22 pitch -200
sox -n $R "$WORK/dust.wav" synth 0.12 brownnoise lowpass 900 fade q 0 0.12 0.1
sox -m -v 0.6 "$WORK/thump.wav" -v 0.4 "$WORK/dust.wav" "$WORK/strikeFloor.wav"
encode strikeFloor

# Rolling on the ground: a rumble that wobbles like a ball turning over.
sox -n $R "$WORK/RollingFloor.wav" synth 1.2 brownnoise lowpass 380 tremolo 9 55 fade q 0.05 1.2 0.1
encode RollingFloor

# Impact on a pipe: inharmonic metal partials ringing out.
note p1.wav 0.7 sine 523 fade q 0 0.7 0.65
note p2.wav 0.7 sine 1390 fade q 0 0.5 0.45
note p3.wav 0.7 sine 2780 fade q 0 0.3 0.28
sox -m -v 0.5 "$WORK/p1.wav" -v 0.3 "$WORK/p2.wav" -v 0.18 "$WORK/p3.wav" "$WORK/strikePipe.wav" gain -8 reverb 20
encode strikePipe

# Rolling in a pipe: a hollow, resonant hiss.
sox -n $R "$WORK/frictPipe.wav" synth 1.2 pinknoise bandpass 1200 300h tremolo 12 40 gain -8 reverb 40 fade q 0.05 1.2 0.1
encode frictPipe

# Coin: two bright quick tones, up a fourth.
note c1.wav 0.08 square 988 fade q 0 0.08 0.02
note c2.wav 0.30 square 1319 fade q 0 0.30 0.26
sox "$WORK/c1.wav" "$WORK/c2.wav" "$WORK/coinraw.wav"
sox "$WORK/coinraw.wav" "$WORK/collactCoin.wav" gain -3 lowpass 5000 gain -8 reverb 15
encode collactCoin

# Save point: a rising shimmer of sine arpeggios.
for i in 0 1 2 3 4 5; do
  freqs=(523 659 784 1047 1319 1568)
  note "s$i.wav" 0.11 sine "${freqs[$i]}" fade q 0.005 0.11 0.05
done
sox "$WORK"/s{0,1,2,3,4,5}.wav "$WORK/spawnraw.wav"
sox "$WORK/spawnraw.wav" "$WORK/spawnPoint.wav" chorus 0.6 0.9 50 0.4 0.25 2 -t gain -8 reverb 60 pad 0 0.3
encode spawnPoint

# Key: a glassy ding with a high sparkle.
note k1.wav 0.5 sine 1760 fade q 0 0.5 0.45
note k2.wav 0.5 sine 2637 fade q 0.04 0.4 0.35
sox -m -v 0.6 "$WORK/k1.wav" -v 0.3 "$WORK/k2.wav" "$WORK/touchKey.wav" gain -8 reverb 30
encode touchKey

# Win: a short fanfare, C E G and a held high C over a fifth.
note w1.wav 0.14 triangle 523 fade q 0.005 0.14 0.03
note w2.wav 0.14 triangle 659 fade q 0.005 0.14 0.03
note w3.wav 0.14 triangle 784 fade q 0.005 0.14 0.03
note w4.wav 0.9 triangle 1047 fade q 0.005 0.9 0.6
note w5.wav 0.9 triangle 784 fade q 0.005 0.9 0.6
sox -m -v 0.6 "$WORK/w4.wav" -v 0.35 "$WORK/w5.wav" "$WORK/wchord.wav"
sox "$WORK"/w{1,2,3}.wav "$WORK/wchord.wav" "$WORK/win.wav" gain -8 reverb 35
encode win

# Box opening: a wooden creak sweeping up, then a chime.
sox -n $R "$WORK/creak.wav" synth 0.35 sawtooth 110-260 lowpass 1200 tremolo 30 70 fade q 0.02 0.35 0.1
note b1.wav 0.6 sine 1568 fade q 0 0.6 0.55
note b2.wav 0.6 sine 2093 fade q 0.03 0.6 0.5
sox -m -v 0.6 "$WORK/b1.wav" -v 0.35 "$WORK/b2.wav" "$WORK/chime.wav"
sox "$WORK/creak.wav" "$WORK/chime.wav" "$WORK/boxopen.wav" gain -8 reverb 25
encode boxopen

ls -l "$OUT"
