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

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def wait_for(what, probe, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    raise AssertionError(f"timed out waiting for {what}")


def find_app(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and name in (app.get_name() or "").lower():
            return app
    return None


def nodes(root):
    """Every node of the tree under root, read afresh (no client cache)."""
    found, stack = [], [root]
    while stack:
        node = stack.pop()
        node.clear_cache()
        found.append(node)
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                stack.append(child)
    return found


def names(root):
    return {n.get_name() for n in nodes(root) if n.get_name()}


def press(root, name):
    for node in nodes(root):
        if node.get_name() == name and node.get_role() == Atspi.Role.PUSH_BUTTON:
            if Atspi.Action.get_n_actions(node) > 0:
                Atspi.Action.do_action(node, 0)  # "Press"
                return
    raise AssertionError(f"no button named {name!r} in {sorted(names(root))}")


def toggle_and_read(root, name):
    """Presses the switch as a screen reader does and reads its new state back."""
    def switch():
        for node in nodes(root):
            if node.get_name() == name and Atspi.Action.get_n_actions(node) > 0:
                return node
        return None
    node = wait_for(f"the switch {name!r}", switch)
    before = node.get_state_set().contains(Atspi.StateType.CHECKED)
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    action = names.index("Toggle") if "Toggle" in names else 0
    Atspi.Action.do_action(node, action)
    wait_for(f"{name!r} to change", lambda: node.get_state_set().contains(Atspi.StateType.CHECKED) != before, timeout=5)
    Atspi.Action.do_action(node, action)
    wait_for(f"{name!r} to change back", lambda: node.get_state_set().contains(Atspi.StateType.CHECKED) == before, timeout=5)
    print(f"ok - {name!r} toggles from a screen reader and says its state")


def expect(root, present, absent, when):
    def holds():
        seen = names(root)
        return all(p in seen for p in present) and not any(a in seen for a in absent)
    try:
        wait_for(when, holds, timeout=10)
    except AssertionError:
        seen = names(root)
        raise AssertionError(f"{when}: missing {[p for p in present if p not in seen]}, "
                             f"should be hidden {[a for a in absent if a in seen]}; tree has {sorted(seen)}")
    print(f"ok - {when}")


def launch(app_path, env, attempts=3):
    """Starts the app and waits for it on the bus. A window that could not reach the X server
    (a fresh server can refuse its first clients for a moment) is started again."""
    for attempt in range(1, attempts + 1):
        app = subprocess.Popen([app_path], env=env)
        end = time.time() + 20.0
        while time.time() < end:
            root = find_app("quelmark")
            if root:
                return app, root
            if app.poll() is not None:
                break
            time.sleep(0.2)
        if app.poll() is None:
            app.terminate()
            app.wait(10)
            raise AssertionError("timed out waiting for the app on the accessibility bus")
        print(f"# the app exited with status {app.returncode} before it appeared (attempt {attempt})")
        time.sleep(1.0)
    raise AssertionError(f"the app did not start in {attempts} attempts")


def check_offline(cli_path, env, text):
    subprocess.run([cli_path, "check", "--offline", text], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)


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
