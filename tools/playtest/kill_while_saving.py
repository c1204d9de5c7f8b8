#!/usr/bin/env python3
"""Kills a game that is saving, over and over, and checks that no save file is ever lost or
damaged: after each kill the balance and the progress on disk are the last save that finished or
the one that was being written, and the next start of the game loads them back whole.

The game is `playtest script` on one data folder; it saves the balance and the progress in turn,
one command at a time, so that at most one save is under way when the kill comes.

    kill_while_saving.py --playtest build/release/playtest [--kills 200] [--seed 1]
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


class Saver:
    """Saves in a loop until killed, remembering what finished and what was under way."""

    def __init__(self, game, first):
        self.game = game
        self.next = first
        self.finished = {"celulasMadre": None, "estrellas": None}
        self.under_way = None  # (field, value) sent and not yet answered
        self.error = None

    def loop(self):
        try:
            while True:
                field = "celulasMadre" if self.next % 2 == 0 else "estrellas"
                value = self.next if field == "celulasMadre" else self.next % 91
                self.under_way = (field, value)
                answer = ask(self.game, "set %s %d" % (field, value))
                if "refused" in answer:
                    self.error = "a save was refused: %s" % answer["refused"]
                    return
                self.finished[field] = value
                self.under_way = None
                self.next += 1
        except (EOFError, BrokenPipeError, ValueError, OSError):
            return  # the kill


def check_files(documents, saver, expected):
    """What is wrong with the files after a kill, or None."""
    balance = read_json(os.path.join(documents, "cmglobal.json"))
    progress = read_json(os.path.join(documents, "global.json"))
    # A first run writes nothing, so a file that no save has finished yet may well be missing;
    # one that a save did write must never be gone.
    for field, record in (("celulasMadre", balance), ("estrellas", progress)):
        if record is None and (expected[field] is not None or saver.finished[field] is not None):
            return "a save file is gone (balance %s, progress %s)" % (
                balance is not None, progress is not None)
    for field, found in (("celulasMadre", (balance or {}).get("valor")),
                         ("estrellas", (progress or {}).get("estrellas"))):
        allowed = {expected[field]}
        if saver.finished[field] is not None:
            allowed = {saver.finished[field]}
        if saver.under_way and saver.under_way[0] == field:
            allowed.add(saver.under_way[1])
        if found not in allowed:
            return "%s on disk is %r, not the last finished save nor the one under way (%s)" % (
                field, found, sorted(allowed))
        expected[field] = found
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--playtest", required=True, help="the playtest tool")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--flavour", default="google", choices=["google", "apple"])
    args = parser.parse_args()
    chance = random.Random(args.seed)

    data = tempfile.mkdtemp(prefix="quenbrill-kill-")
    documents = os.path.join(data, "documents")
    failure = None
    kills_in_save = 0
    cut_short = 0
    saves = 0
    next_value = 1
    # What each file held after the last kill; None while no save of it has finished.
    expected = {"celulasMadre": None, "estrellas": None}
    def start_whole(kill):
        """Starts the game; what is wrong with its start, or None."""
        game = start(args.playtest, data, args.flavour)
        state = ask(game, "wait 3500")
        if state["scene"] != "escenaHome" or state["errors"]:
            return game, "kill %d: the game did not start whole: %s" % (kill, state)
        # Every start after a kill must load back what the files hold.
        if kill > 1 and state["celulasMadre"] != (expected["celulasMadre"] or 0):
            return game, "kill %d: the balance loaded as %s, the file holds %s" % (
                kill - 1, state["celulasMadre"], expected["celulasMadre"])
        damaged = [n for n in os.listdir(documents) if n.endswith(".damaged")] \
            if os.path.isdir(documents) else []
        if damaged:
            return game, "kill %d: the start after it found %s damaged" % (
                kill - 1, ", ".join(damaged))
        return game, None

    kill = 0
    try:
        for kill in range(1, args.kills + 1):
            game, failure = start_whole(kill)
            if failure:
                game.kill()
                break
            saver = Saver(game, next_value)
            thread = threading.Thread(target=saver.loop, daemon=True)
            thread.start()
            time.sleep(chance.uniform(0.02, 0.4))
            kills_in_save += saver.under_way is not None
            os.kill(game.pid, signal.SIGKILL)
            game.wait()
            thread.join(5)
            saves += saver.next - next_value
            next_value = saver.next + 1
            if saver.error:
                failure = "kill %d: %s" % (kill, saver.error)
                break
            # A temporary file left beside the saves means the kill cut a write short.
            cut_short += any(n.startswith(".tmp-") for n in os.listdir(documents)) \
                if os.path.isdir(documents) else 0
            failure = check_files(documents, saver, expected)
            if failure:
                failure = "kill %d: %s" % (kill, failure)
                break
        if not failure:
            game, failure = start_whole(args.kills + 1)
            game.stdin.close()
            game.wait()
        leftovers = [n for n in os.listdir(documents) if n.startswith(".tmp-")]
    finally:
        if failure:
            print("the data folder is kept in %s" % data, file=sys.stderr)
        else:
            shutil.rmtree(data, ignore_errors=True)

    print("%-28s %8s" % ("", "count"))
    print("%-28s %8d" % ("kills", kill if failure else args.kills))
    print("%-28s %8d" % ("kills with a save asked", kills_in_save))
    print("%-28s %8d" % ("kills cutting a write short", cut_short))
    print("%-28s %8d" % ("saves finished", saves))
    print("%-28s %8d" % ("half-written files left", len(leftovers)))
    print(json.dumps({"kills": args.kills, "killsDuringSave": kills_in_save,
                      "killsCuttingAWrite": cut_short, "saves": saves,
                      "errors": 1 if failure else 0, "failure": failure}))
    if failure:
        print("kill_while_saving: %s (seed %d)" % (failure, args.seed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
