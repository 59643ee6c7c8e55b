#!/bin/sh
# A spoken clue of case 2's audio-clue list: "We tramped through knee-high grass every single day."
# Run by the content build as "sh case2_Boots.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v en-gb -s 150 -w "$tmp" "We tramped through knee-high grass every single day."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
