#!/usr/bin/env bash
# CPU and memory of the headless game over 300 frames (10 s at the game's 30 frames per second):
# idle (off-screen frames are drawn only when read), and drawing every frame (--screenshot).
# Reports CPU time over wall time, the resident memory three quarters into the run (frames going
# on, before the final screenshot is taken) and the largest seen, and of it the private part
# (what the game allocated, without the shared libraries' code it has paged in).
set -euo pipefail
bin="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
ticks_per_second=$(getconf CLK_TCK)

measure() {
    local label="$1"
    shift
    local start end pid peak=0 ticks=0 rss anon t steady steadyAnon
    local -a samples=() anonSamples=()
    start=$(date +%s.%N)
    "$bin" --headless --frames 300 --data-dir "$data" "$@" >/dev/null 2>&1 &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
        anon=$(awk '/^RssAnon/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
        if [ -n "$rss" ] && [ -n "$anon" ]; then
            samples+=("$rss")
            anonSamples+=("$anon")
            if [ "$rss" -gt "$peak" ]; then peak=$rss; fi
        fi
        t=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || true)
        if [ -n "$t" ]; then ticks=$t; fi
        sleep 0.1
    done
    wait "$pid" || true
    end=$(date +%s.%N)
    steady=${samples[$(( ${#samples[@]} * 3 / 4 ))]:-0}
    steadyAnon=${anonSamples[$(( ${#anonSamples[@]} * 3 / 4 ))]:-0}
    awk -v l="$label" -v t="$ticks" -v hz="$ticks_per_second" -v s="$start" -v e="$end" -v m="$peak" -v r="$steady" -v a="$steadyAnon" \
        'BEGIN { printf "blokora --headless %s: %.3f s CPU over %.2f s wall = %.2f %% of one core; %.1f MB resident while running (%.1f MB private), %.1f MB at most\n", l, t / hz, e - s, 100 * (t / hz) / (e - s), r / 1024, a / 1024, m / 1024 }'
}

measure idle
measure "drawing every frame (--screenshot)" --screenshot "$data/last-frame.png"
