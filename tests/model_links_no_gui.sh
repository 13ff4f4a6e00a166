#!/usr/bin/env bash
# Every room's model library stays Qt Core only: none of its undefined
# symbols may be one that Qt Gui or Qt Widgets defines. The folder rule
# (gui/ builds into the room's widget library) keeps this true; this catches
# a drawing file that lands in a model folder.
# Usage: model_links_no_gui.sh QT_GUI_SO... -- MODEL_LIBRARY...
set -euo pipefail
libraries=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  libraries+=("$1")
  shift
done
[ $# -gt 1 ] || { echo "no model library named" >&2; exit 1; }
shift
gui=$(for so in "${libraries[@]}"; do nm -D --defined-only "$so" | awk 'NF {print $NF}' | sed 's/@.*//'; done | sort -u)
[ -n "$gui" ] || { echo "read no symbols from the Qt Gui libraries" >&2; exit 1; }
failed=0
for lib in "$@"; do
  [ -f "$lib" ] || { echo "no model library at $lib" >&2; exit 1; }
  undefined=$(nm --undefined-only "$lib" | awk 'NF {print $NF}' | sort -u)
  hits=$(comm -12 <(echo "$undefined") <(echo "$gui"))
  if [ -n "$hits" ]; then
    echo "$(basename "$lib") uses symbols of Qt Gui or Widgets:" >&2
    echo "$hits" | c++filt | head -20 >&2
    failed=1
  else
    echo "$(basename "$lib"): $(echo "$undefined" | wc -l) undefined symbols, none from Qt Gui or Widgets"
  fi
done
exit $failed
