#!/usr/bin/env bash
# Plays the real game in a window on a virtual X display: real mouse clicks and key presses,
# screenshots of the whole screen compared before and after. Also checks that a bad option and a
# missing display each end the game with one line and a failing exit status.
#   tests/window/play_in_window.sh build/release/quenbrill
set -uo pipefail

game=${1:?usage: play_in_window.sh BUILD/quenbrill}
game=$(realpath "$game")
work=$(mktemp -d /tmp/quenbrill-window-XXXXXX)
failures=0
# A sanitizer build still stops at the first memory fault; leaks are left to the headless tests,
# since the X libraries, which SDL unloads at the end, keep a few allocations of their own.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb_pid=""
game_pid=""

finish() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    if [ "$failures" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "screenshots and logs kept in $work"
    fi
}
trap finish EXIT

pass() { echo "ok: $*"; }
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# One line on standard error, nothing on standard output, and a failing status.
expect_one_line() {
    local what=$1 status=$2 out=$3 err=$4
    local lines
    lines=$(wc -l <"$err")
    if [ "$status" -ne 0 ] && [ "$lines" -eq 1 ] && [ ! -s "$out" ] && grep -q '^quenbrill: ' "$err"; then
        pass "$what: $(cat "$err")"
    else
        fail "$what: status $status, $lines lines: $(head -c 400 "$err")"
    fi
}

# --- without a window ------------------------------------------------------------------------
timeout 20 "$game" --size banana >"$work/bad.out" 2>"$work/bad.err"
expect_one_line "a bad size" $? "$work/bad.out" "$work/bad.err"
timeout 20 "$game" --no-such-option >"$work/bad2.out" 2>"$work/bad2.err"
expect_one_line "an unknown option" $? "$work/bad2.out" "$work/bad2.err"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$work/none" \
    SDL_AUDIODRIVER=dummy timeout 20 "$game" >"$work/nodisplay.out" 2>"$work/nodisplay.err"
status=$?
expect_one_line "no display" $status "$work/nodisplay.out" "$work/nodisplay.err"
grep -q "cannot open a window" "$work/nodisplay.err" || fail "no display: the line does not say so"
# A copy of the game with no assets beside it, then with assets but no fonts.
mkdir -p "$work/alone"
cp "$game" "$work/alone/quenbrill"
timeout 20 "$work/alone/quenbrill" >"$work/alone.out" 2>"$work/alone.err"
expect_one_line "no assets" $? "$work/alone.out" "$work/alone.err"
grep -q "assets" "$work/alone.err" || fail "no assets: the line does not name the folder"
mkdir -p "$work/alone/assets"
DISPLAY=:0 timeout 20 "$work/alone/quenbrill" >"$work/nofont.out" 2>"$work/nofont.err"
expect_one_line "no fonts" $? "$work/nofont.out" "$work/nofont.err"
grep -q "Ubahn.otf" "$work/nofont.err" || fail "no fonts: the line does not name the font"
rm -rf "$work/alone"
if timeout 20 "$game" --help >"$work/help.out" 2>&1 && grep -q -- "--size" "$work/help.out"; then
    pass "--help"
else
    fail "--help: $(head -c 300 "$work/help.out")"
fi

# --- in a window -----------------------------------------------------------------------------
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display_number=$(head -n1 "$work/display")
if [ -z "$display_number" ]; then
    fail "the virtual display did not start: $(cat "$work/xvfb.log")"
    exit 1
fi
export DISPLAY=":$display_number"

mkdir -p "$work/data"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" \
    "$game" --size 960x640 >"$work/game.out" 2>"$work/game.err" &
game_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quenbrill$' 2>/dev/null | head -n1)
if [ -z "$window" ]; then
    fail "no window appeared: $(head -c 400 "$work/game.err")"
    exit 1
fi
pass "the window opened"
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
[ "$WIDTH" = 960 ] && [ "$HEIGHT" = 640 ] && pass "960x640" || fail "window is ${WIDTH}x${HEIGHT}"

shot() { import -window root "$work/$1.png"; }
# The mean brightness, 0..1, of the window's part of a screenshot.
brightness() {
    convert "$work/$1.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colorspace Gray \
        -format '%[fx:mean]' info:
}
# How many pixels differ between two screenshots, inside the window.
difference() {
    local shot
    for shot in "$1" "$2"; do
        convert "$work/$shot.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$shot-w.png"
    done
    compare -metric AE "$work/$1-w.png" "$work/$2-w.png" null: 2>&1 | cut -d' ' -f1
}
# Clicks a point given in content units of the 480 x 320 area (2 pixels each in this window).
click() {
    xdotool mousemove --window "$window" $(($1 * 2)) $(($2 * 2))
    sleep 0.2
    xdotool click 1
}
alive() { kill -0 "$game_pid" 2>/dev/null || { fail "the game ended: $(tail -c 600 "$work/game.err")"; exit 1; }; }

# The first screen shows after the splash.
sleep 6
alive
shot first
bright=$(brightness first)
if awk -v b="$bright" 'BEGIN { exit !(b > 0.01) }'; then
    pass "the first screen is not black (mean $bright)"
else
    fail "the first screen is black (mean $bright)"
fi
# Still screens stay still.
sleep 1
shot again
same=$(difference first again)
[ "${same%.*}" -lt 2000 ] && pass "a still screen stays still ($same pixels)" ||
    fail "the screen changes by itself ($same pixels)"

# How many pixels differ between two screenshots inside a rectangle of content units.
region_difference() {
    local a=$1 b=$2 geometry="$(($5 * 2))x$(($6 * 2))+$((X + $3 * 2))+$((Y + $4 * 2))"
    convert "$work/$a.png" -crop "$geometry" +repage "$work/$a-r.png"
    convert "$work/$b.png" -crop "$geometry" +repage "$work/$b-r.png"
    compare -metric AE "$work/$a-r.png" "$work/$b-r.png" null: 2>&1 | cut -d' ' -f1
}
# Clicks, waits, and checks that the screen changed from the shot before.
step() {
    local name=$1 x=$2 y=$3 pause=$4 before=$5
    click "$x" "$y"
    sleep "$pause"
    alive
    shot "$name"
    local changed
    changed=$(difference "$before" "$name")
    if [ "${changed%.*}" -gt 2000 ]; then
        pass "$name: the click changed the screen ($changed pixels)"
    else
        fail "$name: the click changed nothing ($changed pixels)"
    fi
}

# Into the first level as a new player: play, no tutorial, the first world, its first level,
# past the upgrades screen's first-visit description, onwards, and past the level's goals.
step play 240 110 2 first
step no-tutorial 159 183 2 play
step world 240 88 2 no-tutorial
step level-grid 61 120 3 world
step description-closed 240 285 2 level-grid
step goals 450 29 5 description-closed
step battle 240 200 3 goals

# The DNA grows; a defender bought with the first add button walks down the second lane.
sleep 9
click 28 290
sleep 0.5
click 200 150
sleep 1
shot placed
sleep 2
shot walked
walked=$(region_difference placed walked 90 125 250 45)
[ "${walked%.*}" -gt 500 ] && pass "a defender walks in the second lane ($walked pixels)" ||
    fail "nothing moves in the second lane ($walked pixels)"

# The back key pauses the battle.
xdotool key --window "$window" Escape
sleep 2
alive
shot paused
paused=$(difference walked paused)
[ "${paused%.*}" -gt 2000 ] && pass "Escape pauses the battle ($paused pixels)" ||
    fail "Escape changed nothing ($paused pixels)"
shot paused-later
sleep 1
shot paused-still
still=$(region_difference paused-later paused-still 90 125 250 45)
[ "${still%.*}" -lt 200 ] && pass "the paused battle stands still ($still pixels)" ||
    fail "the paused battle moves ($still pixels)"

# The device identifier was made in the player's folder, beside the documents.
if [ -s "$work/data/quenbrill/device-id" ]; then
    pass "the device identifier is kept in the player's folder"
else
    fail "no device identifier in $work/data/quenbrill: $(ls -R "$work/data")"
fi

# Closing the window ends the game cleanly.
kill -TERM "$game_pid"
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    fail "the game did not end when asked"
else
    wait "$game_pid"
    status=$?
    [ "$status" -eq 0 ] && pass "the game ended cleanly" ||
        fail "the game ended with status $status: $(tail -c 600 "$work/game.err")"
fi
game_pid=""

if [ "$failures" -eq 0 ]; then
    echo "the game in a window: all checks passed"
else
    echo "the game in a window: $failures checks failed"
    exit 1
fi
