"""Quorvane side by side with gperiodic on one X server: start until the first window is painted,
peak memory with the main window open, and a click on Fe until its window is painted.

    compare_speed.py QUORVANE FLOOR [ROUNDS]

Each round starts both programs afresh, in turns, and clicks Fe a few times in each; the table
gives the median of every figure over the rounds. The click row takes every click but the
first of a run; the first click after a start is given on a row of its own. FLOOR, a Qt program
with one label and nothing else, is started in each round too, and its start and memory are
given below the table as the least that the toolkit costs.
"""
import os
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, XK
from Xlib.ext import xtest

from window_probe import WindowProbe

QUORVANE = sys.argv[1]
FLOOR = sys.argv[2]
ROUNDS = int(sys.argv[3]) if len(sys.argv) > 3 else 7
CLICKS = 4
TWIPS_PER_PIXEL = 15


def px(twips):
    return (twips + 7) // TWIPS_PER_PIXEL


class Screen:
    def __init__(self, display):
        self.probe = WindowProbe(display)
        self.d = self.probe.d
        self.root = self.probe.root
        self.net_wm_name = self.d.intern_atom("_NET_WM_NAME")
        self.utf8 = self.d.intern_atom("UTF8_STRING")

    def windows(self):
        """Title and geometry of every top-level window on the screen, by id."""
        shown = {}
        for w in self.root.query_tree().children:
            try:
                if w.get_attributes().map_state != X.IsViewable:
                    continue
                title = w.get_full_property(self.net_wm_name, self.utf8)
                g = w.get_geometry()
            except Exception:  # gone meanwhile
                continue
            name = title.value.decode("utf-8", "replace") if title else (w.get_wm_name() or "")
            shown[w.id] = (name, g.x, g.y, g.width, g.height)
        return shown

    def wait_for(self, test, seconds=10.0):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = [(wid, w) for wid, w in self.windows().items() if test(w)]
            if found:
                return found[0]
            time.sleep(0.02)
        raise TimeoutError("no such window")

    def press_return(self):
        code = self.d.keysym_to_keycode(XK.string_to_keysym("Return"))
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()


class Program:
    """One of the programs: how it starts, where its Fe is (if it has one), what its Fe window is
    called."""

    def __init__(self, name, argv, main_title, card_title, fe_at):
        self.name, self.argv = name, argv
        self.main_title, self.card_title, self.fe_at = main_title, card_title, fe_at
        self.starts, self.memory, self.first_clicks, self.clicks = [], [], [], []

    def run(self, screen, env):
        _, ms_paint, proc = screen.probe.start_until_window(self.argv, env)
        try:
            if ms_paint is None:
                raise RuntimeError("%s showed no window" % self.name)
            self.starts.append(ms_paint)
            _, main = screen.wait_for(lambda w: w[0] == self.main_title)
            time.sleep(1.0)   # settled: the main window painted, nothing more to load
            self.memory.append(peak_memory_mb(proc.pid))
            if self.fe_at is None:
                return
            x, y = self.fe_at(main)
            for i in range(CLICKS):
                before = set(screen.windows())
                _, ms_paint = screen.probe.click_until_new_window(x, y)
                if ms_paint is None:
                    raise RuntimeError("%s: the window that the click opened was not painted" % self.name)
                card_id, card = screen.wait_for(lambda w: w[0] == self.card_title, 5.0)
                if card_id in before:
                    raise RuntimeError("%s: the click opened no new window" % self.name)
                (self.first_clicks if i == 0 else self.clicks).append(ms_paint)
                time.sleep(0.2)
                screen.press_return()   # the pointer is over the window, whose focus is on its button
                deadline = time.monotonic() + 5
                while card_id in screen.windows():
                    if time.monotonic() > deadline:
                        raise RuntimeError("%s: its window did not close on Return" % self.name)
                    time.sleep(0.02)
                time.sleep(0.3)
        finally:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()


def peak_memory_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024 / 1e6   # kB there are KiB
    raise RuntimeError("no VmHWM for %d" % pid)


def quorvane_fe(main):
    # Fe: period 4, group 8 of the board, whose client area lies under the menu bar.
    _, x, y, _, h = main
    client_y = y + h - px(7515)
    return x + px(600 + 600 * 7 + 307), client_y + px(600 + 840 * 3 + 307)


def gperiodic_fe(main):
    # Fe: the eighth of eighteen columns, the fourth of the table's rows under the menu bar.
    _, x, y, _, _ = main
    return x + 459, y + 204


def median(values):
    return statistics.median(values)


def main():
    screen = Screen(os.environ["DISPLAY"])
    env = dict(os.environ)
    programs = [
        Program("Quorvane", [QUORVANE], "Quorvane", "原子について", quorvane_fe),
        Program("gperiodic", ["gperiodic"], "GPeriodic", "Iron", gperiodic_fe),
        Program("floor", [FLOOR], "floor", None, None),
    ]
    for r in range(ROUNDS):
        # Turns change each round, so neither always starts on a cold or a warm cache.
        for program in programs if r % 2 == 0 else reversed(programs):
            program.run(screen, env)
        print("round %d of %d done" % (r + 1, ROUNDS), file=sys.stderr)

    q, g, floor = programs
    start_ratio = median(q.starts) / median(g.starts)
    rows = [
        ("click on Fe → its window painted", "%.1f ms" % median(q.clicks), "%.1f ms" % median(g.clicks),
         "≤ gperiodic's", median(q.clicks) <= median(g.clicks)),
        ("the first click after the start", "%.1f ms" % median(q.first_clicks), "%.1f ms" % median(g.first_clicks),
         "", None),
        ("start → first window painted", "%.0f ms (%.2f × gperiodic)" % (median(q.starts), start_ratio),
         "%.0f ms (1)" % median(g.starts), "≤ 0.8 × gperiodic", start_ratio <= 0.8),
        ("peak memory with the main window open", "%.1f MB" % median(q.memory), "%.1f MB" % median(g.memory),
         "≤ 30 MB", median(q.memory) <= 30),
    ]
    print("| what a pupil waits for | Quorvane | gperiodic | goal | met |")
    print("|---|---|---|---|---|")
    for what, ours, theirs, goal, met in rows:
        print("| %s | %s | %s | %s | %s |" % (what, ours, theirs, goal, "" if met is None else ("yes" if met else "no")))
    print()
    print("Median of %d rounds, %d clicks a round; %s, %d cores." % (ROUNDS, CLICKS, time.strftime("%Y-%m-%d"),
                                                                   os.cpu_count()))
    print("A Qt 6 program with one label of Japanese text and nothing else: start %.0f ms, peak memory %.1f MB."
          % (median(floor.starts), median(floor.memory)))


if __name__ == "__main__":
    main()
