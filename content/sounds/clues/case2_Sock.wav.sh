#!/bin/sh
# A spoken clue of case 2's audio-clue list: "Tom wore me rolled down. Something tiny still clings to me: catch it in a dish."
# Run by the content build as "sh case2_Sock.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v en-gb -s 150 -w "$tmp" "Tom wore me rolled down. Something tiny still clings to me: catch it in a dish."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
