#!/usr/bin/env python3
"""Tunes levels to the difficulty plan with the casual bot, every core busy.

  scripts/tune-levels.py [--levels 61-1400 or a list like 61-70,421] [--seeds 100] [--jobs N] [--work DIR]
                           [--bot casual] [--max-limit 100] [--check] [--write]

For each level of the range (the plan: assets/levels/plan.tsv):
  1. the level is made with a generous Limit and the bot plays it over SEEDS seeds, each game
     stopped at the win; the shots a won game took from the Limit (the Limit less the moves
     left at the win) give the win rate at every smaller Limit;
  2. the Limit whose rate is nearest the plan is played again over the same seeds, to the
     end: the measured rate, and the winning scores for the stars (one star at the win, two
     at about the median winning score, three reached by 10-30 % of winning games). Off the
     plan by more than 0.08, the Limit moves by one and the level is played again;
  3. a level the bot cannot win often enough even with the generous Limit, or whose rate
     jumps past the plan from one Limit to the next, is made again on an easier or a harder
     board (the "board" step of its row: each step moves the board's difficulty by one
     notch: colours, balls, blockers, special kinds) and tuned from step 1; so is one that
     would need fewer than 8 shots (a lottery) or more than 100 (a slog).
A finished level is kept in WORK/level<N>.json, so a stopped run resumes where it was; a
level is tuned again only when its file is removed or --levels names it with --again (from
the board and Limit it was left at).
Progress (levels done, games a second, time left) goes to standard error. --write merges
every finished level into assets/levels/tuning.tsv and remakes the level files and the
catalogue with levelgen.

--check plays each level once, at the Limit and board its row of the table has, and keeps
the result in the same form: after a change to the bot or the game it tells which levels are
now off the plan (those to tune again, from their row, with --again), and --write takes the
new figures and stars of the others. The summary counts the levels whose three-star
threshold is reached by fewer than 10 % or more than 30 % of the winning games.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LEVELS = os.path.join(ROOT, "assets", "levels")
TOLERANCE = 0.08  # measured win rate within this of the plan
LOWEST, HIGHEST = 0.25, 0.97
MAX_BOARD_STEP = 10
MAX_ROUNDS = 8  # plays at one Limit after the first, before the board changes
MIN_LIMIT = 8  # fewer shots than this make a level a lottery: its board gets harder
MAX_LIMIT = 100  # more than this make a level a slog: its board gets easier


def read_tsv(path):
    rows, columns = [], None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if columns is None:
                columns = fields
                continue
            rows.append(dict(zip(columns, fields)))
    return columns, rows


def level_range(text):
    """Levels from "A-B", "N" or a comma-separated list of those."""
    levels = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        levels += range(int(first), int(last or first) + 1)
    return levels


class Tuner:
    def __init__(self, args):
        self.args = args
        self.sim = os.path.join(ROOT, "build", "bin", "lumarids-sim")
        self.levelgen = os.path.join(ROOT, "build", "bin", "levelgen")
        self.env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        self.games = 0
        self.columns, table = read_tsv(os.path.join(LEVELS, "tuning.tsv"))
        self.table = {int(r["level"]): r for r in table}
        # Every level needs a row in a table levelgen reads: the estimates fill the gaps.
        with tempfile.TemporaryDirectory() as folder:
            estimates = os.path.join(folder, "estimates.tsv")
            subprocess.run([self.levelgen, "--write-tuning", estimates], check=True,
                           capture_output=True)
            _, rows = read_tsv(estimates)
        self.base = {int(r["level"]): r for r in rows}
        self.base.update(self.table)

    # --- making and playing a level -----------------------------------------------------------
    def make(self, level, limit, board, folder):
        """The level file with this Limit and board step; its path."""
        table = os.path.join(folder, "table.tsv")
        rows = dict(self.base)
        rows[level] = {"level": str(level), "Limit": str(limit), "score1": "100",
                       "score2": "200", "score3": "300", "planned": "-", "measured": "-",
                       "seeds": "0", "bot": "-", "board": str(board)}
        with open(table, "w") as f:
            f.write("\t".join(self.columns) + "\n")
            for n in range(1, level + 1):
                f.write("\t".join(rows[n][c] for c in self.columns) + "\n")
        subprocess.run([self.levelgen, "--out", folder, "--levels", str(level), "--tuning", table],
                       check=True, capture_output=True, text=True)
        return os.path.join(folder, f"level{level}.txt")

    def play(self, path, level, until_win):
        command = [self.sim, "--level-file", path, "--as-level", str(level), "--bot",
                   self.args.bot, "--seed", "1", "--runs", str(self.args.seeds), "--jobs",
                   str(self.args.jobs)]
        if until_win:
            command.append("--until-win")
        done = subprocess.run(command, capture_output=True, text=True, env=self.env)
        if done.returncode != 0:
            raise RuntimeError(f"level {level}: {done.stderr.strip()}")
        self.games += self.args.seeds
        return json.loads(done.stdout)

    # --- one level ----------------------------------------------------------------------------
    def tune(self, level, planned):
        row = self.table.get(level, {})
        # Tuned again, a level starts from where its last tuning left it.
        done = os.path.join(self.args.work, f"level{level}.json")
        if os.path.exists(done):
            with open(done) as f:
                last = json.load(f)
            row = dict(row, board=str(last["board"]), Limit=str(last["Limit"]))
        board = int(row.get("board", "0") or 0)
        estimate = int(row["Limit"]) if row else 40
        seeds = self.args.seeds
        tried = set()
        with tempfile.TemporaryDirectory(prefix=f"tune{level}-") as folder:
            while True:
                generous = max(2 * estimate + 10, 30)
                path = self.make(level, generous, board, folder)
                summary = self.play(path, level, until_win=True)
                used = sorted(generous - g["moves_left"] for g in summary["games"]
                              if g["result"] == "won")
                rate_at = lambda x: sum(1 for u in used if u <= x) / seeds
                if rate_at(generous) < planned - TOLERANCE / 2 and board > -MAX_BOARD_STEP and \
                        board - 1 not in tried:
                    tried.add(board)
                    board -= 1  # even with shots to spare the bot loses: an easier board
                    continue
                limit = min(range(1, generous + 1), key=lambda x: (abs(rate_at(x) - planned), x))
                if limit < MIN_LIMIT and board < MAX_BOARD_STEP and board + 1 not in tried:
                    tried.add(board)
                    board += 1  # won in a handful of shots: a harder board
                    continue
                if limit > self.args.max_limit and board > -MAX_BOARD_STEP and \
                        board - 1 not in tried:
                    tried.add(board)
                    board -= 1  # won only with shots to burn: an easier board
                    estimate = self.args.max_limit // 2
                    continue
                result = None
                for _ in range(MAX_ROUNDS):
                    path = self.make(level, limit, board, folder)
                    summary = self.play(path, level, until_win=False)
                    rate = summary["won"] / seeds
                    if abs(rate - planned) <= TOLERANCE and LOWEST <= rate <= HIGHEST:
                        result = summary
                        break
                    step = 1 if rate < planned else -1
                    if limit + step < 1 or limit + step > generous:
                        break
                    if (rate < planned) != (rate_at(limit + step) < planned) and \
                            abs(rate_at(limit + step) - planned) > TOLERANCE:
                        break  # one shot more or less jumps past the plan
                    limit += step
                if result is not None or board in tried or abs(board) >= MAX_BOARD_STEP:
                    summary = result or summary
                    break
                tried.add(board)
                # Too many wins close together: a harder board spreads them out.
                board += 1 if rate > planned else -1
                estimate = limit
        return self.result(level, planned, limit, board, summary)

    def check(self, level, planned):
        """The level played once at its row's Limit and board."""
        row = self.base[level]
        limit, board = int(row["Limit"]), int(row.get("board", "0") or 0)
        with tempfile.TemporaryDirectory(prefix=f"check{level}-") as folder:
            summary = self.play(self.make(level, limit, board, folder), level, until_win=False)
        return self.result(level, planned, limit, board, summary)

    def result(self, level, planned, limit, board, summary):
        wins = sorted(g["score"] for g in summary["games"] if g["result"] == "won")
        scores = stars(wins)
        measured = summary["won"] / self.args.seeds
        return {"level": level, "Limit": limit, "scores": scores, "planned": planned,
                "measured": measured, "seeds": self.args.seeds, "bot": self.args.bot,
                "board": board, "three_stars": share_reaching(wins, scores[2]),
                "on_plan": abs(measured - planned) <= TOLERANCE and LOWEST <= measured <= HIGHEST}


def stars(wins):
    """One star at the win, two about the median winning score, three reached by 10-30 %."""
    if not wins:
        return [100, 200, 300]
    down = lambda v: max(100, int(v) // 100 * 100)
    one = down(wins[0] * 0.9)
    # The round score nearest to a fifth of the winning games reaching it; wins close
    # together can make every round score far from a fifth, so the nearest one is taken.
    bars = [down(w) for w in wins if down(w) >= one + 200]
    nearest_fifth = lambda t: (abs(share_reaching(wins, t) - 0.2), -t)
    three = min(bars, key=nearest_fifth) if bars else one + 200
    two = min(max(down(wins[len(wins) // 2]), one + 100), three - 100)
    return [one, two, three]


def share_reaching(wins, score):
    """The share of winning games that reach `score`."""
    return sum(1 for w in wins if w >= score) / len(wins) if wins else 0.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", default="61-1400")
    parser.add_argument("--seeds", type=int, default=100)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--work", default=os.path.join(ROOT, "build", "tuning"))
    parser.add_argument("--bot", default="casual")
    parser.add_argument("--again", action="store_true", help="tune finished levels again")
    parser.add_argument("--max-limit", type=int, default=MAX_LIMIT,
                        help="a level needing more shots gets an easier board")
    parser.add_argument("--check", action="store_true",
                        help="play each level at its row's Limit only and flag those off the plan")
    parser.add_argument("--write", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    _, plan = read_tsv(os.path.join(LEVELS, "plan.tsv"))
    planned = {int(r["level"]): float(r["planned"]) for r in plan}
    tuner = Tuner(args)
    levels = level_range(args.levels)
    todo = [l for l in levels
            if args.again or not os.path.exists(os.path.join(args.work, f"level{l}.json"))]
    started = time.time()
    off, stars_off = [], []
    # Each level's games fill every core already; two levels at a time keep them busy while
    # one of them is being made or summed up.
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        work = tuner.check if args.check else tuner.tune
        futures = {pool.submit(work, l, planned[l]): l for l in todo}
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            result = future.result()
            out = os.path.join(args.work, f"level{result['level']}.json")
            with open(out + ".part", "w") as f:
                json.dump(result, f)
            os.replace(out + ".part", out)
            spent = time.time() - started
            left = spent / done * (len(todo) - done)
            print(f"{done}/{len(todo)} levels, {tuner.games / spent:.0f} games/s, "
                  f"{left / 60:.0f} min left: level {result['level']} Limit {result['Limit']} "
                  f"board {result['board']} {result['measured']:.2f} (plan "
                  f"{result['planned']:.2f}), three stars {result['three_stars']:.0%}"
                  f"{'' if result['on_plan'] else ' OFF PLAN'}", file=sys.stderr, flush=True)
            if not result["on_plan"]:
                off.append(result["level"])
            if not 0.1 <= result["three_stars"] <= 0.3:
                stars_off.append(result["level"])
    print(f"{len(todo)} levels in {(time.time() - started) / 60:.1f} min, {len(off)} off the plan "
          f"{sorted(off)}; three stars outside 10-30 % of the wins: {len(stars_off)} "
          f"{sorted(stars_off)}", file=sys.stderr)
    if args.write:
        write_table(args.work)


def write_table(work):
    path = os.path.join(LEVELS, "tuning.tsv")
    with open(path) as f:
        lines = f.read().splitlines()
    header = [l for l in lines if l.startswith("#")]
    columns, rows = read_tsv(path)
    table = {int(r["level"]): r for r in rows}
    for name in os.listdir(work):
        if not (name.startswith("level") and name.endswith(".json")):
            continue
        with open(os.path.join(work, name)) as f:
            r = json.load(f)
        table[r["level"]] = {
            "level": str(r["level"]), "Limit": str(r["Limit"]),
            "score1": str(r["scores"][0]), "score2": str(r["scores"][1]),
            "score3": str(r["scores"][2]), "planned": f"{r['planned']:.3f}",
            "measured": f"{r['measured']:.3f}", "seeds": str(r["seeds"]), "bot": r["bot"],
            "board": str(r["board"])}
    with open(path + ".part", "w") as f:
        f.write("\n".join(header) + "\n" + "\t".join(columns) + "\n")
        for level in sorted(table):
            f.write("\t".join(table[level][c] for c in columns) + "\n")
    os.replace(path + ".part", path)
    levelgen = os.path.join(ROOT, "build", "bin", "levelgen")
    subprocess.run([levelgen, "--out", LEVELS, "--tuning", path, "--levels", "61-1400"],
                   check=True)
    subprocess.run([levelgen, "--tuning", path, "--catalogue",
                    os.path.join(LEVELS, "catalogue.tsv")], check=True)


if __name__ == "__main__":
    main()
