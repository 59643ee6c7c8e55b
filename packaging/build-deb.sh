#!/bin/sh
# Builds the Debian packages from a configured and built tree:
#   sh packaging/build-deb.sh BUILD [OUT_DIR]     (make package: BUILD=build, OUT_DIR=.)
# writes OUT_DIR/larkspur_<version>_<arch>.deb (the game and its data, for players) and
# OUT_DIR/larkspur-tool_<version>_<arch>.deb (the content tool, for authors). It installs the
# tree under /usr, strips the binaries, gives the tool's files to the second package and adds
# each package's copyright and changelog. The dependencies are what dpkg-shlibdeps finds each
# package's binaries linked against, never a hand-kept list; the version is the project's, and
# the newest entry of packaging/debian/changelog must carry it.
set -eu
build=$(cd "$1" && pwd)
out=$(cd "${2:-.}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
stage=$build/deb
umask 022

controls=$build/packaging/debian
[ -f "$controls/larkspur.control" ] ||
  { echo "build-deb.sh: $build is not a configured build tree" >&2; exit 1; }
version=$(sed -n 's/^Version: //p' "$controls/larkspur.control")
logged=$(sed -n '1s/^larkspur (\([^)]*\)).*/\1/p' "$here/debian/changelog")
if [ "$version" != "$logged" ]; then
  echo "build-deb.sh: the project is at $version but packaging/debian/changelog starts with" \
       "'$logged': add an entry for $version" >&2
  exit 1
fi

rm -rf "$stage"
game=$stage/larkspur
tool=$stage/larkspur-tool
DESTDIR=$game cmake --install "$build" --prefix /usr >/dev/null
# Stripped as Debian's own packages are: no symbols, no compiler comments.
strip --remove-section=.comment --remove-section=.note --strip-unneeded \
  "$game/usr/games/larkspur" "$game/usr/bin/larkspur-tool"
for file in usr/bin/larkspur-tool usr/share/man/man1/larkspur-tool.1.gz; do
  mkdir -p "$tool/$(dirname "$file")"
  mv "$game/$file" "$tool/$file"
done
rmdir "$game/usr/bin" "$game/usr/share/man/man1"

arch=$(dpkg --print-architecture)
rm -f "$out"/larkspur_*.deb "$out"/larkspur-tool_*.deb
for package in larkspur larkspur-tool; do
  root=$stage/$package
  doc=$root/usr/share/doc/$package
  mkdir -p "$doc" "$root/DEBIAN"
  cp "$here/debian/copyright" "$doc/copyright"
  gzip -9n -c "$here/debian/changelog" >"$doc/changelog.gz"

  # dpkg-shlibdeps reads a source package's debian/control; a short one is enough.
  work=$stage/shlibdeps
  rm -rf "$work"
  mkdir -p "$work/debian"
  printf 'Source: larkspur\n\nPackage: %s\nArchitecture: any\n' "$package" \
    >"$work/debian/control"
  binaries=$(find "$root/usr/games" "$root/usr/bin" -type f -perm -u+x 2>/dev/null |
             sed 's/^/-e/')
  # shellcheck disable=SC2086
  depends=$(cd "$work" && dpkg-shlibdeps -O $binaries | sed -n 's/^shlibs:Depends=//p')
  [ -n "$depends" ] || { echo "build-deb.sh: no dependencies found for $package" >&2; exit 1; }
  rm -rf "$work"

  size=$(du -sk "$root/usr" | cut -f1)
  sed -e "s/\${Architecture}/$arch/" -e "s/\${Installed-Size}/$size/" \
      -e "s/\${shlibs:Depends}/$depends/" "$controls/$package.control" >"$root/DEBIAN/control"
  (cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) \
    >"$root/DEBIAN/md5sums"
  find "$root" -type d -exec chmod 0755 {} +
  find "$root" -type f -exec chmod go-w {} +
  chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
  deb=$out/${package}_${version}_${arch}.deb
  dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
  echo "$deb"
done
