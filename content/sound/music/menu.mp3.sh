#!/bin/sh
# The menu music: a gentle 32-second loop of four soft chords (8 s each) with a few plucked
# notes over them, 22050 Hz mono 16-bit WAVE. The file keeps the ".mp3" name the game asks
# for. Every chord swells in from silence and fades back to it, so the loop has no seam.
# Run by the content build as "sh menu.mp3.sh OUT"; SOX names the sox program. Every sox call
# runs with -R (no random dither or seed), so each build writes the same bytes.
set -e
sox=${SOX:-sox}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

chord() {  # name, four notes: a pad of sines with a slow swell
  "$sox" -R -c 4 -r 22050 -n -c 1 -b 16 "$work/pad$1.wav" \
    synth 8 sine "$2" sine "$3" sine "$4" sine "$5" remix - tremolo 0.25 20 fade h 2 8 2.5 norm -22
}
notes() {  # name, three notes: plucked at 1, 3.5 and 5.5 s into the chord
  "$sox" -R -c 3 -r 44100 -n -c 1 -r 22050 -b 16 "$work/arp$1.wav" \
    synth 8 pluck "$2" pluck "$3" pluck "$4" delay 1 3.5 5.5 remix - fade 0 8 1 norm -26 rate 22050
}
chord 1 C4 E4 G4 B4;  notes 1 G5 E5 C6
chord 2 A3 C4 E4 G4;  notes 2 E5 C5 A5
chord 3 F3 A3 C4 E4;  notes 3 A5 F5 C6
chord 4 G3 B3 D4 E4;  notes 4 B5 G5 D6
"$sox" -R "$work/pad1.wav" "$work/pad2.wav" "$work/pad3.wav" "$work/pad4.wav" "$work/pad.wav"
"$sox" -R "$work/arp1.wav" "$work/arp2.wav" "$work/arp3.wav" "$work/arp4.wav" "$work/arp.wav"
"$sox" -R -m "$work/pad.wav" "$work/arp.wav" -b 16 -t wav "$work/menu.wav" norm -9
mv "$work/menu.wav" "$1"
