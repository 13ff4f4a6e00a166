#!/usr/bin/env python3
"""Fits the course Mic's weighing on one family of voices and tests it on the others.

Reads the turns that build/bench/course_mic_families_bench --tsv FILE wrote
(one file or several), replays each voice's turns in their order with the
weighing of src/platform/PocketSphinx.cpp (Engine::accept) for each set of
thresholds in a grid, picks on the fitting family the pair that names the
fewest other sentences while keeping the most right questions (clean and with
reverberation; on a tie the first in the grid, today's pause first), and
prints what that choice does on every family and condition, both ways round.

Run: python3 bench/fit_course_mic.py TURNS.tsv...
"""
import statistics
import sys
from collections import defaultdict

ACCEPTED_KEPT = 9
# Words too common in questions to tell one from another (Engine::shared).
COMMON = set("a an and are can could do does for how i in is it my of should the to we what where who why will "
             "with you your".split())


def shared(heard, dictated):
    """The share of the grammar's telling words that dictation heard too."""
    words = [w for w in heard.lower().split() if w not in COMMON]
    said = set(dictated.lower().split())
    return sum(w in said for w in words) / len(words) if words else 0.0


def read(paths):
    turns = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                c = line.rstrip("\n").split("\t")
                if len(c) < 13:
                    continue
                turns.append({
                    "family": c[0], "voice": c[1], "condition": c[2], "i": int(c[3]),
                    "meant": int(c[4]), "heard": int(c[6]), "dictated": int(c[7]),
                    "lead": float(c[8]), "pause": int(c[10]),
                    "shared": shared(c[-2], c[-1]),
                })
    return turns


def replay(turns, pause_limit, relative_limit, first_limit, share):
    """What each turn names under the weighing: its question or -1."""
    runs = defaultdict(list)
    for t in turns:
        runs[(t["family"], t["voice"], t["condition"])].append(t)
    out = []
    for key, run in runs.items():
        accepted = []
        for t in sorted(run, key=lambda t: t["i"]):
            named = -1
            if t["heard"] >= 0 and t["pause"] <= pause_limit:
                agrees = t["dictated"] == t["heard"] or t["shared"] >= share
                if agrees or (t["lead"] - statistics.median_low(accepted) <= relative_limit if accepted
                              else t["lead"] <= first_limit):
                    named = t["heard"]
                    accepted.append(t["lead"])
                    del accepted[:-ACCEPTED_KEPT]
            out.append((t, named))
    return out


def tally(replayed, families, conditions):
    c = dict(right=0, wrong=0, refused=0, named=0, others=0)
    for t, named in replayed:
        if t["family"] not in families or t["condition"] not in conditions:
            continue
        if t["meant"] >= 0:
            c["right" if named == t["meant"] else "refused" if named < 0 else "wrong"] += 1
        else:
            c["others"] += 1
            c["named"] += named >= 0
    return c


def main():
    turns = read(sys.argv[1:])
    families = sorted({t["family"] for t in turns})
    conditions = ["clean", "reverb", "phone", "noise", "babble"]
    grid = [(p, r, a, sh) for p in (75, 50, 100) for r in (6, 9, 12, 14, 16, 18, 20)
            for a in (30, 40, 45, 54) for sh in (0.5, 2 / 3 - 1e-9, 1.01)]
    for fit in families:
        best = None
        for p, r, a, sh in grid:
            c = tally(replay(turns, p, r, a, sh), {fit}, {"clean", "reverb"})
            asked = c["right"] + c["wrong"] + c["refused"]
            # A sentence named costs as much as three right questions lost.
            cost = 3 * c["named"] / max(c["others"], 1) + (asked - c["right"]) / max(asked, 1)
            if best is None or cost < best[0]:
                best = (cost, p, r, a, sh)
        _, p, r, a, sh = best
        print(f"fitted on {fit}: longest pause {p} frames, lead at most {r} over the voice's usual, "
              f"{a} before it has one, words shared {sh}")
        replayed = replay(turns, p, r, a, sh)
        for family in families:
            for condition in conditions:
                c = tally(replayed, {family}, {condition})
                asked = c["right"] + c["wrong"] + c["refused"]
                if not asked and not c["others"]:
                    continue
                mark = "fit " if family == fit else "held"
                print(f"  {mark} {family:9} {condition:7} right {c['right']:3} wrong {c['wrong']:2} "
                      f"refused {c['refused']:3}   named {c['named']:3} of {c['others']:3} "
                      f"({100 * c['named'] / max(c['others'], 1):4.1f} %)")
    # The phone loop's absolute thresholds alone, as before this weighing.
    before = [(t, t["heard"] if t["pause"] <= 75 and t["lead"] <= 54 else -1) for t in turns]
    print("the absolute thresholds alone (longest pause 75, lead 54)")
    for family in families:
        for condition in conditions:
            c = tally(before, {family}, {condition})
            if not c["others"]:
                continue
            print(f"       {family:9} {condition:7} right {c['right']:3} wrong {c['wrong']:2} "
                  f"refused {c['refused']:3}   named {c['named']:3} of {c['others']:3} "
                  f"({100 * c['named'] / max(c['others'], 1):4.1f} %)")


if __name__ == "__main__":
    main()
