#!/usr/bin/env bash
# Makes the recordings of bench/course_mic_voices.cpp, which calls it with
# the lists it needs; nothing it makes is committed. Each recording is made by
# exactly these commands (VOICE, TEXT, RATE and the levels as the list says):
#
#   speak: one sentence, one voice, at the synthesizer's own rate and speed
#     espeak-ng -v VOICE -w OUT TEXT
#     flite -voice VOICE -t TEXT -o OUT
#     text2wave -eval "(voice_VOICE)" -o OUT TEXTFILE      (festival)
#
#   condition: a spoken sentence, back at its own rate, 16-bit mono
#     clean   sox -R IN -b 16 OUT
#     reverb  sox -R IN -b 16 OUT gain -3 pad 0 0.5 reverb 50 50 100
#     phone   sox -R IN -b 16 OUT sinc 300-3400 rate 8000 rate RATE
#     pink    sox -R IN -b 16 PADDED pad 0.3 0.3
#             sox -R PADDED NOISE synth pinknoise
#             sox -R -m -v 1 PADDED -v K NOISE -b 16 OUT
#               (K puts the noise's RMS 20 dB below the sentence's)
#     voices  sox -R BG1 -b 16 B1 rate RATE   (and BG2 into B2)
#             sox -R IN -b 16 PADDED pad 0.3 0.3
#             sox -R -m -v 1 PADDED -v K1 B1 -v K2 B2 -b 16 OUT trim 0 LENGTH
#               (two other voices' sentences, each RMS 13 dB below the
#               sentence's, so the two together about 10 dB below it, cut at
#               the padded sentence's LENGTH)
#
# The RMS levels are sox's `stat` figures. Every sox call also has -V1 (only
# failures said, not clipping). sox -R seeds its noise the same on every run,
# so a recording is the same each time it is made.
#
# Run: course_mic_voices.sh speak|condition JOBS LIST
#   speak lines:     KIND<TAB>VOICE<TAB>OUT<TAB>TEXT   (KIND espeak|flite|festival)
#   condition lines: CONDITION<TAB>OUT<TAB>IN[<TAB>BG1<TAB>BG2]
# A recording already there is kept; each is written beside its place and
# moved in, so a broken run leaves none half made.
set -euo pipefail

sox() { command sox -V1 "$@"; }
rms() { sox "$1" -n stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }'; }
# The factor that puts `$2`'s RMS `$3` dB below `$1`'s.
below() { awk -v s="$(rms "$1")" -v n="$(rms "$2")" -v db="$3" \
    'BEGIN { if (n <= 0) print 0; else printf "%.6f\n", s / n / exp(db / 20 * log(10)) }'; }

speak() {
  local kind voice out text
  IFS=$'\t' read -r kind voice out text <<<"$1"
  [ -s "$out" ] && return 0
  mkdir -p "$(dirname "$out")"
  local part="$out.part.wav"
  case "$kind" in
    espeak) espeak-ng -v "$voice" -w "$part" "$text" ;;
    flite) flite -voice "$voice" -t "$text" -o "$part" ;;
    festival)
      printf '%s\n' "$text" >"$out.txt"
      text2wave -eval "(voice_$voice)" -o "$part" "$out.txt"
      rm -f "$out.txt"
      ;;
    *) echo "unknown synthesizer $kind" >&2; return 1 ;;
  esac
  mv "$part" "$out"
}

condition() {
  local name out in bg1 bg2
  IFS=$'\t' read -r name out in bg1 bg2 <<<"$1"
  [ -s "$out" ] && return 0
  mkdir -p "$(dirname "$out")"
  local part="$out.part.wav" padded="$out.padded.wav"
  local rate
  rate=$(soxi -r "$in")
  case "$name" in
    clean) sox -R "$in" -b 16 "$part" ;;
    reverb) sox -R "$in" -b 16 "$part" gain -3 pad 0 0.5 reverb 50 50 100 ;;
    phone) sox -R "$in" -b 16 "$part" sinc 300-3400 rate 8000 rate "$rate" ;;
    pink)
      local noise="$out.noise.wav"
      sox -R "$in" -b 16 "$padded" pad 0.3 0.3
      sox -R "$padded" "$noise" synth pinknoise
      sox -R -m -v 1 "$padded" -v "$(below "$in" "$noise" 20)" "$noise" -b 16 "$part"
      rm -f "$noise"
      ;;
    voices)
      local b1="$out.b1.wav" b2="$out.b2.wav"
      sox -R "$bg1" -b 16 "$b1" rate "$rate"
      sox -R "$bg2" -b 16 "$b2" rate "$rate"
      sox -R "$in" -b 16 "$padded" pad 0.3 0.3
      sox -R -m -v 1 "$padded" -v "$(below "$in" "$b1" 13)" "$b1" -v "$(below "$in" "$b2" 13)" "$b2" \
        -b 16 "$part" trim 0 "$(soxi -D "$padded")"
      rm -f "$b1" "$b2"
      ;;
    *) echo "unknown condition $name" >&2; return 1 ;;
  esac
  rm -f "$padded"
  mv "$part" "$out"
}

case "${1:-}" in
  speak | condition)
    [ $# -eq 3 ] || { echo "usage: $0 speak|condition JOBS LIST" >&2; exit 2; }
    # One line a job, JOBS at a time.
    xargs -d '\n' -P "$2" -n 1 "$0" "one-$1" <"$3"
    ;;
  one-speak) speak "$2" ;;
  one-condition) condition "$2" ;;
  *) echo "usage: $0 speak|condition JOBS LIST" >&2; exit 2 ;;
esac
