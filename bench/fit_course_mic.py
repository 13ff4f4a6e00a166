#!/usr/bin/env python3
"""Fits the course Mic's weighing on some families of voices and tests it on the others.

Reads the turns that build/bench/course_mic_voices --tsv FILE wrote (one file
or several; the columns by the header's names), replays each learner's turns
(one voice in one condition) in their order with the weighing of
src/platform/PocketSphinx.cpp (Engine::accept) for each set of thresholds in a
grid, and, for each way round (fitted on flite and festival, tested on both
espeak-ng families, and the other way), picks on the fitting families the
thresholds that meet the targets there and cost least (a share of other
sentences named costs three times a share of right questions lost, clean and
with reverberation), then prints what that choice does on every family and
condition. Decoding does not depend on the weighing, so a replay gives the
figures the bench would.

The margin grows with the voice's usual lead of the phone loop by a share the
grid also fits: the worse the model fits a voice, the further its questions
stray from their usual.

With --spread, each lead above the voice's usual one is also divided by how far
that voice's agreed leads lie from their middle (their median absolute
deviation, at least a floor the grid also fits), so that a voice whose
questions vary more is allowed more.

Dictation's lead is weighed beside the phone loop's by how much steadier the
phone loop's is within a voice on the fitting families (steadiness below), not
searched for: on the grid's coarse steps several weights tie there.

A question also stands when dictation sounds like the grammar's text (the
sound_agreement column at least a threshold the grid also searches), after
the search's agreement and before the leads; it sets no usual lead. Lines
without that column replay as if it were never met.

Run: python3 bench/fit_course_mic.py [--spread] TURNS.tsv...
"""
import itertools
import statistics
import sys
from collections import defaultdict

FAMILIES = ["espeak", "espeak-tuned", "flite", "festival"]
CONDITIONS = ["clean", "reverb", "phone", "pink", "voices"]
WAYS = [(["flite", "festival"], ["espeak", "espeak-tuned"]), (["espeak", "espeak-tuned"], ["flite", "festival"])]
# Questions right, clean, before dictation weighed beside the phone loop (the
# bench's own table of them).
BEFORE = {"espeak": 133, "espeak-tuned": 72, "flite": 120, "festival": 72}
AGREED_KEPT = 9
PAUSE_FRAMES = 75


def number(text):
    return None if text == "-" else float(text)


def read(paths):
    turns = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            head = f.readline().rstrip("\n").split("\t")
            for line in f:
                c = dict(zip(head, line.rstrip("\n").split("\t")))
                turns.append({
                    "family": c["family"], "voice": c["voice"], "condition": c["condition"],
                    "asked": c["asked_hit"], "heard": c["grammar_hit"], "spoken": c["grammar"] != "-",
                    "agreed": c["grammar_hit"] != "-" and c["dictated_hit"] == c["grammar_hit"],
                    "lead": number(c["lead"]), "dictation_lead": number(c["dictation_lead"]),
                    "pause": int(c["pause"]) if c["pause"] != "-" else 0,
                    "sound": number(c.get("sound_agreement", "-")),
                })
    return turns


def learners(turns):
    runs = defaultdict(list)
    for t in turns:
        runs[(t["family"], t["voice"], t["condition"])].append(t)
    return runs.values()


def spread(values, floor):
    """How far a voice's agreed leads lie from their middle, at least `floor`; 1 without a floor."""
    if floor is None:
        return 1
    if len(values) < 3:
        return floor
    middle = statistics.median_low(values)
    return max(floor, statistics.median_low([abs(v - middle) for v in values]))


def replay(turns, margin, weight, first, floor=None, share=0.0, sound=None):
    """What each turn names under the weighing: its question or '-'."""
    out = []
    for run in learners(turns):
        leads, dictation_leads = [], []
        for t in run:
            accepted = False
            if not t["spoken"]:
                pass
            elif t["lead"] is None:  # no phone loop beside it: the text stands
                accepted = True
            elif t["pause"] > PAUSE_FRAMES:
                pass
            elif t["agreed"]:
                accepted = True
                leads = (leads + [t["lead"]])[-AGREED_KEPT:]
                if t["dictation_lead"] is not None:
                    dictation_leads = (dictation_leads + [t["dictation_lead"]])[-AGREED_KEPT:]
            elif sound is not None and t["sound"] is not None and t["sound"] >= sound:
                accepted = True
            elif not leads:
                accepted = t["lead"] <= first
            else:
                above = (t["lead"] - statistics.median_low(leads)) / spread(leads, floor)
                if t["dictation_lead"] is not None and dictation_leads:
                    above += weight * (t["dictation_lead"] - statistics.median_low(dictation_leads)) / spread(
                        dictation_leads, floor)
                accepted = above <= margin + share * max(statistics.median_low(leads), 0)
            out.append((t, t["heard"] if accepted else "-"))
    return out


def tally(replayed, family, condition):
    c = dict(right=0, wrong=0, refused=0, named=0, others=0)
    for t, named in replayed:
        if t["family"] != family or t["condition"] != condition:
            continue
        if t["asked"] != "-":
            c["right" if named == t["asked"] else "refused" if named == "-" else "wrong"] += 1
        else:
            c["others"] += 1
            c["named"] += named != "-"
    return c


def judge(replayed, families):
    """Whether the targets hold on `families`, and the cost."""
    holds, cost = True, 0.0
    for f in families:
        clean, reverb = tally(replayed, f, "clean"), tally(replayed, f, "reverb")
        lost = BEFORE[f] - clean["right"]
        named = [x["named"] / max(x["others"], 1) for x in (clean, reverb)]
        holds = holds and lost * 100 <= BEFORE[f] and max(named) <= 0.05
        cost += 3 * sum(named) / 2 + max(lost, 0) / BEFORE[f]
    return holds, cost


def choose(replayed, families):
    """Thresholds that meet the targets come first, those that keep the most right questions among them (clean and
    with reverberation), then the loosest of those (the most other sentences named within the target): a voice the
    fit never heard is fitted worse, and its questions lost count as much; when none meet them, the least cost."""
    holds, cost = judge(replayed, families)
    if not holds:
        return (1, cost, 0)
    counts = [tally(replayed, f, c) for f in families for c in ("clean", "reverb")]
    return (0, -sum(c["right"] for c in counts), -sum(c["named"] for c in counts))


def steadiness(turns, families):
    """The weight of dictation's lead beside the phone loop's: how much steadier the phone loop's lead is within one
    voice, over the learners of `families` with five agreed questions or more, clean and with reverberation (the
    conditions the targets are judged in), as the median of the squared ratio of
    their median absolute deviations (the weight that gives each lead the same variance), to the nearest quarter."""
    leads, dictation = defaultdict(list), defaultdict(list)
    for t in turns:
        if (t["family"] in families and t["condition"] in ("clean", "reverb") and t["agreed"] and t["lead"] is not None
                and t["dictation_lead"] is not None):
            key = (t["family"], t["voice"], t["condition"])
            leads[key].append(t["lead"])
            dictation[key].append(t["dictation_lead"])

    def deviation(values):
        middle = statistics.median(values)
        return statistics.median([abs(v - middle) for v in values])

    ratios = [(deviation(leads[k]) / deviation(dictation[k])) ** 2 for k in leads
              if len(leads[k]) >= 5 and deviation(dictation[k]) > 0]
    return min(1.0, round(4 * statistics.median(ratios)) / 4) if ratios else 1.0


def main():
    args = [a for a in sys.argv[1:] if a != "--spread"]
    turns = read(args)
    sounds = [0.65, 0.7, 0.75, 0.8, 0.85]
    if "--spread" in sys.argv:
        grid = list(
            itertools.product([m / 2 for m in range(2, 25)], [0, 0.5, 1], [15, 20, 25, 30, 40], [1, 2, 3, 4, 6], [0],
                              sounds))
    else:
        grid = list(
            itertools.product([6, 8, 10, 12, 14, 16, 18, 20], [0, 0.5, 1], [15, 20, 25, 30, 40], [None],
                              [0, 0.2, 0.4, 0.6, 0.8, 1], sounds))
    for fitted, tested in WAYS:
        weight = steadiness(turns, fitted)
        ways = [g for g in grid if g[1] == weight] or [g[:1] + (weight,) + g[2:] for g in grid if g[1] == 1]
        replays = {g: replay(turns, *g) for g in ways}
        choice = min(ways, key=lambda g: choose(replays[g], fitted))
        spreads = f"lead spreads at least {choice[3]}, " if choice[3] else ""
        share = f"plus {choice[4]} of the usual lead, " if choice[4] else ""
        print(f"fitted on {','.join(fitted)}: margin {choice[0]}, {share}dictation weight {choice[1]}, {spreads}"
              f"phone lead before an agreed question {choice[2]}, sound agreement {choice[5]}; targets on the "
              f"fitted families {'hold' if judge(replays[choice], fitted)[0] else 'miss'}, on the tested "
              f"{'hold' if judge(replays[choice], tested)[0] else 'miss'}")
        for family in fitted + tested:
            for condition in CONDITIONS:
                c = tally(replays[choice], family, condition)
                asked = c["right"] + c["wrong"] + c["refused"]
                if not asked and not c["others"]:
                    continue
                mark = "fit " if family in fitted else "test"
                print(f"  {mark} {family:13} {condition:7} right {c['right']:3}/{asked:3} wrong {c['wrong']:2} "
                      f"refused {c['refused']:3}   named {c['named']:3}/{c['others']:3} "
                      f"({100 * c['named'] / max(c['others'], 1):4.1f} %)")


if __name__ == "__main__":
    main()
