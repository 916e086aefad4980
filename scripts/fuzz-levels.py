#!/usr/bin/env python3
"""Plays many generated levels headless and reports every game that crashed, hung or stuck.

  scripts/fuzz-levels.py gen  OUT_DIR [--count N] [--seed S]
  scripts/fuzz-levels.py run  LEVEL_DIR [--sim PATH] [--seeds K] [--jobs J] [--out DIR]
  scripts/fuzz-levels.py reduce LEVEL OUT_LEVEL [--sim PATH] -- SIM_ARGS...
  scripts/fuzz-levels.py soak [--minutes M] [--sim PATH] [--jobs J] [--out DIR] [--seed S]

`gen` writes small level files that mix every ball kind, buff and game type (1 to 5):
row boards with objects in their right shapes and broken ones, rescue and machine boards
with one to three clusters, vortexes of every count, double-colour balls, a few undecodable
numbers. `run` plays each file with the greedy bot over seeds 1..K and with a few fixed
shot lists (fire and bomb boosters among them), at most J games at once, and sorts the
games into clean ones and faults: a non-zero exit, a sanitizer report, a wall-clock
timeout, or a game that used up its game time without ending (a board that never became
quiet). Each fault is listed with the command that replays it; its output is kept in OUT.
`soak` generates and plays levels of the five types in turn (one bot game and one shot list
each) until M minutes have passed, reduces one level of each kind of fault it met into
OUT/reproducers, and ends with a one-line summary (`make soak` runs it).
`reduce` shrinks a faulty level (rows, cells, buffs, optional keys) while the same fault
(the same verdict, and for a sanitizer report the same first frame) remains.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import subprocess
import sys
import time

ROW_WIDTH = (11, 10)  # even rows, odd rows
# Kinds that a single cell can hold; roots (1, 2) and the multi-cell ones are placed apart.
SINGLE_KINDS = [8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 28,
                29, 30, 31, 32, 33, 34, 35]
OBJECT_KINDS = [3, 4, 5, 6, 7, 26]
BAD_NUMBERS = [15, -10, 7, 99, 124]

SHOT_LISTS = [
    "fire,90,bomb,60,120,fire,30,bomb,150,75,105",
    "bomb,80,swap,100,fire,45,bomb,135,90,fire,90",
    "fire,20,fire,160,bomb,90,bomb,90,60,120,swap,90",
]


def row_width(row):
    return ROW_WIDTH[row % 2]


def lower_left(col, row):
    return (col - 1 if row % 2 == 0 else col, row + 1)


def lower_right(col, row):
    return (col if row % 2 == 0 else col + 1, row + 1)


def object_cells(kind, col, row):
    """The cells an object of `kind` anchored at (col, row) covers on the row board."""
    if kind == 3:
        return [(col, row)]
    if kind in (4, 26):
        return [(col, row), lower_left(col, row), lower_right(col, row)]
    if kind == 5:
        return [(col, row), (col + 1, row), lower_right(col, row)]
    # 6 and 7: the centre below right of the anchor and its six neighbours.
    cc, cr = lower_right(col, row)
    ul = (cc - 1 if cr % 2 == 0 else cc, cr - 1)
    ur = (ul[0] + 1, cr - 1)
    ll = lower_left(cc, cr)
    lr = lower_right(cc, cr)
    return [(cc, cr), (cc - 1, cr), ul, ur, (cc + 1, cr), lr, ll]


def random_cell(rng, colours, special_rate):
    r = rng.random()
    if r < 0.12:
        return 0
    if r < 0.12 + special_rate:
        pick = rng.random()
        if pick < 0.08:
            return 2  # double colour
        if pick < 0.16:
            return rng.randint(0, 9) * 10 + 3  # vortex, a count of 0 included
        if pick < 0.18:
            return rng.choice(BAD_NUMBERS) if rng.random() < 0.3 else 0
        return rng.choice(SINGLE_KINDS) * 10 + 1
    if rng.random() < 0.1:
        return int("".join(str(rng.randint(1, colours)) for _ in range(rng.randint(2, 3)))) * 10
    return rng.randint(1, colours) * 10


def random_buff(rng):
    return rng.choice([0, 0, 0, 0, 1, 2, 3, 4, rng.randint(5, 9)])


def place_objects(rng, grid, kinds, count):
    rows = len(grid)
    for _ in range(count):
        kind = rng.choice(kinds)
        row = rng.randrange(rows)
        col = rng.randrange(row_width(row))
        broken = rng.random() < 0.2
        for c, r in object_cells(kind, col, row):
            if 0 <= r < rows and 0 <= c < row_width(r) and not (broken and rng.random() < 0.4):
                grid[r][c] = kind * 10 + 1


def row_level(rng, mode, colours):
    rows = rng.randint(2, 9)
    special = rng.choice([0.1, 0.25, 0.45])
    grid = [[random_cell(rng, colours, special) for _ in range(row_width(r))] for r in range(rows)]
    kinds = OBJECT_KINDS
    if mode == 2:
        kinds = [3, 4, 5, 6, 3, 4, 5, 6, 7, 26]
    elif mode == 4:
        kinds = [7, 7, 7, 26, 3]
    place_objects(rng, grid, kinds, rng.randint(1 if mode in (2, 4) else 0, 3))
    if rng.random() < 0.1:
        grid[rng.randrange(rows)][rng.randrange(10)] = rng.choice([11, 21])
    return grid


def cluster_rows(rng, mode, colours):
    """A run of non-empty rows around one root, rows of up to 11 entries."""
    rows = rng.randint(1, 7)
    root_row = rng.randrange(rows)
    root_col = rng.randint(2, 8)
    special = rng.choice([0.1, 0.25, 0.45])
    grid = []
    for r in range(rows):
        width = rng.randint(max(3, root_col + 1), 11)
        row = [0] * width
        for c in range(width):
            if abs(c - root_col) <= rng.randint(1, 5):
                row[c] = random_cell(rng, colours, special)
        if not any(row):
            row[min(width - 1, root_col + 1)] = rng.randint(1, colours) * 10
        grid.append(row)
    root = (2 if mode == 5 else 1) * 10 + 1
    if rng.random() < 0.1:
        root = rng.choice([11, 21])
    grid[root_row][root_col] = root
    if rng.random() < 0.3:
        kind = rng.choice(OBJECT_KINDS)
        r = rng.randrange(rows)
        c = rng.randrange(len(grid[r]))
        if grid[r][c] not in (11, 21):
            grid[r][c] = kind * 10 + 1
    return grid


def round_level(rng, mode, colours):
    grid = []
    for i in range(rng.randint(1, 3)):
        if i:
            grid.append([0] * 11)
        grid.extend(cluster_rows(rng, mode, colours))
    if rng.random() < 0.1:  # a cluster with no root: dropped by the board
        grid.append([0] * 11)
        grid.append([rng.randint(1, colours) * 10 for _ in range(5)])
    return grid


def make_level(rng, mode=None):
    mode = mode or rng.choice([1, 2, 3, 4, 5])
    witch = rng.choice([None, None, 0, 1, 2, 3, 4, 5, 6, 9, 21, 135])
    colours = witch if witch and 1 <= witch <= 5 else rng.randint(2, 5)
    grid = row_level(rng, mode, colours) if mode in (1, 2, 4) else round_level(rng, mode, colours)
    level = {
        "gamemode": mode,
        "Limit": rng.randint(3, 25),
        "Score": [100, 2000, 8000],
        "tile_grid": grid,
    }
    if rng.random() < 0.7:
        level["tile_buff"] = [[random_buff(rng) if v else rng.choice([0, 0, 3]) for v in row]
                              for row in grid]
    if witch is not None:
        level["WitchColor"] = witch
    if rng.random() < 0.3:
        level["Bubbles"] = [rng.randint(0, colours) * 10, rng.randint(0, colours) * 10]
    return level


def generate(out_dir, count, seed):
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(seed)
    for i in range(count):
        level = make_level(rng)
        with open(os.path.join(out_dir, "fuzz_%04d.txt" % i), "w") as f:
            json.dump(level, f)
            f.write("\n")


def play(job):
    sim, level, how, max_seconds, timeout = job
    cmd = [sim, "--level-file", level, "--max-seconds", str(max_seconds)] + how
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0",
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    try:
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return cmd, "timeout", ""
    err = p.stderr
    if "AddressSanitizer" in err or "LeakSanitizer" in err or "runtime error:" in err:
        return cmd, "sanitizer", err
    if p.returncode != 0:
        return cmd, "exit %d" % p.returncode, err
    try:
        report = json.loads(p.stdout)
    except ValueError:
        return cmd, "bad report", p.stdout[-2000:] + err
    if report.get("result") == "unfinished" and report.get("game_seconds", 0) >= max_seconds:
        return cmd, "stuck", json.dumps({k: report[k] for k in ("result", "shots_fired",
                                                                 "game_seconds")})
    return cmd, "ok:" + report.get("result", "?"), ""


def run(level_dir, sim, seeds, jobs, out_dir, max_seconds, timeout):
    levels = sorted(os.path.join(level_dir, f) for f in os.listdir(level_dir)
                    if f.endswith(".txt"))
    work = []
    for level in levels:
        for s in range(1, seeds + 1):
            work.append((sim, level, ["--bot", "greedy", "--seed", str(s)], max_seconds, timeout))
        for i, shots in enumerate(SHOT_LISTS):
            work.append((sim, level, ["--shots", shots, "--seed", str(100 + i)], max_seconds,
                         timeout))
    os.makedirs(out_dir, exist_ok=True)
    counts = {}
    faults = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for cmd, verdict, detail in pool.map(play, work):
            counts[verdict] = counts.get(verdict, 0) + 1
            if verdict.startswith("ok:"):
                continue
            faults += 1
            name = "%s_%d.log" % (os.path.basename(cmd[2]), faults)
            with open(os.path.join(out_dir, name), "w") as f:
                f.write(" ".join(cmd) + "\n" + verdict + "\n" + detail)
            print("%-10s %s" % (verdict, " ".join(cmd)), flush=True)
    print("games: %d  %s" % (len(work), json.dumps(counts, sort_keys=True)))
    return 1 if faults else 0


def signature(verdict, detail):
    if verdict != "sanitizer":
        return verdict
    frame = re.search(r"#0 0x[0-9a-f]+ in (.*)", detail)
    kind = re.search(r"(ERROR: \w+Sanitizer: [\w-]+|runtime error: .*)", detail)
    return (kind.group(1) if kind else "") + " @ " + (frame.group(1) if frame else "")


def candidates(level):
    """Smaller versions of `level`, biggest cuts first."""
    grid = level["tile_grid"]
    for key in ("Bubbles", "WitchColor", "tile_buff"):
        if key in level:
            yield {k: v for k, v in level.items() if k != key}
    for r in range(len(grid) - 1, -1, -1):
        yield dict(level, tile_grid=grid[:r] + grid[r + 1:],
                   **({"tile_buff": level["tile_buff"][:r] + level["tile_buff"][r + 1:]}
                      if "tile_buff" in level else {}))
    for r, row in enumerate(grid):
        for c, v in enumerate(row):
            for smaller in ([0, 10] if v not in (0, 10) else [0] if v else []):
                g = [list(x) for x in grid]
                g[r][c] = smaller
                yield dict(level, tile_grid=g)
    for r, row in enumerate(level.get("tile_buff", [])):
        for c, v in enumerate(row):
            if v:
                b = [list(x) for x in level["tile_buff"]]
                b[r][c] = 0
                yield dict(level, tile_buff=b)
    if level["Limit"] > 1:
        yield dict(level, Limit=level["Limit"] - 1)


def reduce_level(path, out, sim, args, jobs, max_seconds, timeout, quiet=False):
    def verdict_of(level):
        with open(out + ".try%d" % os.getpid() + str(id(level)), "w") as f:
            json.dump(level, f)
            name = f.name
        cmd, verdict, detail = play((sim, name, args, max_seconds, timeout))
        os.unlink(name)
        return signature(verdict, detail)

    with open(path) as f:
        level = json.load(f)
    want = verdict_of(level)
    if not quiet:
        print("fault:", want, flush=True)
    if want.startswith("ok:"):
        return 1
    changed = True
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        while changed:
            changed = False
            tries = list(candidates(level))
            for i in range(0, len(tries), jobs):
                batch = tries[i:i + jobs]
                for cand, got in zip(batch, pool.map(verdict_of, batch)):
                    if got == want:
                        level, changed = cand, True
                        break
                if changed:
                    if not quiet:
                        print("cells: %d" % sum(1 for row in level["tile_grid"] for v in row if v),
                              flush=True)
                    break
    with open(out, "w") as f:
        f.write(json.dumps(level) + "\n")
    if not quiet:
        print(json.dumps(level))
    return 0


def soak(sim, minutes, jobs, out_dir, seed, max_seconds, timeout):
    started = time.monotonic()
    deadline = started + minutes * 60
    levels_dir = os.path.join(out_dir, "levels")
    logs_dir = os.path.join(out_dir, "faults")
    repro_dir = os.path.join(out_dir, "reproducers")
    for d in (levels_dir, logs_dir, repro_dir):
        os.makedirs(d, exist_ok=True)
    rng = random.Random(seed)
    games = faults = made = 0
    first_of_kind = {}  # fault signature -> (level, how)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        while time.monotonic() < deadline:
            work = []
            for _ in range(jobs):
                path = os.path.join(levels_dir, "soak_%05d.txt" % made)
                with open(path, "w") as f:
                    json.dump(make_level(rng, made % 5 + 1), f)
                    f.write("\n")
                made += 1
                work.append((sim, path, ["--bot", "greedy", "--seed", str(made)], max_seconds,
                             timeout))
                work.append((sim, path, ["--shots", SHOT_LISTS[made % len(SHOT_LISTS)], "--seed",
                                         str(made)], max_seconds, timeout))
            for cmd, verdict, detail in pool.map(play, work):
                games += 1
                if verdict.startswith("ok:"):
                    continue
                faults += 1
                with open(os.path.join(logs_dir, "fault_%d.log" % faults), "w") as f:
                    f.write(" ".join(cmd) + "\n" + verdict + "\n" + detail)
                first_of_kind.setdefault(signature(verdict, detail), (cmd[2], cmd[5:]))
    reproducers = 0
    for i, (level, how) in enumerate(first_of_kind.values()):
        out = os.path.join(repro_dir, "reproducer_%d.txt" % (i + 1))
        if reduce_level(level, out, sim, how, jobs, max_seconds, timeout, quiet=True) == 0:
            reproducers += 1
    print("soak: %.1f minutes, %d games on %d levels of types 1-5, %d faults (%d kinds), "
          "%d reproducers in %s" % ((time.monotonic() - started) / 60, games, made, faults,
                                    len(first_of_kind), reproducers, repro_dir))
    return 1 if faults else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = ap.add_subparsers(dest="cmd", required=True)
    g = sub.add_parser("gen")
    g.add_argument("out")
    g.add_argument("--count", type=int, default=100)
    g.add_argument("--seed", type=int, default=1)
    r = sub.add_parser("run")
    r.add_argument("levels")
    r.add_argument("--sim", default="build/asan/bin/lumarids-sim")
    r.add_argument("--seeds", type=int, default=3)
    r.add_argument("--jobs", type=int, default=6)
    r.add_argument("--out", default="/tmp/lumarids-fuzz")
    r.add_argument("--max-seconds", type=float, default=600)
    r.add_argument("--timeout", type=float, default=300)
    k = sub.add_parser("soak")
    k.add_argument("--minutes", type=float, default=10)
    k.add_argument("--sim", default="build/asan/bin/lumarids-sim")
    k.add_argument("--jobs", type=int, default=6)
    k.add_argument("--out", default="build/soak")
    k.add_argument("--seed", type=int, default=1)
    k.add_argument("--max-seconds", type=float, default=600)
    k.add_argument("--timeout", type=float, default=300)
    d = sub.add_parser("reduce")
    d.add_argument("level")
    d.add_argument("out")
    d.add_argument("--sim", default="build/asan/bin/lumarids-sim")
    d.add_argument("--jobs", type=int, default=6)
    d.add_argument("--max-seconds", type=float, default=200)
    d.add_argument("--timeout", type=float, default=200)
    argv = sys.argv[1:]
    sim_args = argv[argv.index("--") + 1:] if "--" in argv else []
    a = ap.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    if a.cmd == "reduce":
        return reduce_level(a.level, a.out, a.sim, sim_args, a.jobs, a.max_seconds, a.timeout)
    if a.cmd == "soak":
        return soak(a.sim, a.minutes, a.jobs, a.out, a.seed, a.max_seconds, a.timeout)
    if a.cmd == "gen":
        generate(a.out, a.count, a.seed)
        return 0
    return run(a.levels, a.sim, a.seeds, a.jobs, a.out, a.max_seconds, a.timeout)


if __name__ == "__main__":
    sys.exit(main())
