#!/usr/bin/python3
"""The result screen and what it presents, used by a screen reader in a real Quelmark window.

Starts the app with one stored entry and a stand-in language-model server on this computer, then,
over AT-SPI alone: opens the entry from the recent rows, translates it with the language picker,
copies it from the share sheet and closes the sheet, reads and closes an analysis popup, cancels a
summary while it runs, and types feedback into the mail composer of settings and cancels it. Each
sheet or popup must be readable and pressable while the screen that presented it lies beneath it.
Run it under `dbus-run-session -- xvfb-run -a -s -noreset` (see CMakeLists.txt); exit status 0 when all holds.
"""
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

from atspi_support import Atspi, check_offline, expect, launch, nodes, press, showing, wait_for

ENTRY_TEXT = "The dog sat on the mat."
GREEK_TEXT = "Ο σκύλος κάθισε στο χαλί."
ANALYSIS_TEXT = "Short, plain sentences: easy to read for anyone."
FEEDBACK_TEXT = "The picker reads out well."


class StandInResponses:
    """A stand-in for the Responses API on 127.0.0.1: it keeps every request body and answers each
    POST /v1/responses with a message holding `answer`. While `holding`, answers wait for
    `release()`."""

    def __init__(self):
        self.bodies = []
        self.answer = ""
        self.holding = False
        self.released = threading.Event()
        self.answered = threading.Event()
        self.lock = threading.Lock()
        stand_in = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
                if self.path != "/v1/responses":
                    self.send_error(404)
                    return
                with stand_in.lock:
                    stand_in.bodies.append(body.decode("utf-8"))
                    held, text = stand_in.holding, stand_in.answer
                if held:
                    stand_in.released.wait(60)
                answer = json.dumps(stand_in.responses_body(text)).encode("utf-8")
                try:
                    self.send_response(200)
                    self.send_header("Content-Type", "application/json")
                    self.send_header("Content-Length", str(len(answer)))
                    self.end_headers()
                    self.wfile.write(answer)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the app gave the request up
                finally:
                    stand_in.answered.set()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    @staticmethod
    def responses_body(text):
        return {
            "id": "resp_0a1b2c", "object": "response", "created_at": 1741476542, "status": "completed",
            "error": None, "incomplete_details": None, "model": "gpt-4o-mini-2024-07-18",
            "output": [{"id": "msg_0d4e5f6", "type": "message", "status": "completed", "role": "assistant",
                        "content": [{"type": "output_text", "annotations": [], "text": text}]}],
            "usage": {"input_tokens": 36, "output_tokens": 87, "total_tokens": 123},
        }

    @property
    def base_url(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/v1"

    def requests(self):
        with self.lock:
            return list(self.bodies)

    def hold(self):
        with self.lock:
            self.holding = True
            self.released.clear()
            self.answered.clear()

    def release(self):
        with self.lock:
            self.holding = False
        self.released.set()

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.release()
        self.server.shutdown()
        self.server.server_close()


def texts(root):
    """The text of every node that offers the Text interface."""
    found = []
    for node in nodes(root):
        try:
            found.append(Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node)))
        except Exception:  # no Text interface
            pass
    return found


def enter_text(field, text):
    """Writes `text` into the editable field as a screen-reader user can: through its editable-text
    interface where the toolkit offers one, otherwise by moving the keyboard focus into it and
    typing (Qt Quick 6.4 offers text fields the text interface only). The X server runs no window
    manager that would give the window the keyboard, so the pointer is put over the field first."""
    if "EditableText" in field.get_interfaces():
        assert Atspi.EditableText.set_text_contents(field, text), "the field refused the text"
        return
    assert Atspi.Component.grab_focus(field), "the field does not take the focus"
    wait_for("the field to have the focus", lambda: field.get_state_set().contains(Atspi.StateType.FOCUSED))
    box = Atspi.Component.get_extents(field, Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(box.x + box.width // 2, box.y + box.height // 2, "abs")
    Atspi.generate_keyboard_event(0, text, Atspi.KeySynthType.STRING)


def stored_entry(cli_path, env):
    listing = subprocess.run([cli_path, "history", "--json"], env=env, check=True, capture_output=True,
                             text=True, timeout=60).stdout
    entries = json.loads(listing)
    assert len(entries) == 1, f"one entry expected in the history, found {listing}"
    return entries[0]


def main():
    app_path, cli_path = sys.argv[1], sys.argv[2]
    tools = "Text tools"
    with tempfile.TemporaryDirectory() as home, StandInResponses() as stand_in:
        env = dict(os.environ,
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", QUELMARK_LANG="en",
                   OPENAI_API_KEY="test-key", OPENAI_BASE_URL=stand_in.base_url,
                   SUPPORT_MAIL_ADDRESS="support@makers.test")
        # Without spelling issues, so that the entry opens on its text, not on a review.
        check_offline(cli_path, env, ENTRY_TEXT)
        bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
        app = None
        try:
            time.sleep(1.0)
            app, root = launch(app_path, env)

            def shown(present, absent, when):
                expect(root, present, absent, when, shown_only=True)

            shown(["Next"], [], "the introduction is read out")
            for _ in range(2):
                press(root, "Next")
            press(root, "Get Started")
            shown(["Settings", ENTRY_TEXT], ["Get Started"], "the stored entry is among the recent rows")
            press(root, ENTRY_TEXT)
            shown([tools, "Translate", "Share", "Close"], ["Settings", ENTRY_TEXT],
                  "the recent row opens the entry on the result screen")

            # The language picker lies over the result screen, which says nothing meanwhile.
            press(root, "Translate")
            shown(["Select Language", "Greek"], [tools], "the language picker is read out over the result screen")
            stand_in.answer = GREEK_TEXT
            press(root, "Greek")
            wait_for("a translation request", lambda: any("Greek" in body for body in stand_in.requests()))
            print("ok - choosing \"Greek\" in the picker asks for a Greek translation")
            expect(root, [tools, "Translate"], ["Select Language", "Greek"],
                   "the picker is gone and the result screen is read again")
            wait_for("the translation in the result text", lambda: GREEK_TEXT in texts(root))
            print("ok - the translation is the result screen's text")
            steps = len(stored_entry(cli_path, env)["steps"])

            press(root, "Share")
            shown(["Copy", "Send by Email", "Close"], [tools], "the share sheet is read out over the result screen")
            press(root, "Copy")
            shown(["Copied to the clipboard."], [], "the share sheet's Copy copies and says so")
            press(root, "Close")
            shown([tools, "Share"], ["Send by Email"], "the share sheet's close button closes it")

            stand_in.answer = ANALYSIS_TEXT
            press(root, "Readability Analysis")
            shown([ANALYSIS_TEXT, "Close"], [tools], "the analysis popup reads out the answer over the result screen")
            press(root, "Close")
            shown([tools], [ANALYSIS_TEXT], "the popup's close button closes it")

            stand_in.hold()
            asked = len(stand_in.requests())
            press(root, "Summarize")
            wait_for("the summary request", lambda: len(stand_in.requests()) > asked)
            shown(["Cancel"], [tools], "a running tool offers Cancel over the result screen")
            press(root, "Cancel")
            expect(root, [tools, "Summarize"], ["Cancel"], "Cancel ends the wait and the tools are read again")
            stand_in.release()
            assert stand_in.answered.wait(30), "the held answer was never sent"

            press(root, "Close")
            shown(["Settings", ENTRY_TEXT], [tools], "the result screen closes")
            entry = stored_entry(cli_path, env)
            assert len(entry["steps"]) == steps, f"a cancelled tool stored a step: {entry}"
            print(f"ok - the cancelled summary stored nothing (the entry still has {steps} steps)")

            # The feedback composer of settings lies over settings and takes typing.
            press(root, "Settings")
            shown(["Feedback", "Check offline"], ["Enter Text"], "settings are read out")
            press(root, "Feedback")
            shown(["Send", "Cancel", "To:", "support@makers.test", "Subject:", "App Feedback"], ["Check offline"],
                  "the feedback composer is read out over settings")
            body = wait_for("the message field", lambda: next(
                (n for n in nodes(root) if n.get_name() == "Message" and showing(n)
                 and "Text" in n.get_interfaces()), None))
            enter_text(body, FEEDBACK_TEXT)
            wait_for("the typed message to read back",
                     lambda: Atspi.Text.get_text(body, 0, Atspi.Text.get_character_count(body)) == FEEDBACK_TEXT)
            print("ok - the message is typed and read back over the text interface")
            press(root, "Cancel")
            expect(root, ["Feedback", "Check offline"], ["Send", "support@makers.test", "Message"],
                   "Cancel closes the composer and settings are read again")
        finally:
            if app is not None:
                app.terminate()
                app.wait(10)
            bus.terminate()
            bus.wait(10)


if __name__ == "__main__":
    main()
