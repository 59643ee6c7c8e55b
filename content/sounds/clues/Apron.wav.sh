#!/bin/sh
# A spoken clue of the audio-clue list: "I hang on the back of the door, with seed packets in my pocket."
# Run by the content build as "sh Apron.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v en-gb -s 150 -w "$tmp" "I hang on the back of the door, with seed packets in my pocket."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
