#!/usr/bin/python3
"""Reads a program's accessible tree once through AT-SPI, as a screen reader
does when it starts: a11y_walk.py PID [SECONDS]. With SECONDS it then stays
for that long listening to the caret, selection and text events and reading
the line at the caret, as a screen reader that follows the focus does. Needs python3-gi and
gir1.2-atspi-2.0, and the session's accessibility bus."""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)


def walk(node, depth=0):
    count = 1
    try:
        node.get_role_name()
        node.get_name()
        node.get_state_set()
        text = node.get_text_iface()
        if text is not None:
            text.get_character_count()
            text.get_caret_offset()
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                count += walk(child, depth + 1)
    except GLib.Error:
        pass
    return count


def find_app(pid, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                pass
        time.sleep(0.2)
    return None


def main():
    pid = int(sys.argv[1])
    listen = float(sys.argv[2]) if len(sys.argv) > 2 else 0
    app = find_app(pid, 20)
    if app is None:
        print("a11y_walk: no accessible application with pid", pid, file=sys.stderr)
        return 1
    print("a11y_walk: %d objects" % walk(app), flush=True)
    if listen > 0:
        events = [0]

        def on_event(event):
            # As a screen reader does: read what the caret moved to.
            events[0] += 1
            try:
                text = event.source.get_text_iface()
                if text is not None and event.type.startswith("object:text-caret"):
                    text.get_character_count()
                    text.get_string_at_offset(event.detail1, Atspi.TextGranularity.LINE)
                elif text is not None and event.type.startswith("object:text-selection"):
                    text.get_n_selections()
            except GLib.Error:
                pass

        listener = Atspi.EventListener.new(on_event)
        for kind in ("object:text-caret-moved", "object:text-selection-changed",
                     "object:text-changed", "object:state-changed:focused", "focus:"):
            listener.register(kind)
        loop = GLib.MainLoop()
        GLib.timeout_add(int(listen * 1000), loop.quit)
        loop.run()
        print("a11y_walk: %d events" % events[0], flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
