#!/usr/bin/env python3
"""Kills a game that is saving, over and over, and checks that no save is ever lost, damaged or
half made: after each kill the balance and the progress on disk are the last save that finished
or the one that was being written, and the next start of the game loads them back whole. Saves
of one file (the balance, the progress) alternate with saves of both as one unit, as a purchase
or a win makes them, whose two files must always belong to the same save.

The game is `playtest script` on one data folder; it saves one command at a time, so that at most
one save is under way when the kill comes.

With --erase every kill comes instead within a few milliseconds of the player accepting to erase
all progress on the options screen: the preferences (Spanish, music and effects off) must be on
disk after every kill and unchanged, and the progress and the balance both as they were or both
erased.

    kill_while_saving.py --playtest build/release/playtest [--kills 200] [--seed 1] [--erase]
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time


def start(playtest, data, flavour):
    return subprocess.Popen(
        [playtest, "--data", data, "--flavour", flavour, "script"],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
        text=True, bufsize=1, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))


def ask(game, command):
    game.stdin.write(command + "\n")
    game.stdin.flush()
    line = game.stdout.readline()
    if not line:
        raise EOFError("the game ended while asked '%s'" % command)
    return json.loads(line)


def read_json(path):
    try:
        with open(path, "rb") as f:
            return json.loads(f.read().decode("utf-8"))
    except FileNotFoundError:
        return None


# The saves, in turn: (command, what it leaves on disk from the state before it).
def save_balance(state, n):
    return "set celulasMadre %d" % n, (n, state[1])


def save_stars(state, n):
    return "set estrellas %d" % (n % 91), (state[0], n % 91)


def save_both(state, n):
    return "save %d" % n, (n, n % 91)


ROUND = (save_both, save_balance, save_both, save_stars)


class Saver:
    """Saves in a loop until killed, remembering what finished and what was under way."""

    def __init__(self, game, first, state):
        self.game = game
        self.next = first
        self.finished = state  # (balance, stars) on disk after the last save that finished
        self.under_way = None  # (kind, state after it) sent and not yet answered
        self.error = None

    def loop(self):
        try:
            while True:
                kind = ROUND[self.next % len(ROUND)]
                command, after = kind(self.finished, self.next)
                self.under_way = (kind, after)
                answer = ask(self.game, command)
                if "refused" in answer:
                    self.error = "a save was refused: %s" % answer["refused"]
                    return
                self.finished = after
                self.under_way = None
                self.next += 1
        except (EOFError, BrokenPipeError, ValueError, OSError):
            return  # the kill


def on_disk(documents):
    """(balance, stars) as the next start will find them; None for a file that is not there.

    A save of both files that was committed (its record is there) is finished by the start: its
    staged files take their places."""
    committed = os.path.exists(os.path.join(documents, ".unidad-en-curso.json"))

    def record(name):
        staged = os.path.join(documents, ".nuevo-" + name)
        return read_json(staged if committed and os.path.exists(staged)
                         else os.path.join(documents, name))
    balance = record("cmglobal.json")
    progress = record("global.json")
    return (balance.get("valor") if balance is not None else None,
            progress.get("estrellas") if progress is not None else None)


def check_files(found, saver):
    """What is wrong with the files after a kill, or None."""
    allowed = [saver.finished]
    if saver.under_way:
        allowed.append(saver.under_way[1])
    if found in allowed:
        return None
    if saver.under_way and saver.under_way[0] is save_both:
        return "a save of both files was cut in two: on disk %r, allowed %r" % (found, allowed)
    return "on disk %r is not the last finished save nor the one under way %r" % (found, allowed)


# The preferences of the erase rounds: none of them is a first-run value.
PREFERENCES = {"musica": False, "fx": False, "idioma": "es"}
ERASE_WINDOW_MS = 8.0  # the acceptance and the whole erase take about 5 ms


def erase_round(game, n, delay_ms):
    """Saves a known game, then accepts the erase-all and kills the game `delay_ms` after.

    Gives (state saved, answered before the kill, what is wrong before the kill or None)."""
    saved = (n, n % 91)
    # No rate prompt over the options screen: the counter is put out of its reach first.
    for command in ("set appAbierta -9999999999", "save %d" % n, "open escenaOpciones",
                    "press Borrar todo el progreso", "wait 200"):
        answer = ask(game, command)
        if "refused" in answer:
            return saved, False, "'%s' was refused: %s" % (command, answer["refused"])
    if "Aceptar" not in answer["texts"]:
        return saved, False, "the erase-all confirmation did not open: %s" % answer["texts"]
    game.stdin.write("press Aceptar\n")
    game.stdin.flush()
    time.sleep(delay_ms / 1000.0)
    os.kill(game.pid, signal.SIGKILL)
    game.wait()
    # The answer is in the pipe when the erase ended before the kill.
    answered = bool(game.stdout.readline())
    return saved, answered, None


def check_erase(documents, saved, answered):
    """What is wrong with the files after a kill during an erase-all, or None."""
    preferences = read_json(os.path.join(documents, "preferencias.json"))
    if preferences != PREFERENCES:
        return "the preferences on disk are %r, not %r" % (preferences, PREFERENCES)
    found = on_disk(documents)
    if found not in (saved, (0, 0)):
        return "on disk %r is neither the saved %r nor erased" % (found, saved)
    if answered and found != (0, 0):
        return "the erase ended before the kill, yet %r is on disk" % (found,)
    return None


def erase_main(args, chance, documents, start_whole):
    """The --erase rounds; gives the failure or None."""
    os.makedirs(documents, exist_ok=True)
    with open(os.path.join(documents, "preferencias.json"), "w") as f:
        json.dump(PREFERENCES, f)
    # Whole milliseconds after the acceptance: [kills, old, erased, inside, answered], where a
    # kill inside the erase left a write or the erased records' unit cut short.
    buckets = {}
    failure = None
    expected = (None, None)  # nothing saved before the first round
    kill = 0
    for kill in range(1, args.kills + 1):
        game, failure = start_whole(kill, expected)
        if failure:
            game.kill()
            break
        delay = chance.uniform(0, ERASE_WINDOW_MS)
        saved, answered, failure = erase_round(game, 100 + kill, delay)
        if failure:
            game.kill()
            failure = "kill %d: %s" % (kill, failure)
            break
        failure = check_erase(documents, saved, answered)
        if failure:
            failure = "kill %d (%.2f ms after the acceptance): %s" % (kill, delay, failure)
            break
        erased = on_disk(documents) == (0, 0)
        inside = bool(unit_files(documents)) or any(
            n.startswith(".tmp-") for n in os.listdir(documents))
        bucket = buckets.setdefault(int(delay), [0, 0, 0, 0, 0])
        for i, counted in enumerate((True, not erased, erased, inside, answered)):
            bucket[i] += counted
        expected = on_disk(documents)
    if not failure:
        game, failure = start_whole(args.kills + 1, expected)
        game.stdin.close()
        game.wait()

    row = "%-20s %6s %6s %7s %7s %9s"
    print(row % ("ms after accepting", "kills", "old", "erased", "inside", "answered"))
    for ms in sorted(buckets):
        print(row % ("%d-%d" % (ms, ms + 1), *buckets[ms]))
    totals = [sum(b[i] for b in buckets.values()) for i in range(5)]
    print(row % ("all", *totals))
    print(json.dumps({"kills": kill if failure else args.kills, "killsOld": totals[1],
                      "killsErased": totals[2], "killsInsideErase": totals[3],
                      "answeredBeforeKill": totals[4],
                      "preferencesLost": 0 if not failure or "preferences" not in failure else 1,
                      "errors": 1 if failure else 0, "failure": failure}))
    return failure


def unit_files(documents):
    return [n for n in os.listdir(documents)
            if n.startswith(".nuevo-") or n == ".unidad-en-curso.json"] \
        if os.path.isdir(documents) else []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--playtest", required=True, help="the playtest tool")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--flavour", default="google", choices=["google", "apple"])
    parser.add_argument("--erase", action="store_true",
                        help="kill during erase-all rather than during saves")
    args = parser.parse_args()
    chance = random.Random(args.seed)

    data = tempfile.mkdtemp(prefix="quenbrill-kill-")
    documents = os.path.join(data, "documents")
    failure = None
    kills_in_save = 0
    kills_in_unit = 0
    cut_short = 0
    units_cut = 0
    saves = 0
    next_value = 1
    # What the files held after the last kill; None for a file no save has written yet.
    expected = (None, None)

    def start_whole(kill, expected):
        """Starts the game on files that hold `expected`; what is wrong with its start, or
        None."""
        game = start(args.playtest, data, args.flavour)
        state = ask(game, "wait 3500")
        if state["scene"] != "escenaHome" or state["errors"]:
            return game, "kill %d: the game did not start whole: %s" % (kill, state)
        # Every start after a kill must load back what the files hold, and finish or drop a
        # save of both files that the kill cut short.
        if kill > 1 and state["celulasMadre"] != (expected[0] or 0):
            return game, "kill %d: the balance loaded as %s, the file holds %s" % (
                kill - 1, state["celulasMadre"], expected[0])
        if unit_files(documents):
            return game, "kill %d: the start after it left %s" % (
                kill - 1, ", ".join(unit_files(documents)))
        damaged = [n for n in os.listdir(documents) if ".damaged" in n] \
            if os.path.isdir(documents) else []
        if damaged:
            return game, "kill %d: the start after it found %s damaged" % (
                kill - 1, ", ".join(damaged))
        return game, None

    if args.erase:
        try:
            failure = erase_main(args, chance, documents, start_whole)
        finally:
            if failure:
                print("the data folder is kept in %s" % data, file=sys.stderr)
            else:
                shutil.rmtree(data, ignore_errors=True)
        if failure:
            print("kill_while_saving: %s (seed %d)" % (failure, args.seed), file=sys.stderr)
            return 1
        return 0

    kill = 0
    try:
        for kill in range(1, args.kills + 1):
            game, failure = start_whole(kill, expected)
            if failure:
                game.kill()
                break
            saver = Saver(game, next_value, expected)
            thread = threading.Thread(target=saver.loop, daemon=True)
            thread.start()
            time.sleep(chance.uniform(0.02, 0.4))
            os.kill(game.pid, signal.SIGKILL)
            game.wait()
            thread.join(5)
            kills_in_save += saver.under_way is not None
            kills_in_unit += saver.under_way is not None and saver.under_way[0] is save_both
            saves += saver.next - next_value
            next_value = saver.next + 1
            if saver.error:
                failure = "kill %d: %s" % (kill, saver.error)
                break
            # A temporary file left beside the saves means the kill cut a write short; staged
            # files or a commit record, that it came inside a save of both files.
            cut_short += any(n.startswith(".tmp-") for n in os.listdir(documents)) \
                if os.path.isdir(documents) else 0
            units_cut += bool(unit_files(documents))
            found = on_disk(documents)
            failure = check_files(found, saver)
            if failure:
                failure = "kill %d: %s" % (kill, failure)
                break
            expected = found
        if not failure:
            game, failure = start_whole(args.kills + 1, expected)
            game.stdin.close()
            game.wait()
            if not failure and on_disk(documents) != expected:
                failure = "the files after the last start hold %r, not %r" % (
                    on_disk(documents), expected)
        leftovers = [n for n in os.listdir(documents) if n.startswith(".tmp-")]
    finally:
        if failure:
            print("the data folder is kept in %s" % data, file=sys.stderr)
        else:
            shutil.rmtree(data, ignore_errors=True)

    print("%-34s %8s" % ("", "count"))
    print("%-34s %8d" % ("kills", kill if failure else args.kills))
    print("%-34s %8d" % ("kills with a save asked", kills_in_save))
    print("%-34s %8d" % ("kills with a save of both asked", kills_in_unit))
    print("%-34s %8d" % ("kills cutting a write short", cut_short))
    print("%-34s %8d" % ("kills inside a save of both", units_cut))
    print("%-34s %8d" % ("saves finished", saves))
    print("%-34s %8d" % ("half-written files left", len(leftovers)))
    print(json.dumps({"kills": args.kills, "killsDuringSave": kills_in_save,
                      "killsDuringSaveOfBoth": kills_in_unit, "killsCuttingAWrite": cut_short,
                      "killsInsideSaveOfBoth": units_cut, "saves": saves,
                      "errors": 1 if failure else 0, "failure": failure}))
    if failure:
        print("kill_while_saving: %s (seed %d)" % (failure, args.seed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
