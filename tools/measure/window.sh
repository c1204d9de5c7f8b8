#!/usr/bin/env bash
# Measures the real game in its own window: how soon home shows after launch, whether any frame
# stalls while screens change and battles start, how much memory it holds, and whether that grows
# over many battles.
#
#   tools/measure/window.sh BUILD_DIR [BATTLES [OUT_DIR]]
#
# The game runs under Xvfb through Mesa's OpenGL. A small library preloaded into it notes the time
# of every frame it presents and of every picture it loads, and nothing else; the game itself is
# the release build as it ships. xdotool plays it by mouse from home into level 1-1 and back
# through the pause menu, BATTLES times (100 by default); the places to click come from
# `playtest bench --points`, so they follow the menus' layout. Memory is read from /proc.
#
# It prints a table and one line of JSON with the figures; it judges none of them. It needs
# xvfb-run, xdotool, a C compiler and python3, plays for some real minutes, and is kept out of the
# checks on purpose.
set -euo pipefail

build=$(realpath "${1:?usage: window.sh BUILD_DIR [BATTLES [OUT_DIR]]}")
battles=${2:-100}
out=${3:-}

for tool in xvfb-run xdotool cc python3; do
    command -v "$tool" > /dev/null || { echo "window.sh: $tool is missing" >&2; exit 1; }
done
for file in quenbrill playtest; do
    test -x "$build/$file" || { echo "window.sh: no $build/$file" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The frame log: the time of each present, of each turn of the game's loop (its first look for
# events after a pause of a millisecond or more) and of each picture decoded, on the monotonic
# clock. A still screen is not presented again, so the loop's turns tell how long a frame held it.
cat > "$work/frames.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* out;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static FILE* log_file(void) {
    if (!out) {
        const char* path = getenv("QUENBRILL_FRAME_LOG");
        out = path ? fopen(path, "w") : NULL;
        if (out) {
            setvbuf(out, NULL, _IOLBF, 0);
        }
    }
    return out;
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) {
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    }
    real(renderer);
    if (log_file()) {
        fprintf(out, "present %.3f\n", now());
    }
}

int SDL_PollEvent(void* event) {
    static int (*real)(void*);
    static double last;
    if (!real) {
        real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    }
    double t = now();
    if (t - last >= 1 && log_file()) {
        fprintf(out, "turn %.3f\n", t);
    }
    last = t;
    return real(event);
}

void* IMG_Load(const char* file) {
    static void* (*real)(const char*);
    if (!real) {
        real = (void* (*)(const char*))dlsym(RTLD_NEXT, "IMG_Load");
    }
    double start = now();
    void* surface = real(file);
    if (log_file()) {
        fprintf(out, "load %.3f %.3f %s\n", start, now(), file);
    }
    return surface;
}
C
cc -shared -fPIC -O2 -o "$work/frames.so" "$work/frames.c" -ldl

SDL_AUDIODRIVER=dummy "$build/playtest" --size 960x640 bench --points > "$work/points.txt"

cat > "$work/play.py" <<'PY'
import json, os, re, signal, subprocess, sys, threading, time

build, work, battles = sys.argv[1], sys.argv[2], int(sys.argv[3])
points = {}
for line in open(os.path.join(work, "points.txt")):
    name, x, y, scene = line.split()
    points[name] = (int(x), int(y))

data = os.path.join(work, "data")
log = os.path.join(work, "frames.log")
env = dict(os.environ, LD_PRELOAD=os.path.join(work, "frames.so"), QUENBRILL_FRAME_LOG=log,
           SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
launch = time.monotonic() * 1000
game = subprocess.Popen([os.path.join(build, "quenbrill"), "--data", data, "--size", "960x640"],
                        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def rss_kb():
    try:
        for line in open("/proc/%d/status" % game.pid):
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0

peak = [0]
stop = threading.Event()
def watch():
    while not stop.is_set():
        peak[0] = max(peak[0], rss_kb())
        time.sleep(0.1)
threading.Thread(target=watch, daemon=True).start()

def lines():
    try:
        return open(log).read().splitlines()
    except OSError:
        return []

def home_shown():
    loaded = None
    for line in lines():
        part = line.split()
        # The home screen's background, at whichever scale the screen takes.
        if part[0] == "load" and re.search(r"images/home(@[0-9]+x)?\.jpg$", part[3]):
            loaded = float(part[2])
        elif part[0] == "present" and loaded is not None and float(part[1]) >= loaded:
            return float(part[1])
    return None

deadline = time.monotonic() + 20
while home_shown() is None and time.monotonic() < deadline and game.poll() is None:
    time.sleep(0.02)
home = home_shown()
if home is None:
    print("window.sh: home never showed", file=sys.stderr)
    game.kill()
    sys.exit(1)
time.sleep(1.5)

window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.pid)],
                        capture_output=True, text=True).stdout.split()[0]
marks = []  # (time, what was clicked)
def click(name, settle):
    x, y = points[name]
    marks.append((time.monotonic() * 1000, name))
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"],
                   check=True)
    time.sleep(settle)

# The way into level 1-1 and back through the pause menu. The first time the world choice offers
# the tutorial and the upgrades describe the first defender; afterwards they do not.
way = [("play", 1.2), ("noTutorial", 0.8), ("world1", 1.2), ("level1", 1.2),
       ("closeDescription", 0.8), ("forward", 3.5), ("goals", 4.0), ("pause", 0.8),
       ("menu", 0.8), ("accept", 1.5)]
first_time = {"noTutorial", "closeDescription"}
at_home = []
for battle in range(battles):
    for name, settle in way:
        if name in first_time and battle > 0:
            continue
        click(name, settle)
        if game.poll() is not None:
            print("window.sh: the game ended during battle %d" % (battle + 1), file=sys.stderr)
            sys.exit(1)
    at_home.append(rss_kb())

stop.set()
game.send_signal(signal.SIGTERM)
try:
    game.wait(10)
except subprocess.TimeoutExpired:
    game.kill()

presents = [float(l.split()[1]) for l in lines() if l.startswith("present")]
first = presents[0] - launch if presents else None
# A frame lasts from one turn of the loop (or present) to the next.
beats = sorted(presents + [float(l.split()[1]) for l in lines() if l.startswith("turn")])
gaps = []
for before, after in zip(beats, beats[1:]):
    if before >= home:
        gaps.append((after - before, before))
def cause(t):
    last = "home"
    for when, name in marks:
        if when <= t + 1:
            last = name
    return last
stalls = [(g, cause(t)) for g, t in gaps if g > 300]
# The longest frame that each click led to, up to the next click: screen changes and level starts.
by_step = {}
for g, t in gaps:
    what = cause(t)
    by_step[what] = max(by_step.get(what, 0), g)
with open(os.path.join(work, "marks.txt"), "w") as f:
    for when, name in marks:
        f.write("%.3f %s\n" % (when, name))
longest = max(gaps) if gaps else (0, home)
started = 0
try:
    for line in open(os.path.join(data, "analitica.log")):
        started += json.loads(line).get("evento") == "Jugar nivel"
except OSError:
    pass

settled = 10 if len(at_home) > 20 else 1
early = sum(at_home[settled - 1:settled + 9]) / len(at_home[settled - 1:settled + 9])
late = sum(at_home[-10:]) / len(at_home[-10:])
print("%-40s %s" % ("first frame after launch", "%.0f ms" % first if first is not None else "-"))
print("%-40s %.0f ms (fully in %.0f ms)" % ("home begins to show", home - launch,
                                           home - launch + 200))
print("%-40s %d" % ("battles started (of %d asked)" % battles, started))
print("%-40s %.0f ms, after '%s'" % ("longest frame after home", longest[0], cause(longest[1])))
print("%-40s %d" % ("frames over 300 ms", len(stalls)))
for name, _ in way:
    if name in by_step:
        print("    longest frame after '%s'%s %.0f ms" % (name, " " * (18 - len(name)),
                                                      by_step[name]))
for g, what in stalls[:10]:
    print("    %.0f ms after '%s'" % (g, what))
print("%-40s %.0f MB" % ("largest resident memory", peak[0] / 1024))
print("%-40s %.0f MB, then %.0f MB after the last ten" % (
    "resident at home after battles %d-%d" % (settled, settled + 9), early / 1024, late / 1024))
print(json.dumps({"homeMs": round(home - launch + 200), "firstFrameMs": round(first or 0),
                  "battles": started, "longestFrameMs": round(longest[0]),
                  "stalls": len(stalls), "peakMB": round(peak[0] / 1024, 1),
                  "longestByStep": {k: round(v) for k, v in by_step.items()},
                  "residentEarlyMB": round(early / 1024, 1),
                  "residentLateMB": round(late / 1024, 1),
                  "residentAtHomeMB": [round(k / 1024, 1) for k in at_home],
                  "errors": 0 if started == battles else 1}))
PY

status=0
xvfb-run -a -s "-screen 0 1280x800x24" python3 "$work/play.py" "$build" "$work" "$battles" \
    > "$work/result.txt" || status=$?
cat "$work/result.txt"
if [ -n "$out" ]; then
    mkdir -p "$out"
    cp "$work/result.txt" "$work/points.txt" "$out/"
    cp "$work/frames.log" "$work/marks.txt" "$out/" 2> /dev/null || true
fi
exit $status
