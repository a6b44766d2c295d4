"""What the screen-reader tests share: starting the app on the accessibility bus, reading the tree
it publishes and pressing what a screen reader can press."""
import subprocess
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


def showing(node):
    """Whether the node is drawn on the screen now (an item hidden in place stays in the tree)."""
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def shown_names(root):
    return {n.get_name() for n in nodes(root) if n.get_name() and showing(n)}


def press_action(node):
    """The index of the node's "Press" action, or None when it has none."""
    try:
        count = Atspi.Action.get_n_actions(node)
    except Exception:  # a node without the Action interface
        return None
    for i in range(count):
        if Atspi.Action.get_action_name(node, i) == "Press":
            return i
    return None


def press(root, name):
    """Presses the push button named `name`; failing that, any other node of that name that can be
    pressed (a list item, a row). One that is showing comes before one hidden in place."""
    found = [node for node in nodes(root) if node.get_name() == name and press_action(node) is not None]
    found.sort(key=lambda node: (not showing(node), node.get_role() != Atspi.Role.PUSH_BUTTON))
    if not found:
        raise AssertionError(f"no button named {name!r} in {sorted(names(root))}")
    Atspi.Action.do_action(found[0], press_action(found[0]))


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


def expect(root, present, absent, when, shown_only=False):
    """Waits until every name of `present` is in the tree and none of `absent`; with `shown_only`,
    only what is showing counts."""
    read = shown_names if shown_only else names

    def holds():
        seen = read(root)
        return all(p in seen for p in present) and not any(a in seen for a in absent)
    try:
        wait_for(when, holds, timeout=10)
    except AssertionError:
        seen = read(root)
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
