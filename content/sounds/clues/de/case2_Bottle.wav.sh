#!/bin/sh
# A spoken clue of case 2's audio-clue list, in German: "Ich habe Tom auf den langen, heißen Wanderungen erfrischt."
# Run by the content build as "sh case2_Bottle.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v de -s 150 -w "$tmp" "Ich habe Tom auf den langen, heißen Wanderungen erfrischt."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
