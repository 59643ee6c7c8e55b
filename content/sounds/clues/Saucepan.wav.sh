#!/bin/sh
# A spoken clue of the audio-clue list: "Three of us hang over the cooker, and I am the biggest."
# Run by the content build as "sh Saucepan.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v en-gb -s 150 -w "$tmp" "Three of us hang over the cooker, and I am the biggest."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
