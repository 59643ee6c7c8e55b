#!/bin/sh
# Starts a new game folder: `sh new-game.sh DEMO_BUILD TARGET`.
#
# DEMO_BUILD is a build folder of this repository where the demo's data has been built (its
# content-stage/ holds every demo file as the game reads it). The new folder TARGET gets the
# engine's furniture from there, as built files the content build copies unchanged: the
# interface pictures, the sounds and the music, and the sidebar, particle and portrait pictures
# of the scenes archive. It gets the demo's interface strings and font table as sources, to
# edit, and this example's own scenes and tables. Fonts are not copied: the content build adds
# them from the system.
set -eu
if [ $# -ne 2 ]; then
  echo "usage: sh new-game.sh DEMO_BUILD TARGET" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
content=$here/../../../content
stage=$1/content-stage
target=$2
if [ ! -d "$stage/interface" ]; then
  echo "new-game.sh: $stage holds no built demo data (build the target game_data first)" >&2
  exit 1
fi
mkdir -p "$target/scenes" "$target/text"
cp -R "$stage/interface" "$stage/sound" "$stage/sounds" "$target/"
rm -rf "$target/interface/fonts"
for shared in sidebar particles characters; do
  cp -R "$stage/scenes/$shared" "$target/scenes/"
done
cp "$content/text/interface.tsv" "$content/text/font.tsv" "$target/text/"
cp -R "$here/scenes" "$here/text" "$target/"
echo "new game folder: $target"
