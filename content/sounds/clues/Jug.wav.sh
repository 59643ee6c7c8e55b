#!/bin/sh
# A spoken clue of the audio-clue list: "I stand on the warm shelf over the radiator for days, to top up the humidifier."
# Run by the content build as "sh Jug.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v en-gb -s 150 -w "$tmp" "I stand on the warm shelf over the radiator for days, to top up the humidifier."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
