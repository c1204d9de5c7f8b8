#!/usr/bin/env bash
# Records a crowded battle from the real game and measures the mix.
#
#   tools/measure/record_battle.sh BUILD_DIR OUT_DIR [SECONDS [DATA_DIR]]
#
# The game runs in its own window under Xvfb with SDL's disk audio driver, so what the mixer
# sends to the sound card lands in OUT_DIR/battle.raw (signed 16-bit little-endian stereo at
# 44100 Hz, as the game opens the mixer). A progress with every level open is made first by the
# headless campaign; xdotool then walks the real menus to world 3's fifth level, fills the four
# lanes with defenders and lets the viruses come. To compare two builds on the same field, pass
# the data folder of an earlier run (the script prints where it kept it); it is copied, not
# changed. The script prints the peak, the clipped
# samples and the loudness over time, and draws OUT_DIR/battle.png, a spectrogram.
#
# It needs xvfb-run, xdotool, sox and python3, plays for a few real minutes, and is kept out of
# the checks on purpose.
set -euo pipefail

build=$(realpath "${1:?usage: record_battle.sh BUILD_DIR OUT_DIR [SECONDS]}")
out=$(realpath -m "${2:?usage: record_battle.sh BUILD_DIR OUT_DIR [SECONDS]}")
seconds=${3:-60}
given=${4:-}
mkdir -p "$out"

for tool in xvfb-run xdotool sox python3; do
    command -v "$tool" > /dev/null || { echo "record_battle.sh: $tool is missing" >&2; exit 1; }
done

# A progress that has been through two worlds, with world 3's levels opened by hand (the level
# flags carry no digest). The headless player's device identifier goes with it, so the digests
# hold in the real game too.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/xdg"
if [ -n "$given" ]; then
    cp -r "$given" "$work/data"
else
    mkdir -p "$work/data"
    "$build/playtest" --seed 3 --data "$work/data" campaign --player steady \
        > "$work/campaign.json" || true # it says what it missed; the progress is what counts
    test -s "$work/data/documents/global.json"
python3 - "$work/data/documents/global.json" <<'PY'
import json, sys
path = sys.argv[1]
progress = json.load(open(path))
for level in progress["datosNiveles"]["M3"]["niveles"]:
    level["desbloqueado"] = True
json.dump(progress, open(path, "w"), indent=2)
PY
    printf 5ad1c0de5ad1c0de5ad1c0de5ad1c0de > "$work/data/device-id"
fi
rm -rf "$out/data" && cp -r "$work/data" "$out/data"
echo "progress kept in $out/data"

cat > "$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
# Runs inside Xvfb: starts the game and plays it with the mouse. Window coordinates are the
# content's 480x320 doubled.
set -euo pipefail
game=$1 data=$2 raw=$3 marks=$4 seconds=$5
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw "$game" --data "$data" > /dev/null 2>&1 &
pid=$!
trap 'kill $pid 2> /dev/null || true' EXIT
at() { echo "$1 $(( $(stat -c %s "$raw") / 4 ))" >> "$marks"; } # frames recorded so far
sleep 4
w=$(xdotool search --onlyvisible --name . | head -1)
tap() { xdotool mousemove --window "$w" "$1" "$2" click 1; }
swipe() {
    xdotool mousemove --window "$w" 750 330 mousedown 1
    for x in 650 550 450 350 250; do xdotool mousemove --window "$w" $x 330; sleep 0.03; done
    xdotool mouseup 1
    sleep 1
}
tap 480 220; sleep 1.5            # Play
swipe; swipe                      # to the stomach
tap 480 330; sleep 2              # its levels
tap 836 240; sleep 3              # level 5
tap 900 60; sleep 3               # past the upgrades, onto the goals panel
at music; sleep 6; at battle      # the world's music alone, then play starts
tap 480 320; sleep 1
buttons=(57 151 245 339 433 527)
lanes=(205 295 385 475)
end=$((SECONDS + seconds)); i=0
while [ $SECONDS -lt $end ]; do
    tap "${buttons[$((i % 6))]}" 585; tap 600 "${lanes[$((i % 4))]}"
    i=$((i + 1)); sleep 0.4
    # How crowded the field is, half-way through.
    if [ $i -eq 60 ] && command -v import > /dev/null; then
        import -window root "$(dirname "$marks")/fight.png"
    fi
done
at end
PLAY
chmod +x "$work/play.sh"
rm -f "$out/battle.raw" "$out/marks"
XDG_DATA_HOME="$work/xdg" xvfb-run -a -s "-screen 0 1280x800x24" "$work/play.sh" "$build/quenbrill" "$work/data" \
    "$out/battle.raw" "$out/marks" "$seconds"

sox -t raw -r 44100 -e signed -b 16 -c 2 -L "$out/battle.raw" "$out/battle.wav"
sox "$out/battle.wav" -n spectrogram -x 1600 -y 513 -t "crowded battle, level 3-5" \
    -o "$out/battle.png"
python3 - "$out/battle.raw" "$out/marks" <<'PY'
import array, math, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder != "little":
    samples.byteswap()
marks = dict(line.split() for line in open(sys.argv[2]))
rate = 44100

def db(v):
    return 20 * math.log10(v) if v > 0 else -math.inf

def measure(first, last):
    part = samples[2 * first:2 * last]
    peak = max((abs(s) for s in part), default=0)
    clipped = sum(1 for s in part if s >= 32767 or s <= -32767)
    power = sum(s * s for s in part) / max(len(part), 1)
    return db(peak / 32768), clipped, db(math.sqrt(power) / 32768)

music, battle, end = (int(marks[k]) for k in ("music", "battle", "end"))
start = battle + 5 * rate # the first placements have reached the viruses
print("part           peak dBFS  clipped  RMS dBFS")
for name, a, b in (("music alone", music, battle), ("crowded fight", start, end)):
    p, c, r = measure(a, b)
    print(f"{name:14} {p:9.2f} {c:8d} {r:9.2f}")
print("second  peak dBFS  clipped  RMS dBFS")
worst = []
for s in range(battle // rate, end // rate):
    p, c, r = measure(s * rate, (s + 1) * rate)
    worst.append(r)
    print(f"{s - battle // rate:6d} {p:10.2f} {c:8d} {r:9.2f}")
# Loudness in 400 ms windows through the fight: the loudest and the median.
windows = []
step = rate * 4 // 10
for a in range(start, end - step, step):
    windows.append(measure(a, a + step)[2])
windows.sort()
print(f"400 ms RMS through the fight: median {windows[len(windows) // 2]:.2f}, "
      f"loudest {windows[-1]:.2f} dBFS")
PY
