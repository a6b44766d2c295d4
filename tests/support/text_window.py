#!/usr/bin/python3
"""A second application for the tests: a GTK window with a text view, as a mail or chat window is.

    text_window.py TEXT [--clipboard TEXT] [--class NAME] [--terminal]

Shows TEXT all selected (so it is the primary selection) and, with --clipboard, puts that text on
the clipboard. --class sets the window class; --terminal makes Ctrl+Shift+V paste and Ctrl+V type
nothing, as in a terminal. Prints one JSON line on standard output when it is ready and whenever
its text changes; reads commands on standard input, one a line: "text" prints the text,
"clipboard" the clipboard's text (null when it holds none), "reset TEXT" shows TEXT all selected
again, "quit" ends it."""
import argparse
import json
import sys

import gi
gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import GLib  # noqa: E402


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("text")
    parser.add_argument("--clipboard")
    parser.add_argument("--class", dest="window_class", default="text-window")
    parser.add_argument("--terminal", action="store_true")
    return parser.parse_args()


ARGS = arguments()
# The window class (WM_CLASS) is the program's name, read when GTK starts: at its import.
GLib.set_prgname(ARGS.window_class)
from gi.repository import Gdk, Gtk  # noqa: E402


def say(**fields):
    print(json.dumps(fields), flush=True)


def main():
    args = ARGS
    window = Gtk.Window(title="Text window")
    window.set_default_size(400, 200)
    view = Gtk.TextView()
    view.set_wrap_mode(Gtk.WrapMode.WORD)
    window.add(view)
    buffer = view.get_buffer()
    buffer.set_text(args.text)
    clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)

    if args.terminal:
        def on_key(_widget, event):
            control = event.state & Gdk.ModifierType.CONTROL_MASK
            shift = event.state & Gdk.ModifierType.SHIFT_MASK
            if control and Gdk.keyval_to_lower(event.keyval) == Gdk.KEY_v:
                say(chord="ctrl+shift+v" if shift else "ctrl+v")
                if shift:
                    # As a terminal pastes: the clipboard's text in place of the selection.
                    text = clipboard.wait_for_text()
                    if text is not None:
                        buffer.delete_selection(True, True)
                        buffer.insert_at_cursor(text)
                return True
            return False
        view.connect("key-press-event", on_key)

    buffer.connect("changed", lambda b: say(text=b.get_text(b.get_start_iter(), b.get_end_iter(), True)))

    def on_command(channel, _condition):
        line = channel.readline()
        if not line:
            Gtk.main_quit()
            return False
        command = line.strip()
        if command == "text":
            say(text=buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True))
        elif command == "clipboard":
            say(clipboard=clipboard.wait_for_text())
        elif command.startswith("reset "):
            # The text again, all selected, as the user leaves it before asking for a check.
            buffer.set_text(command[len("reset "):])
            buffer.select_range(buffer.get_start_iter(), buffer.get_end_iter())
            say(reset=True)
        elif command == "quit":
            Gtk.main_quit()
            return False
        return True
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, on_command)

    def on_shown(*_):
        buffer.select_range(buffer.get_start_iter(), buffer.get_end_iter())
        view.grab_focus()
        if args.clipboard is not None:
            clipboard.set_text(args.clipboard, -1)
        say(ready=True)
        return False
    window.connect("map-event", lambda *_: GLib.idle_add(on_shown) and False)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
