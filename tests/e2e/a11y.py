"""What a screen reader hears of the viewer, read through AT-SPI as Orca reads it.

Run by a11y.sh inside a D-Bus session of its own:
    a11y.py LORIKEET LORIKEET_CLI GUIDE WORK
Exits 77 (skipped) when the accessibility bus cannot start.
"""
import os
import subprocess
import sys
import time

SKIP = 77

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Gio, GLib
    import pyatspi
except (ImportError, ValueError) as e:
    print(f"a11y: skipped: pyatspi cannot be loaded ({e})")
    sys.exit(SKIP)

lorikeet, cli, guide, work = sys.argv[1:5]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print(f"a11y: FAILED: {what}", file=sys.stderr)


def pump(seconds, until=lambda: False):
    """Runs the main loop, where events arrive, for `seconds` or until `until()`."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        if until():
            return True
        time.sleep(0.02)
    return until()


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def find(root, role, name=None):
    for node in walk(root):
        try:
            if node.getRole() == role and (name is None or node.name == name):
                return node
        except Exception:
            continue
    return None


def viewer_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Lorikeet":
            return app
    return None


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)


# The accessibility bus: asking for its address starts at-spi's launcher,
# and the desktop its registry.
try:
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 20000, None).unpack()[0]
    if not address:
        raise RuntimeError("it gave no address")
    pyatspi.Registry.getDesktop(0).childCount
except Exception as e:
    print(f"a11y: skipped: the accessibility bus cannot start ({e})")
    sys.exit(SKIP)

heard = []


def listen(event):
    try:
        heard.append((event.type, event.source.getRole(), event.detail1, event.any_data))
    except Exception:
        pass


for kind in ("object:text-caret-moved", "object:property-change:accessible-description",
             "object:state-changed:focused"):
    pyatspi.Registry.registerEventListener(listen, kind)

env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), QT_QPA_PLATFORM="xcb",
           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
log = open(os.path.join(work, "viewer.log"), "w")
viewer = subprocess.Popen([lorikeet], env=env, stdout=log, stderr=subprocess.STDOUT)
try:
    app = None

    def ready():
        global app
        app = viewer_app()
        return app is not None and find(app, pyatspi.ROLE_TEXT) is not None

    if not pump(20, ready):
        print("a11y: FAILED: the viewer never appeared on the accessibility bus", file=sys.stderr)
        sys.exit(1)

    # The guide window is named by its guide's title.
    check(find(app, pyatspi.ROLE_FRAME, "Lorikeet Sample Guide") is not None,
          "no window is named by the guide's title: " +
          repr([n.name for n in walk(app) if n.getRole() == pyatspi.ROLE_FRAME]))

    # The entry view: a read-only text of the lines as the cli shows them.
    view = find(app, pyatspi.ROLE_TEXT)
    text = view.queryText()
    expected = subprocess.run([cli, "show", "--plain", guide], check=True, capture_output=True,
                              text=True).stdout
    check(text.getText(0, -1) == expected, f"the view's text is {text.getText(0, -1)!r}, not {expected!r}")
    check(view.name == "Contents", f"the view is named {view.name!r}")
    check(view.getState().contains(pyatspi.STATE_MULTI_LINE), "the view is not multi-line")
    check(text.caretOffset == 0, f"the caret starts at {text.caretOffset}")

    # Down twice: the caret moves to the start of line 3, a link, and says so.
    lines = expected.split("\n")
    third = len(lines[0]) + 1 + len(lines[1]) + 1
    heard.clear()
    key("Down", "Down")
    moved = lambda: any(t == "object:text-caret-moved" and d == third for t, r, d, _ in heard)
    check(pump(10, moved), f"no caret move to {third} was heard: {heard}")
    check(text.caretOffset == third, f"the caret is at {text.caretOffset}, not {third}")
    line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
    check(line[0] == lines[2] + "\n" and line[1] == third, f"the caret's line is {line}")
    check(view.description == "link", f"a line that leads on is described as {view.description!r}")
    # Qt's bridge sends the change with the object, not the words: they are read from it.
    check(any(t.startswith("object:property-change:accessible-description") and r == pyatspi.ROLE_TEXT
              for t, r, d, a in heard), f"the description's change was not heard: {heard}")
    check(any(t.startswith("object:state-changed:focused") and r == pyatspi.ROLE_TEXT and d == 1
              for t, r, d, _ in heard), f"no focus was heard on the view: {heard}")

    # Menu items are named without their keys, which are their shortcut.
    items = [n for n in walk(app) if n.getRole() == pyatspi.ROLE_MENU_ITEM]
    check(items and not [n.name for n in items if "\t" in n.name],
          "menu items named with their keys: " + repr([n.name for n in items if "\t" in n.name]))
    opener = [n for n in items if n.name == "Open"]
    check(len(opener) == 1 and opener[0].queryAction().getKeyBinding(0) == "F3;Ctrl+O",
          "Open is not one item with the shortcuts F3 and Ctrl+O: " +
          repr([n.queryAction().getKeyBinding(0) for n in opener]))

    # A dialog's text box is named by its label.
    key("F7")
    dialog = []
    pump(10, lambda: dialog.append(find(app, pyatspi.ROLE_DIALOG, "Find Text")) or dialog[-1] is not None)
    check(dialog and dialog[-1] is not None, "F7 showed no Find Text dialog")
    if dialog and dialog[-1] is not None:
        check(find(dialog[-1], pyatspi.ROLE_COMBO_BOX, "Text to find") is not None,
              "no combo box of Find Text is named by its label: " +
              repr([(n.getRoleName(), n.name) for n in walk(dialog[-1])]))
        key("Escape")
finally:
    viewer.terminate()
    try:
        viewer.wait(10)
    except subprocess.TimeoutExpired:
        viewer.kill()

if failures:
    sys.exit(1)
print("a11y: passed")
