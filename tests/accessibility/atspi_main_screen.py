#!/usr/bin/python3
"""What a screen reader finds in a real Quelmark window, read over AT-SPI.

Starts the app on a fresh data folder (so the introduction shows first) inside the accessibility
bus of the current D-Bus session, then walks the tree the desktop bridge publishes: the
introduction hides the main screen, a cover hides it again, and each shows its own texts.
Run it under `dbus-run-session -- xvfb-run -a -s -noreset` (see CMakeLists.txt); exit status 0 when all holds.
"""
import os
import subprocess
import sys
import tempfile
import time

from atspi_support import check_offline, expect, launch, press, toggle_and_read


def main():
    app_path, cli_path = sys.argv[1], sys.argv[2]
    beneath = ["Settings", "Enter Text", "Paste", "Check"]
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ,
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", QUELMARK_LANG="en",
                   OPENAI_API_KEY="", OPENAI_BASE_URL="http://127.0.0.1:9/v1")
        # A history from an earlier day, so that the window starts with recent rows.
        check_offline(cli_path, env, "teh dog")
        bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
        app = None
        try:
            time.sleep(1.0)
            app, root = launch(app_path, env)

            expect(root, ["Next"], beneath, "the introduction hides the main screen")
            for _ in range(2):
                press(root, "Next")
            press(root, "Get Started")
            expect(root, beneath, ["Get Started", "Close"],
                   "the main screen after the introduction; hidden covers say nothing")

            press(root, "Settings")
            expect(root, ["Close", "Check offline"], ["Enter Text", "Paste", "Check"],
                   "the settings cover hides the main screen and is read out")
            toggle_and_read(root, "Check offline")
            press(root, "Close")
            expect(root, beneath, ["Close"], "the main screen is back")

            # What the command-line tool adds meanwhile shows among the recent rows.
            check_offline(cli_path, env, "teh cat sat")
            expect(root, ["the cat sat", "the dog"], [],
                   "an entry the command-line tool added is among the recent rows")
        finally:
            if app is not None:
                app.terminate()
                app.wait(10)
            bus.terminate()
            bus.wait(10)


if __name__ == "__main__":
    main()
