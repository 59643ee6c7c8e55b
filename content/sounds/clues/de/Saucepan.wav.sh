#!/bin/sh
# A spoken clue of the audio-clue list, in German: "Wir hängen zu dritt über dem Herd, und ich bin der größte."
# Run by the content build as "sh Saucepan.wav.sh OUT"; espeak-ng speaks it, SOX makes the WAVE.
set -e
tmp="$1.speech.wav"
espeak-ng -v de -s 150 -w "$tmp" "Wir hängen zu dritt über dem Herd, und ich bin der größte."
"${SOX:-sox}" -R "$tmp" -c 1 -r 22050 -b 16 -t wav "$1" norm -3
rm -f "$tmp"
