#!/usr/bin/env bash
# Runs the window program on a virtual display (Xvfb, Mesa's software OpenGL)
# for a while on a few scenes and prints what it cost: CPU seconds of the whole
# process (every thread), the share of one core, and resident / anonymous
# memory at the end. Steady-state CPU leaves the start-up second out.
#
#   bench/window/window_bench.sh [build/app/nadi] [seconds] [scene ...]
#
# With SDL_RENDER_DRIVER=opengl (or software) in the environment the window
# draws with that SDL renderer (Mesa's llvmpipe for OpenGL here) instead of
# the program's own choice; a run whose window stopped drawing after its
# first frames is marked FROZEN, for its figures measure nothing.
#
# Defaults: ./build/app/nadi, 10 s, Nadi_StartMenu and Nadi_Game1. Repeat a
# run when other programs share the machine: only this process is counted,
# but a busy machine still slows the display server down.
set -euo pipefail

nadi=${1:-./build/app/nadi}
seconds=${2:-10}
shift $(( $# > 2 ? 2 : $# )) || true
scenes=("$@")
[ ${#scenes[@]} -eq 0 ] && scenes=(Nadi_StartMenu Nadi_Game1)

if [ ! -x "$nadi" ]; then
    echo "window_bench: no program at $nadi (build first)" >&2
    exit 2
fi
command -v xvfb-run >/dev/null || { echo "window_bench: xvfb-run is missing (Debian package xvfb)" >&2; exit 2; }

nadi=$(readlink -f "$nadi")
ticks=$(getconf CLK_TCK)

measure() {  # scene
    local scene=$1 data
    data=$(mktemp -d)
    # The inner script runs on the virtual display; it prints one line of figures.
    xvfb-run -a -s "-screen 0 1280x720x24" env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
        ${SDL_RENDER_DRIVER:+SDL_RENDER_DRIVER=$SDL_RENDER_DRIVER} \
        bash -c '
        nadi=$1 scene=$2 seconds=$3 ticks=$4 data=$5
        "$nadi" --verbose --scene "$scene" --seed 1 --mute --data-dir "$data" >/dev/null 2>"$data/log" &
        pid=$!
        cpu() { awk "{ print \$14 + \$15 }" /proc/$pid/stat; }
        sleep 1
        early=$(cpu)
        sleep $(( seconds - 1 ))
        late=$(cpu)
        rss=$(awk "/^VmRSS/ { print \$2 }" /proc/$pid/status)
        anon=$(awk "/^RssAnon/ { print \$2 }" /proc/$pid/status)
        threads=$(awk "/^Threads/ { print \$2 }" /proc/$pid/status)
        kill -TERM $pid; wait $pid 2>/dev/null || true
        frames=$(grep -o "[0-9]* frames, [0-9]* a second, [0-9]* drawn" "$data/log" | tail -1 || true)
        drawn=${frames##*, }
        drawn=${drawn%% drawn}
        # A scene in play draws its clock every second: a handful of frames
        # drawn in all is a window that froze.
        case "$drawn" in ""|*[!0-9]*) ;; *) [ "$drawn" -le 3 ] && frames="$frames FROZEN" ;; esac
        echo "$late $early $rss $anon $threads ${frames:-?}"
        ' _ "$nadi" "$scene" "$seconds" "$ticks" "$data" | {
        read -r late early rss anon threads frames
        awk -v s="$scene" -v l="$late" -v e="$early" -v t="$ticks" -v n="$seconds" -v r="$rss" -v a="$anon" \
            -v th="$threads" -v f="$frames" 'BEGIN {
            printf "%-16s cpu %6.2f s in %d s (%5.1f %% of a core), steady %5.1f %%  rss %6.1f MB  anon %5.1f MB  threads %s  [%s]\n",
                s, l / t, n, 100 * l / t / n, 100 * (l - e) / t / (n - 1), r / 1024, a / 1024, th, f }'
    }
    rm -rf "$data"
}

for scene in "${scenes[@]}"; do measure "$scene"; done
