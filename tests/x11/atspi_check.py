#!/usr/bin/python3
# The tutor's screens as a screen reader meets them: its accessibility tree
# and events read over the AT-SPI bus (pyatspi), while real keys go to the
# window (xdotool), and the mouse only to select an answer's text. Started
# by access_x11.sh, which provides the X session, the session bus and the
# AT-SPI bus.
#
#   atspi_check.py course APP_NAME WORK   the course window, through its host
#   atspi_check.py shift APP_NAME WORK    the dinner-shift and rush screens
#   atspi_check.py partner APP_NAME WORK  the partner screen (its probe)
#   atspi_check.py drills APP_NAME WORK   the handover and late-replies screens
# WORK is a scratch folder for window captures.
#
# Prints "ok ..." lines; the first failed condition ends it with status 1.
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# A busy machine is slow: no wait for a condition gives up sooner than a
# minute after it began.
WAIT = 60
# Nor does one call to the program give up after libatspi's 0.8 s.
Atspi.set_timeout(10000, 15000)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


# ---- Events: every one the bus brings, kept in arrival order ----

events = []


def on_event(event):
    try:
        source_name = event.source.name
        role = event.source.getRole()
    except Exception:
        source_name, role = None, None
    events.append((event.type, event.source, source_name, role, event.detail1, event.any_data))


for kind in ("object:state-changed", "object:property-change:accessible-name", "focus:"):
    pyatspi.Registry.registerEventListener(on_event, kind)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def mark():
    pump(0.2)
    return len(events)


# ---- The tree ----

def application(name, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        pump(0.2)
    fail("no application named %r on the AT-SPI bus" % name)


def walk(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    try:
        children = list(node)
    except Exception:
        return
    for child in children:
        yield from walk(child, depth + 1)


def has(node, state):
    try:
        return node.getState().contains(state)
    except Exception:
        return False


def showing(app):
    return [n for n in walk(app) if has(n, pyatspi.STATE_SHOWING)]


def focused(app):
    for node in walk(app):
        if has(node, pyatspi.STATE_FOCUSED) and has(node, pyatspi.STATE_SHOWING):
            return node
    return None


def focused_name(app):
    node = focused(app)
    return None if node is None else node.name


def find(app, name, role=None):
    for node in showing(app):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    return None


def is_field(node):
    return node is not None and node.getRole() in (pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT) and \
        has(node, pyatspi.STATE_EDITABLE)


def wait_for(what, condition, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        pump(0.1)
    fail("timed out waiting for " + what)


def steady_capture(crop, picture):
    """The screen's part `crop` once two captures in a row are alike: the
    field drawn with what it holds, however late."""
    def capture(path):
        subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", path], check=True)

    def alike(a, b):
        compared = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
        return (compared.stderr or "").split()[:1] == ["0"]

    capture(picture)
    previous = picture + ".previous.png"

    def settled():
        subprocess.run(["cp", picture, previous], check=True)
        pump(0.1)
        capture(picture)
        return alike(previous, picture)
    wait_for("a steady picture of the field", settled)


# ---- The keyboard ----

def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), check=True)
    pump(0.25)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    pump(0.4)


def tab_to(app, name, limit=60, back=False):
    for _ in range(limit):
        before = focused_name(app)
        if before == name:
            return
        # The next key once this one has moved the focus: one pressed
        # sooner could step past the control.
        count = len(focus_events())
        key("shift+Tab" if back else "Tab")
        end = time.monotonic() + WAIT
        while len(focus_events()) == count and focused_name(app) == before and time.monotonic() < end:
            pump(0.05)
    fail("Tab never reaches %r (focus on %r)" % (name, focused_name(app)))


# ---- What is checked ----

# Roles that say nothing of what a control is.
VAGUE = {pyatspi.ROLE_INVALID, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_FILLER, pyatspi.ROLE_REDUNDANT_OBJECT}


def audit(app, where):
    """Every focusable control on screen has a role and a name."""
    count = 0
    for node in showing(app):
        if not has(node, pyatspi.STATE_FOCUSABLE):
            continue
        count += 1
        role = node.getRole()
        if role in VAGUE:
            fail("%s: a focusable %s named %r says nothing of what it is" % (where, node.getRoleName(), node.name))
        if not (node.name or "").strip():
            fail("%s: a focusable %s has no name" % (where, node.getRoleName()))
    if count == 0:
        fail("%s: no focusable control at all" % where)
    print("ok %s: %d focusable controls, each with a role and a name" % (where, count))


def announced(since, text_part):
    """A notification showed, with text_part in what it says, since the mark."""
    for kind, source, name, role, detail, _data in events[since:]:
        if kind != "object:state-changed:showing" or detail != 1:
            continue
        if name is None or role is None:
            # A program too busy to answer when the event came is asked again.
            try:
                name, role = source.name, source.getRole()
            except Exception:
                continue
        if role == pyatspi.ROLE_NOTIFICATION and name and text_part in name:
            return True
    return False


def focus_moves(since):
    return [name for kind, _s, name, _r, detail, _d in events[since:]
            if (kind == "object:state-changed:focused" and detail == 1) or kind.startswith("focus")]


# ---- The practice screens ----
# The keyboard focus is followed by its events, as a screen reader follows
# it, which is quicker than reading the whole tree after every key. Their
# editors take Tab as a character: Ctrl+Tab leaves one.

def focus_events():
    return [e for e in events if e[0] == "object:state-changed:focused" and e[4] == 1]


def keyboard_focus(app=None):
    moves = focus_events()
    return moves[-1][1] if moves else None


def keyboard_focus_name(app=None):
    node = keyboard_focus()
    try:
        return None if node is None else node.name
    except Exception:
        return None


def press(*names):
    """Keys, then the events they bring."""
    subprocess.run(["xdotool", "key", "--delay", "30"] + list(names), check=True)
    pump(0.05)


def reach(app, name, back=False, limit=60):
    for _ in range(limit):
        if keyboard_focus_name() == name:
            return keyboard_focus()
        node = keyboard_focus()
        step = "shift+Tab" if back else "Tab"
        count = len(focus_events())
        press("ctrl+" + step if node is not None and is_field(node) else step)
        end = time.monotonic() + WAIT
        while len(focus_events()) == count and time.monotonic() < end:
            pump(0.02)
    fail("the keyboard never reaches %r (focus on %r)" % (name, keyboard_focus_name()))


def focus_lands(app, what, since, wanted, passing=()):
    """After the mark the focus ends on a control `wanted` accepts, with no
    stop on the way but on those named in `passing`."""
    node = wait_for(what, lambda: (lambda n: n if n is not None and wanted(n) else None)(keyboard_focus()))
    pump(0.2)
    stops = [name for name in focus_moves(since) if name and name != node.name and name not in passing]
    if stops:
        fail("%s: the focus stopped on %r on its way to %r" % (what, stops, node.name))
    return node


def press_lands(app, keys, what, wanted, passing=()):
    since = len(events)
    press(*keys)
    return since, focus_lands(app, what, since, wanted, passing)


# A dictation that starts shows Cancel while it prepares, Done once it listens.
PREPARING = ("Cancel", "Hủy")


def named(*names):
    return lambda node: node.name in names


def told(since, what):
    """A notification with some text showed since the mark."""
    wait_for(what + " announced", lambda: announced(since, ""))


def to_language(app, language, ready, back=False):
    """The language picker, from English by its arrow key, until a control named in the other language shows."""
    reach(app, "English", back=back)
    key("Down")
    wait_for("the screen in " + language, lambda: find(app, ready, pyatspi.ROLE_PUSH_BUTTON))


PARTNER = {
    "English": {"dictate": "Dictate draft", "done": "Done speaking", "hint": "Show hint", "answer": "Show answer",
                "ask": "Ask Pel", "next": "Next", "menu": "Follow-ups"},
    "Tiếng Việt": {"dictate": "Đọc để nhập", "done": "Nói xong", "hint": "Xem gợi ý", "answer": "Xem đáp án",
                   "ask": "Hỏi Pel", "next": "Câu sau", "menu": "Câu hỏi thêm"},
}


def each_language(app_name, table, ready, back=False):
    """The screen in English, then in Vietnamese, with its words in each."""
    app = application(app_name)
    for language in ("English", "Tiếng Việt"):
        words = table[language]
        if language != "English":
            to_language(app, language, words[ready], back=back)
        yield app, language, words


def partner(app_name):
    for app, language, words in each_language(app_name, PARTNER, "next"):
        if language != "English":
            # A fresh case in the other language.
            reach(app, words["next"])
            press_lands(app, ["space"], "Next to the next case", named(words["next"]))
        wait_for("the workshop in " + language, lambda: find(app, words["dictate"], pyatspi.ROLE_PUSH_BUTTON))
        audit(app, "partner screen (%s)" % language)

        # Dictation by keyboard: Done while listening, back after Escape;
        # Pel's new line is told where the focus is.
        reach(app, words["dictate"], back=True)
        since, _ = press_lands(app, ["space"], "Space on " + words["dictate"], named(words["done"]), PREPARING)
        told(since, "the dictation's guide line")
        press_lands(app, ["Escape"], "Escape in the dictation", named(words["dictate"]))

        # The reveal button: the hint told, the focus on; then the answer
        # in place of the button, the focus into its section.
        reach(app, words["hint"], back=True)
        since, _ = press_lands(app, ["space"], "Space on " + words["hint"], named(words["answer"]))
        told(since, "the hint")
        since, _ = press_lands(app, ["space"], "Space on " + words["answer"], named(words["ask"], words["menu"]))
        told(since, "the model answer")
        audit(app, "partner screen with its answer (%s)" % language)

        # Ask Pel by voice: Done while listening, back on Ask Pel after Escape.
        reach(app, words["ask"])
        press_lands(app, ["space"], "Space on " + words["ask"], named(words["done"]), PREPARING)
        press_lands(app, ["Escape"], "Escape in the question to Pel", named(words["ask"]))
        print("ok partner screen in %s: dictation, the reveal and Ask Pel by keyboard, each told" % language)


DRILLS = {
    "English": {"handover": "Handover", "late": "Late replies", "back": "Back to practice", "next": "Next",
                "late_next": "Next card", "explain": "Explain", "dictate": "Dictate", "done": "Done speaking", "cancel": "Cancel"},
    "Tiếng Việt": {"handover": "Bàn giao", "late": "Phản hồi đến muộn", "back": "Về bài luyện tập",
                   "next": "Tiếp theo", "late_next": "Thẻ tiếp theo", "explain": "Giải thích",
                   "dictate": "Nhập bằng mic", "done": "Nói xong", "cancel": "Hủy"},
}


def drills(app_name):
    for app, language, words in each_language(app_name, DRILLS, "handover", back=True):
        wait_for("the workshop in " + language, lambda: find(app, words["handover"], pyatspi.ROLE_PUSH_BUTTON))

        # Opened from the workshop, straight onto the first card's choices.
        reach(app, words["handover"], back=True)
        _, pick = press_lands(app, ["space"], "opening the handover",
                              lambda n: n.name != words["handover"] and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        audit(app, "handover card (%s)" % language)
        picks = [n.name for n in showing(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON][:3]
        if pick.name != picks[0]:
            fail("the handover opens on %r, not on its first choice %r" % (pick.name, picks[0]))
        # Each card picked right: Pel's feedback told, the focus on Next,
        # then on the new card's first choice; in English on to the recap
        # and the teach-back's dictation.
        rights = (0, 1, 1, 0) if language == "English" else (0,)
        for card, right in enumerate(rights):
            for _ in range(right):
                press("Tab")
            since, _ = press_lands(app, ["space"], "a pick on card %d" % (card + 1), named(words["next"]))
            told(since, "the feedback on card %d" % (card + 1))
            if card < 3:
                press_lands(app, ["space"], "card %d" % (card + 2),
                            lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name != words["next"])
        if language == "English":
            since = len(events)
            press("space")
            told(since, "the recap's question")
            reach(app, words["explain"])
            press_lands(app, ["space"], "Explain", is_field)
            reach(app, words["dictate"])
            press_lands(app, ["space"], "Space on " + words["dictate"], named(words["done"]), PREPARING)
            # Escape is the drill's way out: the dictation ends by its Cancel.
            reach(app, words["cancel"])
            press_lands(app, ["space"], "Cancel in the dictation", named(words["dictate"]))
        press_lands(app, ["Escape"], "Escape out of the handover", named(words["handover"]))
        print("ok handover in %s: opened on its first choice, picks%s by keyboard, each told" %
              (language, " and the teach-back's dictation" if language == "English" else ""))

        reach(app, words["late"], back=True)
        press_lands(app, ["space"], "opening the late replies",
                    lambda n: n.name != words["late"] and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        audit(app, "late-replies card (%s)" % language)
        since, _ = press_lands(app, ["space"], "the right prediction", named(words["late_next"]))
        told(since, "the verdict")
        reach(app, words["back"])
        press_lands(app, ["space"], words["back"], named(words["late"]))
        print("ok late replies in %s: opened on its first choice, the verdict told, back on %s" %
              (language, words["late"]))


def assistive_focus(app):
    """A screen reader or a switch moves the focus (grabFocus): that is the
    learner's own move, so the first Space presses where it went."""
    button = wait_for("Next on lesson 1", lambda: find(app, "Next", pyatspi.ROLE_PUSH_BUTTON))
    if not button.queryComponent().grabFocus():
        fail("grabFocus on Next was refused")
    wait_for("the focus on Next after grabFocus", lambda: focused_name(app) == "Next")
    key("space")
    wait_for("lesson 2 after one Space on Next", lambda: find(app, "Lesson 2 of 8"))
    print("ok grabFocus puts the focus on Next and the first Space presses it")


def expanded_change(since, row, value):
    """The row's expanded state changed to value since the mark, as the bus told it."""
    return any(kind == "object:state-changed:expanded" and name == row.name and detail == value
               for kind, _source, name, _role, detail, _data in events[since:])


def notification(since):
    """What the last notification shown since the mark says."""
    said = [name for kind, _s, name, role, detail, _d in events[since:]
            if kind == "object:state-changed:showing" and detail == 1 and role == pyatspi.ROLE_NOTIFICATION and name]
    return said[-1] if said else None


def shown_text(app, text):
    """The text on screen that says text (the notification that told it aside)."""
    return next((n for n in showing(app) if n.name == text and n.getRole() != pyatspi.ROLE_NOTIFICATION), None)


def question_row_heard(app, row):
    """Space on the open row closes it and Space again opens it: each change
    reaches the reader as the row's expanded state, and the opened answer is
    read where the focus stays."""
    since = mark()
    key("space")
    wait_for("the question row's closing heard", lambda: expanded_change(since, row, 0))
    since = mark()
    key("space")
    wait_for("the question row's opening heard", lambda: expanded_change(since, row, 1))
    answer = wait_for("the opened answer announced", lambda: notification(since))
    if shown_text(app, answer) is None:
        fail("the announcement %r is no answer on the page" % answer)
    if focused_name(app) != row.name:
        fail("opening the question moved the focus to %r" % focused_name(app))
    print("ok Space on a question row: closing and opening are heard, the answer is read, the focus stays")
    return answer


def answer_selection(app, row, text):
    """The mouse drags across the open answer: its text is selected, the
    question stays open, Ctrl+C copies the selection; the keyboard then goes
    back to the row."""
    answer = shown_text(app, text)
    if answer is None:
        fail("no answer under the open question %r" % row.name)
    x, y, w, h = answer.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xclip", "-selection", "clipboard"], input=b"nothing copied", check=True)
    subprocess.run(["xdotool", "mousemove", str(x + 2), str(y + 6), "mousedown", "1"], check=True)
    # From the first letter to the middle of the text: part of it.
    for step in range(1, 6):
        subprocess.run(["xdotool", "mousemove", str(x + 2 + (w // 2) * step // 5), str(y + 6 + (h // 2 - 6) * step // 5)],
                       check=True)
        pump(0.05)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)
    pump(0.5)
    if not has(row, pyatspi.STATE_EXPANDED):
        fail("a drag across the answer closed the question")
    key("ctrl+c")
    copied = wait_for("the selection copied", lambda: (lambda t: t if t != "nothing copied" else None)(
        subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True).stdout))
    if len(copied) < 8 or len(copied) >= len(answer.name) or not answer.name.startswith(copied):
        fail("Ctrl+C copied %r, not the dragged part of the answer %r" % (copied, answer.name))
    subprocess.run(["import", "-window", "root", WORK + "/selection.png"], check=True)
    # The Edit menu's Copy (Alt+E, C) copies it too.
    subprocess.run(["xclip", "-selection", "clipboard"], input=b"nothing copied", check=True)
    key("alt+e")
    wait_for("the Edit menu", lambda: find(app, "Copy", pyatspi.ROLE_MENU_ITEM))
    key("c")
    wait_for("the selection copied from the Edit menu", lambda: subprocess.run(
        ["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True).stdout == copied)
    tab_to(app, row.name, back=True)
    print("ok a drag selects %d characters of the answer, the question stays open, Ctrl+C and Edit, Copy copy them" %
          len(copied))


def course(app_name):
    app = application(app_name)
    wait_for("the course window", lambda: find(app, "Start lesson 1", pyatspi.ROLE_PUSH_BUTTON))
    audit(app, "welcome page")

    tab_to(app, "Start lesson 1")
    key("space")
    wait_for("lesson 1", lambda: find(app, "Mic", pyatspi.ROLE_PUSH_BUTTON))
    audit(app, "lesson page")
    for node in showing(app):
        if node.getRole() == pyatspi.ROLE_SCROLL_PANE and has(node, pyatspi.STATE_FOCUSABLE):
            fail("the lesson's scroll area takes the focus")

    # A voice turn by keyboard: Space on Mic, the focus on Done, Space ends
    # the turn. Nothing is said into the microphone: the turn comes back
    # with its problem told, and the focus on Mic.
    tab_to(app, "Mic")
    since = mark()
    key("space")
    wait_for("the focus on Done while listening", lambda: focused_name(app) == "Done")
    moves = focus_moves(since)
    if "Course home" in moves:
        fail("Mic sent the focus through Course home: %r" % moves)
    print("ok Space on Mic: the focus is on Done")
    since = mark()
    key("space")
    wait_for("the end of the turn", lambda: find(app, "Ask Pel", pyatspi.ROLE_PUSH_BUTTON))
    # Its outcome: the problem told, or a heard question in the field.
    wait_for("the turn's outcome", lambda: find(app, "No question captured. Type it or try again.") is not None
             or is_field(focused(app)))
    note = find(app, "No question captured. Type it or try again.")
    if note is not None:
        wait_for("the focus back on Mic", lambda: focused_name(app) == "Mic")
        if not announced(since, "No question captured. Type it or try again."):
            fail("the microphone problem was not announced")
        print("ok Space on Done ends the turn; its problem is announced and the focus is on Mic")
    else:
        # Something was heard after all: the field holds it, with the focus.
        wait_for("the focus on the dictated question", lambda: is_field(focused(app)))
        print("ok Space on Done ends the turn; the dictated question has the focus")
        key("ctrl+a", "BackSpace")

    # Typing: no name-change event on a name that stays.
    field = wait_for("the question field", lambda: next(
        (n for n in showing(app) if is_field(n)), None))
    tab_to(app, field.name, back=True)
    names = {}
    for node in showing(app):
        names[node] = node.name
    since = mark()
    type_text("Where do I open Agents?")
    pump(0.5)
    # Qt sends the object itself as the event's data: the name is read from
    # the source as the event arrives.
    for kind, source, name, role, _detail, _data in events[since:]:
        if kind == "object:property-change:accessible-name" and source in names and names[source] == name:
            fail("typing fired a name change on a %s whose name stayed %r" % (role.value_nick, name))
    print("ok typing 23 characters fires no name change on an unchanged name")

    # Ask Pel: the answer is announced and the focus goes into the card.
    tab_to(app, "Ask Pel")
    since = mark()
    key("space")
    wait_for("the focus in the answer card", lambda: focused_name(app) == "Back to lesson")
    moves = focus_moves(since)
    if "Course home" in moves or field.name in moves:
        fail("Ask Pel sent the focus through %r" % moves)
    if not wait_for("the answer announced", lambda: announced(since, "From lesson ")):
        fail("no announcement of the answer")
    print("ok Space on Ask Pel: the answer is announced and the focus is on Back to lesson")

    # Back to the lesson; a question row opens and says so.
    key("space")
    row = wait_for("the focus on the first question", lambda: focused(app) if focused(app) is not None and
                   focused(app).name != "Back to lesson" else None)
    if not (has(row, pyatspi.STATE_EXPANDABLE) and has(row, pyatspi.STATE_COLLAPSED)):
        fail("the question row %r is not expandable and collapsed" % row.name)
    key("space")
    wait_for("the row expanded", lambda: has(row, pyatspi.STATE_EXPANDED))
    if has(row, pyatspi.STATE_COLLAPSED):
        fail("an open question row still reports collapsed")
    print("ok a question row is expandable and reports expanded once open")
    answer_selection(app, row, question_row_heard(app, row))
    assistive_focus(app)

    # The same in Vietnamese.
    tab_to(app, "Tiếng Việt", back=True)
    key("space")
    wait_for("the Vietnamese page", lambda: find(app, "Hỏi Pel", pyatspi.ROLE_PUSH_BUTTON))
    audit(app, "lesson page in Vietnamese")
    field = next(n for n in showing(app) if is_field(n))
    tab_to(app, field.name)
    type_text("Mở Agents ở đâu?")
    tab_to(app, "Hỏi Pel")
    since = mark()
    key("space")
    wait_for("the focus in the Vietnamese card", lambda: focused_name(app) == "Về bài học")
    if not wait_for("the Vietnamese answer announced", lambda: announced(since, "Từ bài ")):
        fail("no announcement of the Vietnamese answer")
    audit(app, "answer card in Vietnamese")
    print("ok in Vietnamese: the answer is announced and the focus is on Về bài học")

    # Text in any script, pasted into the field: drawn, not boxed. The same
    # field holding characters no face has (U+0378 is unassigned) shows the
    # boxes; without the machine's faces the two pictures would be alike.
    field = next(n for n in showing(app) if is_field(n))
    tab_to(app, field.name, back=True)
    pasted = "Agents \U0001F642 \u05e9\u05dc\u05d5\u05dd \U0001D400"
    boxes = "Agents \u0378 \u0378\u0378\u0378\u0378 \u0378"
    pictures = []
    for text in (pasted, boxes):
        key("ctrl+a")
        subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), check=True)
        key("ctrl+v")
        wait_for("the field to hold %r" % text, lambda: field.queryText().getText(0, -1) == text)
        x, y, w, h = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        picture = "%s/pasted-%d.png" % (WORK, len(pictures))
        steady_capture("%dx%d+%d+%d" % (w, h, x, y), picture)
        pictures.append(picture)
    compared = subprocess.run(["compare", "-metric", "AE", pictures[0], pictures[1], "null:"],
                              capture_output=True, text=True)
    differing = float((compared.stderr or "0").split()[0])
    if differing < 100:
        fail("the pasted scripts look like boxes (%d pixels differ from the boxed text)" % differing)
    print("ok pasted emoji, Hebrew and a mathematical letter are drawn, not boxed (%d pixels differ)" % differing)
    key("ctrl+a", "BackSpace")

    # Menus from the keyboard: Alt and the letter, F10, and Quit.
    for keys, item in (("alt+p", "Quit Pellax Tutor"), ("alt+e", "Cut"), ("F10", "Quit Pellax Tutor")):
        key(keys)
        wait_for("%s to open the menu with %s" % (keys, item),
                 lambda: find(app, item, pyatspi.ROLE_MENU_ITEM))
        if keys != "F10":
            key("Escape")
            key("Escape")
            wait_for("the menu to close", lambda: find(app, item, pyatspi.ROLE_MENU_ITEM) is None)
    print("ok Alt+P, Alt+E and F10 open the menus")
    # The menu's one item, then Return: the shell sees the tutor end.
    key("Down")
    key("Return")
    print("ok Return on Quit Pellax Tutor")


WORK = "."


def main():
    global WORK
    modes = {"course": course, "shift": shift, "partner": partner, "drills": drills}
    if len(sys.argv) != 4 or sys.argv[1] not in modes:
        fail("usage: atspi_check.py course|shift|partner|drills APP_NAME WORK_FOLDER")
    WORK = sys.argv[3]
    # The listeners are registered: a screen started now is heard from its
    # first show.
    open(WORK + "/listening", "w").close()
    modes[sys.argv[1]](sys.argv[2])


def shift(app_name):
    # Started before the probe, so its first show is heard from the start:
    # it moves no focus. The window's activation gives the keyboard to one
    # control, as the toolkit does; the step heading takes no focus.
    app = application(app_name)
    wait_for("the shift screen", lambda: find(app, "Lantern Kitchen"))
    wait_for("the window's activation", lambda: keyboard_focus() is not None or focused(app) is not None)
    pump(0.5)
    first = focus_events()
    if any(e[3] == pyatspi.ROLE_HEADING for e in first) or len({e[2] for e in first}) > 1:
        fail("the shift screen's first show moved the focus: %r" %
             [(e[2], e[3].value_nick if e[3] else None) for e in first])
    print("ok the shift screen's first show moves no focus (%r from the window's activation)" %
          [e[2] for e in first])
    for language, screen, rush in (("English", "Lantern Kitchen", "Rush challenge"),
                                   ("Tiếng Việt", "Lantern Kitchen", "Thử thách giờ cao điểm")):
        wait_for("the shift screen", lambda: find(app, screen))
        button = wait_for("the language button " + language, lambda: find(app, language,
                                                                         pyatspi.ROLE_PUSH_BUTTON))
        if not has(button, pyatspi.STATE_SELECTED):
            button.queryAction().doAction(0)
            wait_for("the screen in " + language, lambda: has(find(app, language, pyatspi.ROLE_PUSH_BUTTON),
                                                              pyatspi.STATE_SELECTED))
        audit(app, "shift screen (%s)" % language)
        entry = wait_for("the rush entry", lambda: next(
            (n for n in showing(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and has(n, pyatspi.STATE_FOCUSABLE)
             and "LK-07" not in (n.name or "") and n.name and ("rush" in n.name.lower() or "cao điểm" in n.name)),
            None))
        tab_to(app, entry.name)
        since = mark()
        key("space")
        wait_for("the rush screen", lambda: find(app, rush))
        pump(0.5)
        # The reader ends on the step heading: no keyboard-focus move comes
        # after the heading's own focus event.
        last = [e for e in events[since:] if e[0] == "object:state-changed:focused" and e[4] == 1]
        if not last or last[-1][3] != pyatspi.ROLE_HEADING:
            fail("the rush screen (%s) leaves the reader on %r, not on its step heading" %
                 (language, [(e[2], e[3].value_nick if e[3] else None) for e in last]))
        audit(app, "rush screen (%s)" % language)
        stop = wait_for("the rush's Stop", lambda: next(
            (n for n in showing(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name in ("Stop", "Dừng")),
            None))
        stop.queryAction().doAction(0)
        wait_for("the shift again", lambda: find(app, entry.name, pyatspi.ROLE_PUSH_BUTTON))
        print("ok %s: the rush entry by Space, the reader on the step heading, Stop back to the shift" % language)


if __name__ == "__main__":
    main()
