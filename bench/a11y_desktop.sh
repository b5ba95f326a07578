# Sourced by the accessibility benchmarks: a private X display (the number
# given, else a free one), openbox and the accessibility bus on the session
# bus the script runs in, with QT_QPA_PLATFORM=xcb; all stopped when the
# script exits, with any pid the script adds to a11y_pids.
a11y_pids=()
a11y_stop() { for p in "${a11y_pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap a11y_stop EXIT

# start_a11y_display [:NUMBER]: the X display alone, for a session bus that
# wants one; start_a11y_desktop [:NUMBER] starts it too where none runs yet.
start_a11y_display() {
    a11y_display_started=1
    if [ -n "${1:-}" ]; then
        Xvfb "$1" -screen 0 1280x800x24 >/dev/null 2>&1 &
        a11y_pids+=($!)
        export DISPLAY=$1
        sleep 1
    else
        local number
        number=$(mktemp)
        Xvfb -displayfd 3 -screen 0 1280x800x24 3>"$number" >/dev/null 2>&1 &
        a11y_pids+=($!)
        for _ in $(seq 50); do [ -s "$number" ] && break; sleep 0.1; done
        export DISPLAY=:$(cat "$number")
        rm -f "$number"
    fi
}

start_a11y_desktop() {
    [ -n "${a11y_display_started:-}" ] || start_a11y_display "${1:-}"
    openbox >/dev/null 2>&1 &
    a11y_pids+=($!)
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    a11y_pids+=($!)
    sleep 1
    export QT_QPA_PLATFORM=xcb
}
