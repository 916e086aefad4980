#!/usr/bin/env python3
"""How often the bot's landing predictor names the cell a shot really rests in.

  scripts/check-aims.py [--levels 1-1400] [--every 12] [--seeds 10] [--bot casual] [--jobs J]

Plays every EVERY-th level of the range with the bot over SEEDS seeds, each shot's line
carrying the predicted cell (lumarids-sim --predict), and prints the share of fired shots
that rested where predicted, by game type and by how the traced path ended (on a ball, at
the top wall, at the bottom). For one level and angle, `lumarids-sim --level N --shots A
--predict --report text` prints the predicted and the real cell.
"""
import argparse
import collections
import json
import os
import subprocess
import sys

MODES = {1: "top stars", 2: "animals", 3: "rescue", 4: "witches", 5: "machines"}


def level_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", default="1-1400")
    parser.add_argument("--every", type=int, default=12)
    parser.add_argument("--seeds", type=int, default=10)
    parser.add_argument("--bot", default="casual")
    parser.add_argument("--jobs", type=int, default=0)
    parser.add_argument("--sim", default=os.path.join(os.path.dirname(__file__), "..", "build",
                                                      "bin", "lumarids-sim"))
    args = parser.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    tally = collections.defaultdict(lambda: [0, 0])  # (mode, end) -> [shots, agreed]
    for level in level_range(args.levels)[::args.every]:
        command = [args.sim, "--level", str(level), "--bot", args.bot, "--predict", "--runs",
                   str(args.seeds)]
        if args.jobs:
            command += ["--jobs", str(args.jobs)]
        done = subprocess.run(command, capture_output=True, text=True, env=env)
        if done.returncode != 0:
            sys.exit(f"level {level}: {done.stderr.strip()}")
        summary = json.loads(done.stdout)
        with open(os.path.join(os.path.dirname(__file__), "..", "assets", "levels",
                               f"level{level}.txt")) as f:
            mode = json.load(f)["gamemode"]
        for end, counts in summary.get("predictions", {}).items():
            for key in ((mode, end), (mode, "all"), (0, end), (0, "all")):
                tally[key][0] += counts["shots"]
                tally[key][1] += counts["agreed"]
        print(f"level {level}: " + ", ".join(
            f"{end} {c['agreed']}/{c['shots']}" for end, c in summary.get("predictions", {}).items()),
            file=sys.stderr)
    print(f"{'game type':<10} {'path ends':<8} {'shots':>7} {'agreed':>7} {'share':>8}")
    for (mode, end), (shots, agreed) in sorted(tally.items()):
        name = MODES.get(mode, "all")
        print(f"{name:<10} {end:<8} {shots:>7} {agreed:>7} {100.0 * agreed / shots:>7.2f}%")


if __name__ == "__main__":
    main()
