#!/bin/bash
# The HP48 preview of a long document of graphic cells opened with the
# accessibility bridge off, then on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on a
# private accessibility bus): wall and processor seconds and the events the
# program raised. Runs by hand (not in CI): needs xvfb, openbox, dbus and
# at-spi2-core, and a build with -DVORN_BENCH=ON.
#
#   bench/preview_a11y.sh [BUILD_DIR] [MB] [RUNS]
#
# Starts its own Xvfb, window manager, session bus and accessibility bus, and
# stops them at the end.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
mb=${2:-1}
runs=${3:-3}
tool=$build/preview_a11y_bench
[ -x "$tool" ] || { echo "no $tool: build with -DVORN_BENCH=ON" >&2; exit 2; }

if [ -z "${PREVIEW_A11Y_SESSION:-}" ]; then
    PREVIEW_A11Y_SESSION=1 exec dbus-run-session -- "$0" "$build" "$mb" "$runs"
fi

source "$here/a11y_desktop.sh"
start_a11y_desktop

printf '%-4s %-3s %9s %9s %8s %8s\n' run a11y "wall (s)" "cpu (s)" events values
for r in $(seq "$runs"); do
    for mode in off on; do
        if [ $mode = on ]; then
            out=$(env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tool" "$mb" 2>/dev/null)
        else
            out=$(env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON "$tool" "$mb" 2>/dev/null)
        fi
        set -- $out
        printf '%-4s %-3s %9s %9s %8s %8s\n' "$r" "$mode" "${2:--}" "${4:--}" "${6:--}" "${8:--}"
    done
done
