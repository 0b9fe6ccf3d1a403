#!/usr/bin/env bash
# Start-up of the whole program against two floors, as whole processes on
# this machine: startup_minimal (one empty window), startup_persian (a window
# of the program's size with one Persian label: the font set-up and the
# first shaped text that every program showing Persian pays for) and
# startup_probe (the program's window up to the first paint of its main
# page) run in turns, RUNS times each, under one Xvfb server, then the same
# on Qt's offscreen platform. Prints the medians of wall time, CPU time (user
# + system) and peak memory (maximum resident set), and the ratios of the
# program to each floor. Builds nothing.
#
# usage: run_startup.sh [<startup_minimal> <startup_persian> <startup_probe>] [runs]
#        run_startup.sh --installed [<program>] [runs]
#   Without paths it takes the three programs beside itself (the build's bin
#   directory, where the build lays this script). runs: default 21.
#   --installed: in place of startup_probe an installed copy of the program
#   (default /usr/bin/darvista, the Debian package's command), started as a
#   user starts it, with --quit-after-first-paint so that it ends once its
#   window has been painted.
#   OFFSCREEN_RUNS: runs of each on the offscreen platform (default: runs).
# Needs Xvfb (Debian: xvfb), xdotool, setxkbmap (x11-xkb-utils), dbus-daemon
# (dbus-daemon) and startup_run beside this script, which runs each program and reports its
# wall time, CPU time and peak memory.
set -u

here=$(cd "$(dirname "$0")" && pwd)
probe_args=()
if [ "${1:-}" = --installed ]; then
    shift
    minimal=$here/startup_minimal
    persian=$here/startup_persian
    probe=/usr/bin/darvista
    case ${1:-} in '' | *[!0-9]*) [ $# -ge 1 ] && probe=$1 && shift ;; esac
    probe_args=(--quit-after-first-paint)
elif [ $# -ge 3 ]; then
    minimal=$1
    persian=$2
    probe=$3
    shift 3
else
    minimal=$here/startup_minimal
    persian=$here/startup_persian
    probe=$here/startup_probe
fi
runs=${1:-21}
offscreen_runs=${OFFSCREEN_RUNS:-$runs}
# Targets: against the empty window, wall time under X (offscreen there is no
# window system to pay for, and the ratio is shown without a target);
# against the Persian window, wall time, CPU time and peak memory.
target_empty=1.5
target_persian=1.15

fail() {
    echo "run_startup: $*" >&2
    exit 1
}

[ -x "$minimal" ] || fail "no program $minimal (build the target startup_minimal)"
[ -x "$persian" ] || fail "no program $persian (build the target startup_persian)"
[ -x "$probe" ] || fail "no program $probe (build the target startup_probe, or install the package)"
case $runs in '' | *[!0-9]* | 0) fail "runs must be a positive number, not '$runs'" ;; esac
command -v Xvfb >/dev/null || fail "Xvfb is not installed (Debian: xvfb)"
command -v xdotool >/dev/null || fail "xdotool is not installed (Debian: xdotool)"
command -v dbus-daemon >/dev/null || fail "dbus-daemon is not installed (Debian: dbus-daemon)"
command -v setxkbmap >/dev/null || fail "setxkbmap is not installed (Debian: x11-xkb-utils)"
runner=$here/startup_run
[ -x "$runner" ] || fail "no program $runner (build the target startup_run)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/run_startup.XXXXXX") || fail "no scratch directory"
# A session's runtime folder is kept in memory (/run/user/<uid>): so is the
# runs' one, where the system has a memory file system.
runtime=
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    runtime=$(mktemp -d /dev/shm/run_startup.XXXXXX) || runtime=
fi
xvfb_pid=
bus_pid=
cleanup() {
    local pid
    for pid in "$xvfb_pid" "$bus_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
        fi
    done
    rm -rf "$scratch"
    [ -z "$runtime" ] || rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Every program sees the same empty configuration, data, runtime and
# temporary folders: nothing of the user's settings plays a part or is
# touched, and a copy of the program the user has open does not hold the
# single-instance lock (which would end every timed run of an installed copy).
[ -n "$runtime" ] || runtime=$scratch/runtime
mkdir -p "$scratch/config" "$scratch/data" "$runtime" "$scratch/tmp" &&
    chmod 700 "$runtime"
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
export XDG_RUNTIME_DIR=$runtime TMPDIR=$scratch/tmp
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# A desktop session has a session bus, and so do the runs: a bus of their
# own. Without one, Qt's first use of D-Bus has libdbus fork the process to
# start dbus-launch, in a thread of its own at no fixed moment; the pages
# that the process wrote before that moment are copied again when next
# written, so the same program costs more or less by the timing of a fork
# that no desktop makes.
: >"$scratch/bus"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$scratch/bus" \
    2>"$scratch/bus.log" &
bus_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/bus" ] && break
    kill -0 "$bus_pid" 2>/dev/null || fail "dbus-daemon exited at start: $(cat "$scratch/bus.log")"
    sleep 0.05
done
[ -s "$scratch/bus" ] || fail "dbus-daemon reported no address within 5 s"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus")
export DBUS_SESSION_BUS_ADDRESS

# Xvfb picks a free display and writes its number once it accepts clients.
# -noreset: by default Xvfb resets itself each time its last client leaves,
# which here is after every run: the pointer would go back to the middle of
# the screen, the keymap back to US English alone, and every program would
# start while the server is still rebuilding itself. A desktop's server
# keeps running, with the window manager and panels connected to it.
: >"$scratch/display"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$scratch/display" \
    2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    grep -q '^[0-9]\+$' "$scratch/display" && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited at start: $(cat "$scratch/xvfb.log")"
    sleep 0.05
done
grep -q '^[0-9]\+$' "$scratch/display" || fail "Xvfb reported no display within 5 s"
display=:$(head -n 1 "$scratch/display")

# Xvfb starts with the pointer in the middle of the screen, where the program
# centres its window and the floors do not put theirs: only the program would
# open under the pointer and pay for the pointer entering it (its buttons'
# hand cursor and lit picture). A program opened from a menu or a launcher
# does not open under the pointer either; it rests in a corner, away from
# every window.
DISPLAY=$display xdotool mousemove 1279 1023 ||
    fail "could not move the pointer out of the way (xdotool)"
# The keyboard has US English and Persian, as a Persian reader's has: the
# program's switch to Persian at start and back at close really happens.
DISPLAY=$display setxkbmap -layout us,ir ||
    fail "could not set the keyboard layouts (setxkbmap)"
# Both must still hold once those tools have left the server.
DISPLAY=$display xdotool getmouselocation | grep -q '^x:1279 y:1023 ' ||
    fail "the pointer did not stay in the corner"
DISPLAY=$display setxkbmap -query | grep -q '^layout: *us,ir$' ||
    fail "the keyboard layouts did not stay us,ir"

# time_run <program> [arguments]: runs it once through startup_run; prints
# the wall time in microseconds, the CPU time in microseconds and the peak
# memory in KiB.
time_run() {
    "$runner" "$@" 2>>"$scratch/err.log" </dev/null | tail -n 1 | grep -E '^[0-9]+ [0-9]+ [0-9]+$' ||
        fail "$1 failed: $(tail -n 5 "$scratch/err.log")"
}

median() { # of the numbers on stdin
    sort -n | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print 0; exit }
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# column <file> <n>: the median of column n of a file of time_run lines.
column() { awk -v n="$2" '{ print $n }' "$1" | median; }

# alternate <label> <count> [<empty-window target>]: one untimed run of each,
# then count turns of minimal, persian, probe; prints the medians and the
# ratios.
alternate() {
    local label=$1 count=$2 empty_target=${3:-} i p
    for p in minimal persian probe; do : >"$scratch/$p"; done
    time_run "$minimal" >/dev/null && time_run "$persian" >/dev/null &&
        time_run "$probe" "${probe_args[@]}" >/dev/null
    for ((i = 0; i < count; i++)); do
        time_run "$minimal" >>"$scratch/minimal" || exit 1
        time_run "$persian" >>"$scratch/persian" || exit 1
        time_run "$probe" "${probe_args[@]}" >>"$scratch/probe" || exit 1
    done
    printf '%s, %d runs each, alternating (medians):\n' "$label" "$count"
    printf '  %-16s %10s %10s %12s\n' "" "wall ms" "CPU ms" "peak MiB"
    for p in minimal persian probe; do
        awk -v name="startup_$p" -v w="$(column "$scratch/$p" 1)" \
            -v c="$(column "$scratch/$p" 2)" -v m="$(column "$scratch/$p" 3)" \
            'BEGIN { printf "  %-16s %10.1f %10.1f %12.1f\n", name, w / 1000, c / 1000, m / 1024 }'
    done
    awk -v w0="$(column "$scratch/minimal" 1)" \
        -v w1="$(column "$scratch/persian" 1)" -v c1="$(column "$scratch/persian" 2)" \
        -v m1="$(column "$scratch/persian" 3)" -v w="$(column "$scratch/probe" 1)" \
        -v c="$(column "$scratch/probe" 2)" -v m="$(column "$scratch/probe" 3)" \
        -v te="$empty_target" -v tp="$target_persian" \
        'function verdict(r, t) { return r <= t ? "met" : "MISSED" }
        BEGIN {
            if (te == "") printf "  probe / empty window, wall: %.2f\n", w / w0
            else printf "  probe / empty window, wall: %.2f; target <= %.2f: %s\n", w / w0, te, verdict(w / w0, te)
            printf "  probe / Persian window, wall: %.2f; target <= %.2f: %s\n", w / w1, tp, verdict(w / w1, tp)
            printf "  probe / Persian window, CPU:  %.2f; target <= %.2f: %s\n", c / c1, tp, verdict(c / c1, tp)
            printf "  probe / Persian window, peak memory: %.2f; target <= %.2f: %s\n", m / m1, tp, verdict(m / m1, tp)
        }'
}

echo "load average at start: $(cut -d ' ' -f 1-3 /proc/loadavg 2>/dev/null)"
echo "minimal: $minimal"
echo "persian: $persian"
echo "probe:   $probe ${probe_args[*]}"
echo

DISPLAY=$display QT_QPA_PLATFORM=xcb alternate "Xvfb $display (xcb)" "$runs" "$target_empty"
echo
QT_QPA_PLATFORM=offscreen alternate "offscreen platform" "$offscreen_runs"

echo
echo "load average at end: $(cut -d ' ' -f 1-3 /proc/loadavg 2>/dev/null)"
