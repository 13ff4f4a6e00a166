#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/NAME/.

Seeds come from data/ (the lessons, the case book) and from the quoted texts
of each target's tests, behind the few leading choice bytes the target reads
(fuzz/FuzzInput.h). Made with: python3 fuzz/make_seeds.py
"""
import hashlib
import json
import pathlib
import re
import shutil
import struct

root = pathlib.Path(__file__).resolve().parent.parent
corpus = root / "fuzz" / "corpus"


def write(target, seeds):
    folder = corpus / target
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    for seed in seeds:
        (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)


def quoted(test, limit=40):
    """The distinct string literals of a test file, 4 to 200 bytes long;
    \\uXXXX escapes are decoded, literals with other escapes are left out."""
    text = (root / "tests" / test).read_text(encoding="utf-8")
    found = []
    for literal in re.findall(r'(?<![A-Za-z0-9_])(?:u8|u)?"((?:[^"\\\n]|\\.)*)"', text):
        literal = re.sub(r"\\u([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), literal)
        if "\\" in literal:
            continue
        value = literal.encode("utf-8")
        if 4 <= len(value) <= 200 and not value.endswith(b".h") and value not in found:
            found.append(value)
    return found[:limit]


def vi(text):
    return 1 if any(b >= 0x80 for b in text) else 0


lessons = [(root / "data" / "course" / f"lesson-{n}.md").read_bytes() for n in range(1, 9)]
texts = [lesson.decode("utf-8") for lesson in lessons]

# The course section: the packed lessons as the build packs them, and a few
# arrays that are not a course.
packed = json.dumps(texts, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
write("course_section", [packed, b"[]", json.dumps(texts[:7], ensure_ascii=False).encode("utf-8"), b"[\"\"]"])

# One lesson in place of the one the first byte names.
write("course_lesson", [bytes([n]) + lessons[n] for n in range(8)])

# Learner questions: the lessons' own FAQ questions and the tests' texts.
questions = [line.encode("utf-8") for text in texts for line in text.splitlines() if line.endswith("?")][::3]
# Questions as people type them: no apostrophe, a plural, a possessive, a
# British spelling, a near question behind extra marks or invisible ones,
# and the everyday forms: short forms, fillers, negation, slips, one word more.
typed = [t.encode("utf-8") for t in [
    "Wheres data stored?", "What are communities?", "the module's loading", "why doesnt the fence open",
    "how can another community customise this training", "How do I change the database schemas?",
    "How do I change the database schemas?!",
    "How do I change the database sche\u00admas?", "How do I change the database sche\u2060mas?",
    "L\u00e0m sao bi\u1ebft t\u00e1n nh\u00ad\u00e2n \u0111ang ch\u1ea1y?",
    "How do I change the db schema?", "How do I keep a draft private?", "how do i switch on training for my community", "Doesn't inviting someone to Quib grant them access to another community?", "So what if a partner asked for auto publishing?", "Whos reviewing my wrok?", "I want to create an agent in a repository", "How do I always protect a private draft?", "Thay \u0111\u1ed5i l\u01b0\u1ee3c \u0111\u1ed3 csdl th\u1ebf n\u00e0o?", "c\u1ed9ng \u0111\u1ed3ng l\u00e0 c\u00e1i g\u00ec", "tim muc agent o dau",
    "my partner wants answers published automatically what should i say",
    "inviting someone to quib doesnt grant access to another community does it",
    "i dont know where to find agents", "how do i know wheter the agent is running or not",
    "channel vs module vs agent how do they differ", "where can i find a travel agent"]]
write("course_search", [bytes([vi(q)]) + q for q in questions + quoted("course_search_test.cpp") + typed])

# The case book, then cursor moves: select, workshop, move, reveal, read.
book = (root / "data" / "partner" / "cases.json").read_bytes()
moves = bytes([0, 1, 3, 2, 1, 3, 4, 1, 2, 255, 1, 1, 3, 3, 4, 0, 1, 255, 0, 2, 2, 5])
write("case_book", [struct.pack(">I", len(book))[1:] + book + moves, b"\x00\x00\x02[]", b"\x00\x00\x02{}" + moves])

# Recognizer replies: status, a stat (mode, owner, links), then the output.
stat = bytes([0, 0x81, 0xED, 0, 1])
replies = [b"xin ch\xc3\xa0o\n", b"hello there\n", b"\n", b"a\x00b\n", b"x" * 1025,
           b"0123456789abcdef" * 4, b"/opt/Pellax.app/Contents/MacOS/pellax-tutor"]
write("recognizer_reply", [stat + r for r in replies] + [bytes([3]) + stat[1:] + replies[0]])


# Audio: the rate, Done mode and preview choices, then steps. A buffer step is
# 3, channels, frames (two bytes: x64 + y), a run length - 1 and the floats.
def buffer(value, frames=1600, channels=1, run=64):
    body = struct.pack("<f", value) * (1 + (frames + run - 1) // run)
    return bytes([3, channels, frames // 64, frames % 64, run - 1]) + body * channels


loud, quiet, huge = buffer(0.25), buffer(0.0, 16000), buffer(1.84e38)
write("viet_utterance", [
    bytes([1, 0, 0]) + loud + quiet,  # 16 kHz, ends on quiet
    bytes([0, 1, 1]) + loud * 3 + bytes([1]) + loud + bytes([0]),  # 8 kHz, Done, a prefix, sealed
    bytes([2, 1, 0]) + huge + bytes([0]),  # 22,050 Hz, huge samples
    bytes([3, 0, 0]) + buffer(-1.84e38, 4410) + quiet,  # 44.1 kHz
    bytes([6, 1, 1]) + buffer(0.5, 16000, 2) + bytes([2, 1, 3, 0]),
])

# The launch guard: pipe, own path and parent present, then the fields.
own = b"/opt/Pellax.app/Contents/MacOS/pellax-tutor"
host = b"/opt/Pellax.app/Contents/MacOS/pellax-quib-desktop"
write("launch_guard", [
    b"\x01\x01\x01" + own + b"\x00" + host,
    b"\x01\x01\x01" + own + b"\x00" + host + b"\x00--qa",
    b"\x01\x01\x01" + own + b"\x00/usr/bin/bash\x00--self-test",
    b"\x00\x01\x00" + b"/opt/Pellax.app/Contents/Bin/pellax-tutor\x00\x00--qa\x00--qa",
])

# The free-text targets, behind their choice bytes.
# phrasings_data: a flag (0: the rest as texts to count, 1: as the counts'
# bytes), the length of the text asked, the text, the rest.
asked = [t for t in quoted("phrasings_test.cpp") if not t.startswith(b"phrasings") and b"\t" not in t]
counted = b"\n".join(asked)
table = "phrasings 1\nclass\t0\t0\t3\t9\tWhere do I find Agents?\nclass\t-1\t0\t2\t4\t\nw:agents\t0:3\t1:1\n".encode()
write("phrasings_data", [bytes([0, len(t)]) + t + counted for t in asked[:8] if len(t) < 256]
      + [bytes([1, 6]) + b"agents" + table])
write("cafe_word", quoted("cafe_word_test.cpp"))
write("pel_question", [bytes([1 + i % 3, vi(t)]) + t for i, t in enumerate(quoted("pel_question_test.cpp"))])
write("partner_followup", [bytes([i % 3, vi(t), i % 3]) + t for i, t in enumerate(quoted("partner_followup_test.cpp"))])
write("shift_answer", [bytes([1 + i % 8, vi(t)]) + t for i, t in enumerate(quoted("shift_answer_test.cpp"))])
write("pel_restatement", [bytes([vi(t), i % 3, i % 6]) + t for i, t in enumerate(quoted("pel_restatement_test.cpp"))])
write("language_pack", [bytes([vi(t), i % 2]) + t for i, t in enumerate(quoted("language_pack_test.cpp"))])

# Live text: UTF-8 or UTF-16, a repeat count, then the transcript; and coach
# requests and explanations behind the language and the round.
tails = quoted("partner_dictation_test.cpp")
write("preview_tail", [bytes([0, i % 64]) + t for i, t in enumerate(tails)]
      + [bytes([1, 7]) + t.decode("utf-8").encode("utf-16-le") for t in tails[:10]]
      + [bytes([1, 0]) + b"\x00\xd8a\x00\x00\xdc \x00"])
# Folded text: UTF-8 or UTF-16, then the text; a mark between lone surrogates.
folds = quoted("pel_text_test.cpp") + quoted("pel_question_test.cpp", 10)
write("fold_marks", [bytes([0]) + t for t in folds]
      + [bytes([1]) + t.decode("utf-8").encode("utf-16-le") for t in folds[:5]]
      + [bytes([1]) + b"a\x00\x06\xd8\x01\x03\xdd\xddb\x00"])
write("partner_coaching", [bytes([vi(t), i % 2]) + t for i, t in
                           enumerate(quoted("partner_coaching_test.cpp") + quoted("pel_explain_test.cpp"))])

# The studio: two shipped clips cut to their header and first samples (the
# RIFF size then disagrees), one whole short clip made here, and alignments:
# frames, short, samples, energies, then the cue lines.
studio = root / "data" / "partner-studio"
def riff(samples):
    data = b"".join(struct.pack("<h", s) for s in samples)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 24000, 48000, 2, 16)
            + b"data" + struct.pack("<I", len(data)) + data)
write("studio_wave", [
    b"\x00" + riff([0] * 960 + [-16384, 16384] * 480 + [0] * 960),
    b"\x00" + riff([0]),
    b"\x00" + (studio / "en-basic-01.wav").read_bytes()[:4000],
    b"\x01" + bytes([1, 44, 0, 1, 1]) + bytes([200] * 300) + "Line one.|line two,|three".encode("utf-8"),
    b"\x01" + bytes([0, 200, 0, 0, 0]) + bytes([0] * 200) + b"a||b|",
])
manifest = (studio / "manifest.json").read_bytes()
entries = json.loads(manifest)
display = entries[0]["display"].encode("utf-8")
write("studio_manifest", [
    bytes([0, 0, 0, len(display)]) + display + manifest[:2000],
    bytes([0, 0, 0, len(display)]) + display + json.dumps(entries[:2], ensure_ascii=False).encode("utf-8"),
    b"\x01" + b"/opt/Pellax.app/Contents/MacOS/pellax-tutor",
    b"\x01" + b"/opt/Pellax/Contents/MacOS/pellax-tutor",
])
recordings = root / "data" / "recordings"
write("signed_input", [
    (recordings / "short.raw").read_bytes()[:3200],
    (recordings / "long.raw").read_bytes()[-3201:],
    b"\x00\x80\xff\x7f\x01",
])
