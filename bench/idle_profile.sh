#!/usr/bin/env bash
# Where one idle second of the course window goes, in instructions counted by
# callgrind (repeatable on a busy machine, unlike CPU time): the course
# window of bench/course-window-idle on the welcome page and on lesson 1,
# under Xvfb with openbox, over 24 frames of the avatar (one second at 24
# frames a second), each frame's flush included. Instructions of Qt's
# painting helper threads count in the total only.
#
#   bench/idle_profile.sh [BUILD_DIR] [FRAMES]     (defaults: build, 24)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
frames=${2:-24}
macos="$build/Pellax.app/Contents/MacOS"
idle="$build/bench/course-window-idle"
[ -x "$idle" ] || { echo "build bench/course-window-idle first" >&2; exit 1; }
command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null || { echo "needs valgrind" >&2; exit 1; }

# The scratch folder, the clean-up and the X session of the X11 checks.
. "$(dirname "$0")/../tests/x11/xsession.sh"

start_x_session

# The inclusive count of the functions whose names (after the file) match
# the pattern, summed: only the entries that name their object file, which
# hold the whole function; recursive entries (name'2) are left out.
sum() {
  awk -v pattern="$1" '
    / \(.*%\)  .* \[\// {
      count = $1; gsub(",", "", count)
      name = $0; sub(/^[^:]*:/, "", name); sub(/ \[.*$/, "", name)
      if (name ~ /\x272/) next
      if (name ~ pattern) total += count
    }
    END { printf "%d", total }' "$work/annotated"
}
row() { awk -v label="$1" -v n="$2" -v all="$3" 'BEGIN {printf "  %-44s %13.1f M  %5.1f %%\n", label, n / 1e6, all ? 100 * n / all : 0}'; }

for page in welcome lesson; do
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/$page.cg" \
    "$idle" "$macos" "$page" "$frames" >"$work/$page.log" 2>&1 || { cat "$work/$page.log" >&2; exit 1; }
  callgrind_annotate --inclusive=yes --auto=no --threshold=100 "$work/$page.cg" >"$work/annotated" 2>/dev/null
  total=$(awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}' "$work/annotated")
  loop=$(sum '^QEventDispatcherGlib::processEvents\(')
  avatar=$(sum '^Avatar::paintEvent\(')
  figure=$(sum '^PelFrame::character\(|^PelFrame::celebrate\(|^PelFigureLayer::draw\(')
  bounds=$(sum '^PelFigureLayer::bounds\(')
  backdrop=$(sum '^PelStageLayer::draw\(')
  glow=$(sum '^PelFigureLayer::drawGlow\(')
  antenna=$(sum '^PelFrame::helmet\(')
  face=$(sum '^PelFrame::face\(')
  sky=$(sum '^TutorView::paintSky\(')
  effect=$(sum '^RoundedClipEffect::draw\(')
  behind=$(sum '^(TutorView|WelcomePage|LessonPage|PersonaFrame|QFrame|QWidget|QStackedWidget)::paintEvent\(')
  flush=$(sum '^QWidgetRepaintManager::flush\(\)')
  text=$(sum '^QPainter::drawText\(|^QTextLayout::draw\(|^FitLabel::paintEvent\(')
  access=$(sum '^QAccessible::updateAccessibility\(')
  echo "$page page: $(sed -n 's/^avatar //p' "$work/$page.log"), instructions (Ir):"
  row "all threads" "$total" "$total"
  row "main thread's event loop" "$loop" "$total"
  row "Qt's painting helper threads" $((total - loop)) "$total"
  row "Avatar::paintEvent (Pel's drawing)" "$avatar" "$total"
  row "  the figure" "$figure" "$total"
  row "    its antenna, stalk and star kept" "$antenna" "$total"
  row "    its face, pupils kept" "$face" "$total"
  row "  the antenna star's kept glow" "$glow" "$total"
  row "  the kept backdrop" "$backdrop" "$total"
  row "  the window's sky under it" "$sky" "$total"
  row "the figure's changed rectangle, each tick" "$bounds" "$total"
  if [ "$effect" -gt 0 ]; then row "rounded clip effect, beyond the avatar" $((effect - avatar)) "$total"; fi
  row "widgets painted behind the avatar" "$behind" "$total"
  row "backing-store flush" "$flush" "$total"
  row "text" "$text" "$total"
  row "accessibility updates" "$access" "$total"
done
