#!/bin/sh
# A spoken clue of case 2's audio-clue list, in German: "Wir sind jeden Tag durch kniehohes Gras gestapft."
# Run by the content build as "sh case2_Boots.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v de -s 150 -w "$tmp" "Wir sind jeden Tag durch kniehohes Gras gestapft."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
