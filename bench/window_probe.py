"""How long a user waits for a window, timed at the X server: from a real click (XTest) or a
program's start until a new top-level window is mapped, and until the first drawing into it
arrives (a DAMAGE report). What the X server sees is what a screen would show, so the times hold
everything the program does before its window is on the screen and painted.

    probe = WindowProbe(display_name)
    mapped_ms, painted_ms = probe.click_until_new_window(x, y)     # screen coordinates
    mapped_ms, painted_ms, process = probe.start_until_window(argv, env)

Every top-level window is watched for drawing from its creation, before it can be mapped: the
server reports the whole of a mapped window as drawn the moment a watch on it begins, which
would pass for its first paint, and a program that paints at once could slip its paint past a
watch begun after the map. Drawing into a window that is not mapped shows nowhere and is not
reported. That takes windows created without a background, which the server would fill at the
map: toolkits leave it to their own first paint, so that nothing flickers. The server must run
without a window manager, whose frames would stand between the root and the programs' windows.
"""
import select
import subprocess
import time

from Xlib import X, display, error
from Xlib.ext import damage, xtest


class WindowProbe:
    def __init__(self, display_name):
        self.d = display.Display(display_name)
        if not self.d.has_extension("DAMAGE") or not self.d.has_extension("XTEST"):
            raise RuntimeError("the X server on %s lacks DAMAGE or XTEST" % display_name)
        # Windows go away while they are watched: what is asked about a gone window fails, and
        # does not matter; nor does an input-only window, which cannot be watched for drawing
        # and is never drawn into. Any other error ends the measurement.
        extension = self.d.query_extension("DAMAGE")
        self.damage_create_request = (extension.major_opcode, 1)
        self.bad_damage = extension.first_error  # python-xlib leaves it a plain XError
        self.errors = []
        self.d.set_error_handler(self._on_error)
        self.d.damage_query_version()
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.damage_event = self.d.extension_event.DamageNotify
        self.watched = {}  # window id -> its damage object
        for window in self.root.query_tree().children:
            self._watch(window)
        self.d.sync()

    def click_until_new_window(self, x, y, timeout=5.0):
        """Clicks the left button at (x, y) and times the first window mapped after the click.
        Returns (ms until mapped, ms until painted or None)."""
        self.root.warp_pointer(x, y)
        self.d.sync()
        time.sleep(0.05)  # the program takes the pointer's arrival (hovering) before the click
        self._arm()
        start = time.perf_counter()
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.flush()
        mapped, painted = self._wait(start, timeout)
        if mapped is None:
            raise TimeoutError("the click mapped no window within %.1f s" % timeout)
        return mapped, painted

    def start_until_window(self, argv, env=None, timeout=10.0):
        """Starts a program and times its first window mapped and painted.
        Returns (ms until mapped or None, ms until painted or None, the process)."""
        self._arm()
        start = time.perf_counter()
        process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mapped, painted = self._wait(start, timeout)
        return mapped, painted, process

    def _on_error(self, err, request):
        gone = isinstance(err, (error.BadWindow, error.BadDrawable)) or err.code == self.bad_damage
        input_only = isinstance(err, error.BadMatch) \
            and (err.major_opcode, err.minor_opcode) == self.damage_create_request
        if input_only:
            self.watched.pop(err.resource_id, None)
        elif not gone:
            self.errors.append(err)

    def _watch(self, window):
        self.watched[window.id] = window.damage_create(damage.DamageReportNonEmpty)

    def _handle(self, event):
        if event.type == X.CreateNotify and event.parent == self.root:
            self._watch(event.window)
        elif event.type == X.DestroyNotify:
            self.watched.pop(event.window.id, None)  # its damage object went with it

    def _arm(self):
        """Takes in what happened so far and clears what was drawn, so that the next report of
        each window is drawing that comes after this."""
        self.d.sync()
        while self.d.pending_events():
            self._handle(self.d.next_event())
        for damage_object in self.watched.values():
            self.d.damage_subtract(damage_object)
        self.d.sync()

    def _wait(self, start, timeout):
        """Milliseconds from start until a window is mapped, and until the first drawing into it
        arrives; None for what did not come within timeout seconds."""
        deadline = start + timeout
        shown = mapped = painted = None
        while painted is None:
            if not self.d.pending_events():
                left = deadline - time.perf_counter()
                if left <= 0:
                    break
                select.select([self.d], [], [], left)
                continue
            event = self.d.next_event()
            now = time.perf_counter()
            self._handle(event)
            if shown is None and event.type == X.MapNotify and event.window.id in self.watched:
                shown, mapped = event.window.id, now
            elif shown is not None and event.type == self.damage_event and event.drawable.id == shown:
                painted = now
        if self.errors:
            raise RuntimeError("the X server refused the probe: %s" % self.errors[0])
        return ms(start, mapped), ms(start, painted)


def ms(start, then):
    return None if then is None else (then - start) * 1000
