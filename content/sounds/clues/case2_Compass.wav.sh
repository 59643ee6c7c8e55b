#!/bin/sh
# A spoken clue of case 2's audio-clue list: "I pointed the hikers north, into the woods."
# Run by the content build as "sh case2_Compass.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v en-gb -s 150 -w "$tmp" "I pointed the hikers north, into the woods."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
