#!/usr/bin/env python3
"""Draws the difficulty curve: planned and measured win rate of every level, coloured by game
type, as a PNG (Debian's gnuplot), and prints the per-band and per-type tables in Markdown.

  scripts/draw-curve.py [--out docs/levels-curve.png] [--tables] [--check]

Reads assets/levels/plan.tsv (planned), tuning.tsv (measured) and catalogue.tsv (game types).
"""
import argparse
import collections
import os
import subprocess
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LEVELS = os.path.join(ROOT, "assets", "levels")
TYPES = {1: ("top stars", "#1f77b4"), 2: ("animals", "#2ca02c"), 3: ("rescue", "#d62728"),
         4: ("witches", "#9467bd"), 5: ("machines", "#ff7f0e")}


def rows(name):
    out, columns = [], None
    with open(os.path.join(LEVELS, name)) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if columns is None:
                columns = fields
            else:
                out.append(dict(zip(columns, fields)))
    return out


def read():
    planned = {int(r["level"]): float(r["planned"]) for r in rows("plan.tsv")}
    mode = {int(r["level"]): int(r["gamemode"]) for r in rows("catalogue.tsv")}
    measured = {int(r["level"]): float(r["measured"]) for r in rows("tuning.tsv")
                if r["measured"] != "-"}
    return planned, measured, mode


def draw(out, planned, measured, mode):
    with tempfile.TemporaryDirectory() as folder:
        plots = []
        with open(os.path.join(folder, "plan.dat"), "w") as f:
            for level in sorted(planned):
                f.write(f"{level} {planned[level]}\n")
        plots.append(f"'{folder}/plan.dat' with lines lc rgb '#888888' lw 1 title 'planned'")
        for kind, (name, colour) in TYPES.items():
            path = os.path.join(folder, f"type{kind}.dat")
            with open(path, "w") as f:
                for level in sorted(measured):
                    if mode.get(level) == kind:
                        f.write(f"{level} {measured[level]}\n")
            if os.path.getsize(path):
                plots.append(f"'{path}' with points pt 7 ps 0.45 lc rgb '{colour}' "
                             f"title '{name} (measured)'")
        # The whole map, and below it one hundred levels, where the tens' climbs, breathers
        # and hard levels show.
        script = f"""
set terminal pngcairo size 1800,1100 font 'DejaVu Sans,12'
set output '{out}'
set multiplot layout 2,1
set ylabel 'win rate'
set yrange [0:1]
set grid ytics
set key outside right top
set title 'Win rate of the casual bot: the plan and what the tuned levels measure'
set xrange [1:1400]
plot {', '.join(plots)}
set title 'Levels 61-160'
set xlabel 'level'
set xrange [61:160]
set xtics 61,10
plot {', '.join(plots)}
unset multiplot
"""
        subprocess.run(["gnuplot"], input=script, text=True, check=True)


def tables(planned, measured, mode):
    print("| Levels | Planned | Measured | " + " | ".join(n for n, _ in TYPES.values()) + " |")
    print("|---|---|---|" + "---|" * len(TYPES))
    bands = [(1, 60)] + [(61, 100)] + [(a, a + 99) for a in range(101, 1400, 100)]
    for first, last in bands:
        levels = range(first, last + 1)
        mean = lambda d, ls: sum(d[l] for l in ls) / len(ls) if ls else None
        had = [l for l in levels if l in measured]
        cells = []
        for kind in TYPES:
            ls = [l for l in had if mode.get(l) == kind]
            m = mean(measured, ls)
            cells.append(f"{m:.2f}" if m is not None else "–")
        m = mean(measured, had)
        print(f"| {first}–{last} | {mean(planned, list(levels)):.2f} | "
              f"{m:.2f} | " if m is not None else f"| {first}–{last} | "
              f"{mean(planned, list(levels)):.2f} | – | ", end="")
        print(" | ".join(cells) + " |")


def check(planned, measured, mode, first=61, last=1400):
    """The tuning's own figures for levels FIRST-LAST; false when one is missed."""
    levels = [l for l in range(first, last + 1) if l in measured]
    missing = [l for l in range(first, last + 1) if l not in measured]
    off = [l for l in levels if abs(measured[l] - planned[l]) > 0.08]
    low = [l for l in levels if measured[l] < 0.25]
    high = [l for l in levels if measured[l] > 0.97]
    print(f"levels {first}-{last}: {len(levels)} measured, {len(missing)} not")
    print(f"  off the plan by more than 0.08: {len(off)} {off[:20]}")
    print(f"  below 0.25: {len(low)} {low[:20]}; above 0.97: {len(high)} {high[:20]}")
    worst = 0.0
    for start in range(1, 1401, 100):
        band = range(start, start + 100)
        for name, rates in (("planned", planned), ("measured", measured)):
            had = [l for l in band if l in rates]
            if not had:
                continue
            mean = sum(rates[l] for l in had) / len(had)
            for kind, (type_name, _) in TYPES.items():
                ls = [l for l in had if mode.get(l) == kind]
                if not ls:
                    continue
                gap = abs(sum(rates[l] for l in ls) / len(ls) - mean)
                worst = max(worst, gap)
                if gap > 0.07:
                    print(f"  {start}-{start + 99} {name}: {type_name} {gap:+.3f} from the band")
    print(f"  widest gap of a game type's mean from its band's: {worst:.3f}")
    return not (missing or off or low or high) and worst <= 0.07


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "levels-curve.png"))
    parser.add_argument("--tables", action="store_true", help="print the Markdown tables")
    parser.add_argument("--check", action="store_true",
                        help="print the tuning's figures (exit 1 when one is missed); no picture")
    args = parser.parse_args()
    planned, measured, mode = read()
    if args.check:
        raise SystemExit(0 if check(planned, measured, mode) else 1)
    draw(args.out, planned, measured, mode)
    if args.tables:
        tables(planned, measured, mode)


if __name__ == "__main__":
    main()
