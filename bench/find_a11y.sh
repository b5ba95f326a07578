#!/bin/bash
# Find next and Replace all in shown windows with the accessibility bridge off,
# then on with a screen reader's client having read the windows, and the
# ratios. Runs by hand (not in CI): needs xvfb, openbox, dbus-x11, at-spi2-core,
# python3-gi and gir1.2-atspi-2.0, and a build with -DVORN_BENCH=ON.
#
#   bench/find_a11y.sh [BUILD_DIR] [DISPLAY_NUMBER]
#
# Starts its own Xvfb, window manager, session bus and accessibility bus, and
# stops them at the end.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
display=:${2:-99}
tool=$build/find_a11y_bench
[ -x "$tool" ] || { echo "no $tool: build with -DVORN_BENCH=ON" >&2; exit 2; }

source "$here/a11y_desktop.sh"
start_a11y_display "$display"
eval "$(dbus-launch --sh-syntax)"
a11y_pids+=("$DBUS_SESSION_BUS_PID")
start_a11y_desktop

# run [ENV...] TOOL ARGS...: prints the seconds, or "timeout"
run() {
    local out
    out=$(env "$@" 2>/dev/null | grep -E '^(seconds|timed out)')
    case $out in
    seconds:*) echo "${out#seconds: }" ;;
    *) echo "timeout" ;;
    esac
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "timeout" || b == "timeout" || b == 0) print "-"; else printf "%.1f", a / b }'; }

printf '%-28s %10s %10s %7s\n' case "off (s)" "on (s)" ratio
declare -A on
for c in "find 2 1" "replace 2 1" "replace 2 200"; do
    set -- $c
    off=$(run -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON "$tool" "$1" "$2" "$3")
    with=$(run QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tool" "$1" "$2" "$3" \
        --walk "$here/a11y_walk.py" --timeout "${TIMEOUT:-120}")
    on[$1$3]=$with
    printf '%-28s %10s %10s %7s\n' "$1 ${2} MB, $3 hit(s)" "$off" "$with" "$(ratio "$with" "$off")"
done
echo "Replace all with the bridge on, 200 hits over 1 hit: $(ratio "${on[replace200]}" "${on[replace1]}")"
