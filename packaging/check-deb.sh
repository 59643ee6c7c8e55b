#!/bin/sh
# Inspects the Debian package build-deb.sh made, and fails on the first thing wrong:
#   sh packaging/check-deb.sh BUILD DEB          (make package-check; CI runs it)
# - files: the game and the tool, every file of BUILD/game, the desktop entry, the icons, the
#   metainfo, both manual pages, the copyright and the changelog; nothing outside /usr;
# - Depends: every shared library the two binaries load belongs to a package it names;
# - metainfo: its release is the package's version, and its screenshots are the gallery's
#   (docs/screenshots), no more and no fewer;
# - lintian: no error and no warning (the informational tags are printed for the record).
set -eu
build=$(cd "$1" && pwd)
deb=$2
here=$(cd "$(dirname "$0")" && pwd)
id=org.larkspur.ClaraTrace
fail() {
  echo "check-deb.sh: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/list"

expected="/usr/bin/larkspur /usr/bin/larkspur-tool
  /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml
  /usr/share/icons/hicolor/48x48/apps/$id.png /usr/share/icons/hicolor/128x128/apps/$id.png
  /usr/share/icons/hicolor/256x256/apps/$id.png /usr/share/icons/hicolor/scalable/apps/$id.svg
  /usr/share/man/man6/larkspur.6.gz /usr/share/man/man1/larkspur-tool.1.gz
  /usr/share/doc/larkspur/copyright /usr/share/doc/larkspur/changelog.gz"
for file in $expected $(cd "$build/game" && find . -type f ! -name debug.log |
                          sed 's|^\.|/usr/share/larkspur|'); do
  grep -qxF "$file" "$work/list" || fail "$deb lacks $file"
done
outside=$(grep -v -e '^/$' -e '^/usr/' "$work/list" || true)
[ -z "$outside" ] || fail "$deb installs outside /usr: $outside"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for binary in larkspur larkspur-tool; do
  for soname in $(objdump -p "$work/root/usr/bin/$binary" | awk '$1 == "NEEDED" {print $2}'); do
    owner=$(dpkg -S "*/$soname" 2>/dev/null | sed -n '1s/[:,].*//p')
    [ -n "$owner" ] || fail "no installed package holds $soname, which $binary loads"
    echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | grep -qxF "$owner" ||
      fail "$binary loads $soname from $owner, which Depends does not name"
  done
done

metainfo=$work/root/usr/share/metainfo/$id.metainfo.xml
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$release" = "$(dpkg-deb -f "$deb" Version)" ] ||
  fail "the metainfo's newest release is '$release', the package's version $(dpkg-deb -f "$deb" Version)"
sed -n 's|.*/screenshots/\([^<]*\)</image>.*|\1|p' "$metainfo" | sort >"$work/shots"
(cd "$here/../docs/screenshots" && ls -- *.png | sort) >"$work/gallery"
cmp -s "$work/shots" "$work/gallery" ||
  fail "the metainfo's screenshots differ from docs/screenshots: $(diff "$work/shots" "$work/gallery" | grep '^[<>]' | tr '\n' ' ')"

lintian -I --fail-on error,warning "$deb" || fail "lintian found errors or warnings"
echo "$deb: contents, dependencies, metainfo and lintian checked"
