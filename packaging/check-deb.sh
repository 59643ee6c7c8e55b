#!/bin/sh
# Inspects the Debian packages build-deb.sh made, and fails on the first thing wrong:
#   sh packaging/check-deb.sh BUILD GAME_DEB TOOL_DEB     (make package-check; CI runs it)
# - files: the game's package holds the game, every file of BUILD/game, the desktop entry, the
#   icons, the metainfo and the game's manual page; the tool's package the tool and its page;
#   each its copyright and changelog; nothing outside /usr;
# - Depends: every shared library a package's binaries load belongs to a package it names;
# - metainfo: its release is the package's version, and its screenshots are the gallery's
#   (docs/screenshots), no more and no fewer;
# - lintian: no error and no warning (the informational tags are printed for the record).
set -eu
build=$(cd "$1" && pwd)
game_deb=$2
tool_deb=$3
here=$(cd "$(dirname "$0")" && pwd)
id=org.larkspur.ClaraTrace
fail() {
  echo "check-deb.sh: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# check_package DEB NAME FILES...: the files, nothing outside /usr, and the dependencies.
check_package() {
  deb=$1
  name=$2
  shift 2
  root=$work/$name
  dpkg-deb -x "$deb" "$root"
  dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/$name.list"
  for file in "$@" "/usr/share/doc/$name/copyright" "/usr/share/doc/$name/changelog.gz"; do
    grep -qxF "$file" "$work/$name.list" || fail "$deb lacks $file"
  done
  outside=$(grep -v -e '^/$' -e '^/usr/' "$work/$name.list" || true)
  [ -z "$outside" ] || fail "$deb installs outside /usr: $outside"

  depends=$(dpkg-deb -f "$deb" Depends)
  echo "$name Depends: $depends"
  for binary in $(find "$root/usr/games" "$root/usr/bin" -type f 2>/dev/null); do
    ldd "$binary" >"$work/ldd"
    for soname in $(objdump -p "$binary" | awk '$1 == "NEEDED" {print $2}'); do
      path=$(awk -v so="$soname" '$1 == so && $2 == "=>" {print $3}' "$work/ldd")
      owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null || true)
      owner=$(echo "$owner" | sed -n '1s/[:,].*//p')
      [ -n "$owner" ] || fail "no installed package holds $soname ($path), which $binary loads"
      echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | grep -qxF "$owner" ||
        fail "$binary loads $soname from $owner, which the Depends of $name does not name"
    done
  done
}

check_package "$game_deb" larkspur /usr/games/larkspur \
  "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
  "/usr/share/icons/hicolor/48x48/apps/$id.png" "/usr/share/icons/hicolor/128x128/apps/$id.png" \
  "/usr/share/icons/hicolor/256x256/apps/$id.png" \
  "/usr/share/icons/hicolor/scalable/apps/$id.svg" /usr/share/man/man6/larkspur.6.gz \
  $(cd "$build/game" && find . -type f ! -name debug.log | sed 's|^\.|/usr/share/games/larkspur|')
check_package "$tool_deb" larkspur-tool /usr/bin/larkspur-tool \
  /usr/share/man/man1/larkspur-tool.1.gz

metainfo=$work/larkspur/usr/share/metainfo/$id.metainfo.xml
version=$(dpkg-deb -f "$game_deb" Version)
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$release" = "$version" ] ||
  fail "the metainfo's newest release is '$release', the package's version $version"
sed -n 's|.*/screenshots/\([^<]*\)</image>.*|\1|p' "$metainfo" | sort >"$work/shots"
(cd "$here/../docs/screenshots" && ls -- *.png | sort) >"$work/gallery"
cmp -s "$work/shots" "$work/gallery" || fail "the metainfo's screenshots differ from" \
  "docs/screenshots: $(diff "$work/shots" "$work/gallery" | grep '^[<>]' | tr '\n' ' ')"

lintian -I --fail-on error,warning "$game_deb" "$tool_deb" ||
  fail "lintian found errors or warnings"
echo "$game_deb, $tool_deb: contents, dependencies, metainfo and lintian checked"
