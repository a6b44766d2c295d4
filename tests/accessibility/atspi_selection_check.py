#!/usr/bin/python3
"""The check of another application's selection, as a user meets it, in real programs.

A GTK text window (tests/support/text_window.py) holds "I has teh cat", all selected, and a text of
its own on the clipboard. `quelmark --check-selection` starts Quelmark in the background; its
compact window is read and pressed over AT-SPI alone against a stand-in language-model server:
Accept All, then Replace. The text window then holds the reviewed text and its clipboard what it
held before. A second `quelmark --check-selection` reaches the running app, and Cancel (while the
service is still answering) closes the compact window with nothing recorded.
Run it under `dbus-run-session -- xvfb-run -a` with tests/support/with-window-manager (see
CMakeLists.txt); exit status 0 when all holds.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

from atspi_result_screen import StandInResponses
from atspi_support import expect, find_app, nodes, press, showing, wait_for

SUPPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support")
MISTAKES = "I has teh cat"
CORRECTED = "I have the cat"
CHECK_ANSWER = json.dumps({"language": "en", "corrected": CORRECTED, "issues": [
    {"original": "has", "replacement": "have", "occurrence": 1, "type": "grammar",
     "explanation": "\u201cI\u201d takes \u201chave\u201d."},
    {"original": "teh", "replacement": "the", "occurrence": 1, "type": "spelling",
     "explanation": "A misspelling of \u201cthe\u201d."}]})


class TextWindow:
    """The second application: its JSON lines, and its commands."""

    def __init__(self, env):
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(SUPPORT, "text_window.py"), MISTAKES, "--clipboard", "kept before"],
            env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.lines = []
        self.next_line("ready")

    def next_line(self, key):
        while True:
            line = self.process.stdout.readline()
            assert line, f"the text window ended while waiting for {key!r}"
            fields = json.loads(line)
            self.lines.append(fields)
            if key in fields:
                return fields[key]

    def ask(self, command, key):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return self.next_line(key)

    def close(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            pass
        self.process.wait(10)


def compact_window(app):
    """The compact window's frame in the app's tree, once it is showing."""
    for node in nodes(app):
        if node.get_name() == "Check Selection" and showing(node) and node.get_role_name() in ("frame", "dialog"):
            return node
    return None


def main():
    app_path = sys.argv[1]
    with tempfile.TemporaryDirectory() as home, StandInResponses() as stand_in:
        env = dict(os.environ,
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", QUELMARK_LANG="en",
                   OPENAI_API_KEY="test-key", OPENAI_BASE_URL=stand_in.base_url)
        bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
        other = None
        app = None
        try:
            time.sleep(1.0)
            other = TextWindow(env)
            stand_in.answer = CHECK_ANSWER
            app = subprocess.Popen([app_path, "--check-selection"], env=env)
            root = wait_for("Quelmark on the accessibility bus", lambda: find_app("quelmark"), timeout=30)
            wait_for("the compact window", lambda: compact_window(root), timeout=30)
            expect(root, ["Accept All", "Reject", "Accept"], [], "the compact window reviews the selected text",
                   shown_only=True)
            assert any(MISTAKES in body for body in stand_in.requests()), "the selected text was not checked"
            press(root, "Accept All")
            expect(root, ["Replace", "Copy", "Open in Quelmark", CORRECTED], ["Accept All"],
                   "the reviewed text is offered for Replace", shown_only=True)
            press(root, "Replace")
            wait_for("the reviewed text in the text window", lambda: other.ask("text", "text") == CORRECTED)
            print("ok - Replace puts the reviewed text in place of the selection")
            wait_for("the clipboard as it was", lambda: other.ask("clipboard", "clipboard") == "kept before")
            print("ok - the clipboard holds what it held before")
            wait_for("the compact window to go", lambda: compact_window(root) is None)

            # The running app takes the next request; Cancel stops its check.
            other.ask("reset " + MISTAKES, "reset")
            stand_in.hold()
            asked = len(stand_in.requests())
            subprocess.run([app_path, "--check-selection"], env=env, check=True, timeout=30)
            wait_for("the compact window again", lambda: compact_window(root), timeout=30)
            wait_for("the second check's request", lambda: len(stand_in.requests()) > asked)
            expect(root, ["Cancel"], [], "the check's progress offers Cancel", shown_only=True)
            press(root, "Cancel")
            wait_for("the compact window to go", lambda: compact_window(root) is None)
            stand_in.release()
            assert other.ask("text", "text") == MISTAKES, "the cancelled check changed the text window"
            print("ok - Cancel closes the compact window and leaves the text as it was")
        finally:
            if other:
                other.close()
            if app:
                app.terminate()
                app.wait(10)
            bus.terminate()
            bus.wait(10)


if __name__ == "__main__":
    main()
