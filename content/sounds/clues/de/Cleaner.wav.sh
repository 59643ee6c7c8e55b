#!/bin/sh
# A spoken clue of the audio-clue list, in German: "Mit mir sollte man den Tank des Luftbefeuchters jede Woche reinigen. Niemand hat mich je geöffnet."
# Run by the content build as "sh Cleaner.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v de -s 150 -w "$tmp" "Mit mir sollte man den Tank des Luftbefeuchters jede Woche reinigen. Niemand hat mich je geöffnet."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
