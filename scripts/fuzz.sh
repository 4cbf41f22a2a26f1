#!/usr/bin/env bash
# Builds the libFuzzer targets (faces, sounds, pack files) with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on, our libraries instrumented for coverage),
# makes their seed corpora with kravix-artgen, replays the saved regression
# inputs, then runs each target for the given number of seconds (default 60).
#
#   bash scripts/fuzz.sh [seconds]
#
# The corpora grow in build/fuzz/corpus/<target> and are kept between runs, so
# a longer run (bash scripts/fuzz.sh 3600) goes on from where the last stopped.
# A finding stops the script with its input in build/fuzz/findings/; fix it,
# then keep the input in fuzz/regressions/<face|sound|pack>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build/fuzz # the fuzz preset's folder
KRAVIX_WITH_EXTRAS=1 bash scripts/install-deps.sh

# The fuzz preset: clang, the sanitizers, and coverage instrumentation of our libraries.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export SDL_AUDIODRIVER=dummy
# Leaks are looked for after every input; a memory blow-up is a single
# allocation past 512 MB or a process past 2 GB.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Seed corpora: every picture variant the generator makes (baseline,
# progressive, arithmetic-coded, grayscale, CMYK, YCCK, 12-bit, a 65,500-pixel
# header), the sample faces, and the sample sounds.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/face" "$seeds/sound"
artgen="$build/tools/kravix-artgen"
for kind in baseline progressive arithmetic grayscale cmyk ycck precision12 huge; do
  "$artgen" variant "$kind" "$seeds/face/variant-$kind.jpg"
done
"$artgen" faces "$seeds/face" 2>/dev/null
"$artgen" sounds "$seeds/sound" 2>/dev/null

# Pack seeds: small packs saved by the program itself, one face and one sound,
# and one face alone.
mkdir -p "$seeds/pack"
for seed in face-and-sound face; do
  folder="$build/seed-$seed"
  rm -rf "$folder"
  mkdir -p "$folder/dice" "$folder/wav"
  cp "$seeds/face/red_side_1.jpg" "$folder/dice/"
  [ "$seed" = face ] || cp "$seeds/sound/punch.wav" "$folder/wav/"
  (cd "$folder" && ASAN_OPTIONS=detect_leaks=0 "../app/kravix-dice" --save-pack "../seeds/pack/$seed.kravixdice" \
    --author fuzz --licence CC0-1.0 >/dev/null)
done

# Input size limits: the seeds' sizes and a little room to grow.
declare -A max_len=([face]=8192 [sound]=65536 [pack]=32768)

mkdir -p "$build/findings"
summary=()
for target in face sound pack; do
  binary="$build/fuzz/fuzz_$target"
  echo "== fuzz_$target: replaying fuzz/regressions/$target"
  # Named one by one, the inputs are only run: given the folder, libFuzzer
  # would take it for a corpus and write new inputs into it.
  replay="$build/replay_$target.log"
  if ! "$binary" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    "fuzz/regressions/$target"/* >"$replay" 2>&1; then
    cat "$replay"
    echo "a regression input of fuzz_$target fails again" >&2
    exit 1
  fi
  grep '^Executed' "$replay"
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== fuzz_$target: $seconds s"
  log="$build/fuzz_$target.log"
  status=0
  "$binary" "$corpus" "$seeds/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -max_len="${max_len[$target]}" -dict="fuzz/$target.dict" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  units=$(sed -n 's/^stat::new_units_added: *//p' "$log")
  summary+=("fuzz_$target: ${runs:-?} executions (${rate:-?}/s), ${units:-?} new corpus units, exit $status")
  if [ "$status" -ne 0 ]; then
    grep -E "ERROR|SUMMARY|Test unit written" "$log" || tail -n 30 "$log"
    printf '%s\n' "${summary[@]}"
    echo "fuzz_$target found a problem; its input is in $build/findings/ (full log: $log)" >&2
    exit 1
  fi
done
printf '%s\n' "${summary[@]}"
