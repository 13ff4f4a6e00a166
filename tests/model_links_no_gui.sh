#!/usr/bin/env bash
# The model library stays Qt Core only: none of its undefined symbols may be
# one that Qt Gui or Qt Widgets defines. The folder rule (gui/ builds into
# the views library) keeps this true; this catches a drawing file that lands
# in a model folder.
set -euo pipefail
lib=$1
shift
[ -f "$lib" ] || { echo "no model library at $lib" >&2; exit 1; }
undefined=$(nm --undefined-only "$lib" | awk 'NF {print $NF}' | sort -u)
gui=$(for so in "$@"; do nm -D --defined-only "$so" | awk 'NF {print $NF}' | sed 's/@.*//'; done | sort -u)
[ -n "$gui" ] || { echo "read no symbols from the Qt Gui libraries" >&2; exit 1; }
hits=$(comm -12 <(echo "$undefined") <(echo "$gui"))
if [ -n "$hits" ]; then
  echo "the model library uses symbols of Qt Gui or Widgets:" >&2
  echo "$hits" | c++filt | head -20 >&2
  exit 1
fi
echo "model library: $(echo "$undefined" | wc -l) undefined symbols, none from Qt Gui or Widgets"
