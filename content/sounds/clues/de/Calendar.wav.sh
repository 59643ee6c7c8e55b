#!/bin/sh
# A spoken clue of the audio-clue list, in German: "Ich hänge neben der Tür. Um den Montag ist ein Kreis, und ein Wort: Orchidee."
# Run by the content build as "sh Calendar.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v de -s 150 -w "$tmp" "Ich hänge neben der Tür. Um den Montag ist ein Kreis, und ein Wort: Orchidee."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
