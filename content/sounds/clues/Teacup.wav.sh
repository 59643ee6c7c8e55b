#!/bin/sh
# A spoken clue of the audio-clue list: "Mister Hale drinks his evening tea from me. I sit on a saucer."
# Run by the content build as "sh Teacup.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v en-gb -s 150 -w "$tmp" "Mister Hale drinks his evening tea from me. I sit on a saucer."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
