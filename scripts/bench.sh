#!/usr/bin/env bash
# Installs what is missing, builds the release preset (which builds bench/),
# and prints every performance figure as "name: value" on standard output, each
# a median over repeated runs, then a short table for people. A ratio is the
# median of ratios taken pair by pair, its two sides timed one right after the
# other (bench/Alternation.h); its interquartile range follows it as
# "name_iqr: value" and stands beside it in the table. Figures only:
# nothing here passes or fails. Build output and Google Benchmark's own report
# go to standard error and build/release/bench/bench.log.
set -euo pipefail
cd "$(dirname "$0")/.."
KRAVIX_WITH_EXTRAS=1 bash scripts/install-deps.sh >&2
cmake --preset release >&2
cmake --build --preset release --parallel "$(nproc)" >&2

build="$PWD/build/release"
bench="$build/bench"
log="$bench/bench.log"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy QT_LOGGING_RULES='qt.qpa.*=false'
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
memory_runs=3 # the memory figure is the median of this many processes

figures="$(mktemp)"
trap 'rm -f "$figures"' EXIT
# The drivers read the sample faces and sounds from the run folder.
cd "$build/run"
: >"$log"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
{
    # Start-up first, on the machine as the build left it. Measured after the frame figures
    # (which allocate and free a 48 MB picture hundreds of times), the program's start-up came
    # out 10 to 17 ms slower in two runs out of three on the development machine, the
    # yardstick's not.
    "$bench/kravix-bench-startup" "$bench/kravix-bench-startup-app" \
        "$bench/kravix-bench-startup-plain" "$bench/kravix-bench-startup-minimal" \
        "$bench/kravix-bench-startup-picture" 2>>"$log"
    "$bench/kravix-bench-frame" "$bench/pictures/photo_1mp.jpg" "$bench/pictures/photo_12mp.jpg" \
        2>>"$log"
    "$bench/kravix-bench-throws" 2>>"$log"
    "$bench/kravix-bench-photo" "$bench/photo-faces" 2>>"$log"
    "$bench/kravix-bench-idle" 2>>"$log"
    "$bench/kravix-bench-import" "$bench/pictures/photo_12mp.jpg" 2>>"$log"
    for _ in $(seq "$memory_runs"); do
        "$bench/kravix-bench-memory" 2>>"$log"
    done | sort -t' ' -k2 -n | sed -n "$(((memory_runs + 1) / 2))p"
} | tee "$figures"

# Not a figure: the program itself once it has settled, with the work it leaves until after
# its first painting done (the window icon, the sound module and device), for comparison
# with rss_ratio, which stops at the first painting.
"$build/app/kravix-dice" 2>>"$log" &
program=$!
sleep 3
settled="$(sed -n 's/^VmHWM:[[:space:]]*//p' "/proc/$program/status")"
kill "$program"
wait "$program" 2>/dev/null || true
echo "peak resident memory of the program settled after 3 s: $settled" >>"$log"

echo
echo "Medians on $(nproc) cores ($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)),"
echo "load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
awk -F': ' '
BEGIN {
    split("frame_ms_sample 1.0 frame_vs_decoder_1mp 1.15 frame_vs_decoder_12mp 1.15 " \
          "frame_ms_12mp_repeat 2.5 frame_ms_1mp_repeat 0.5 startup_vs_plain_window 0.85 " \
          "throw_ratio_six_photo 1.05 overview_reload_ms_photo 60 " \
          "rss_vs_plain_window 0.95 idle_wakeups_per_s 1 " \
          "frame_vs_fullsize_12mp 0.35 throw_ratio_single 1.03 throw_ratio_six 1.03 " \
          "rss_ratio 1.3 rss_growth_kib_1000_throws 512 sound_import_vs_decode 1.5 face_import_vs_reader 1.5", t, " ")
    for (i = 1; i in t; i += 2) target[t[i]] = t[i + 1]
}
# A spread line belongs to the figure it follows.
/_iqr: / { name = $1; sub(/_iqr$/, "", name); iqr[name] = $2; next }
{ order[++count] = $1; value[$1] = $2 }
END {
    printf "| %-26s | %9s | %9s | %8s | %-6s |\n", "figure", "median", "IQR", "target", "within"
    printf "|%s|%s|%s|%s|%s|\n", "----------------------------", "-----------", "-----------",
        "----------", "--------"
    for (i = 1; i <= count; ++i) {
        f = order[i]
        limit = (f in target) ? "<= " target[f] : "-"
        within = (f in target) ? ((value[f] + 0 <= target[f] + 0) ? "yes" : "NO") : ""
        printf "| %-26s | %9s | %9s | %8s | %-6s |\n", f, value[f], (f in iqr) ? iqr[f] : "-",
            limit, within
    }
}' "$figures"
echo
echo "Details (milliseconds, KiB) and Google Benchmark's report: $log"
grep -E '^(start-up|peak|frame frame_vs|throw_ratio|BFG|each frame|resident|10 s stereo|12-megapixel)' "$log" | sed 's/^/  /'
