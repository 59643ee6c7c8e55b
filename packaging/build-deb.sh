#!/bin/sh
# Builds the Debian package of the game from a configured and built tree:
#   sh packaging/build-deb.sh BUILD [OUT_DIR]     (make package: BUILD=build, OUT_DIR=.)
# It installs the tree under /usr into BUILD/deb-root (binaries stripped), adds the copyright
# and the changelog, and writes OUT_DIR/larkspur_<version>_<arch>.deb. The dependencies are
# what dpkg-shlibdeps finds the binaries linked against, never a hand-kept list; the version
# is the project's, and the newest entry of packaging/debian/changelog must carry it.
set -eu
build=$(cd "$1" && pwd)
out=$(cd "${2:-.}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$build/deb-root
umask 022

control_in=$build/packaging/debian/control
[ -f "$control_in" ] || { echo "build-deb.sh: $build is not a configured build tree" >&2; exit 1; }
version=$(sed -n 's/^Version: //p' "$control_in")
logged=$(sed -n '1s/^larkspur (\([^)]*\)).*/\1/p' "$here/debian/changelog")
if [ "$version" != "$logged" ]; then
  echo "build-deb.sh: the project is at $version but packaging/debian/changelog starts with" \
       "'$logged': add an entry for $version" >&2
  exit 1
fi

rm -rf "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null
doc=$root/usr/share/doc/larkspur
mkdir -p "$doc" "$root/DEBIAN"
cp "$here/debian/copyright" "$doc/copyright"
gzip -9n -c "$here/debian/changelog" >"$doc/changelog.gz"

# dpkg-shlibdeps reads a source package's debian/control; a two-line one is enough.
work=$build/deb-shlibdeps
rm -rf "$work"
mkdir -p "$work/debian"
printf 'Source: larkspur\n\nPackage: larkspur\nArchitecture: any\n' >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e"$root/usr/bin/larkspur" \
            -e"$root/usr/bin/larkspur-tool" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "build-deb.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
rm -rf "$work"

arch=$(dpkg --print-architecture)
size=$(du -sk "$root/usr" | cut -f1)
sed -e "s/\${Architecture}/$arch/" -e "s/\${Installed-Size}/$size/" \
    -e "s/\${shlibs:Depends}/$depends/" "$control_in" >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) \
  >"$root/DEBIAN/md5sums"
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod go-w {} +
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

deb=$out/larkspur_${version}_${arch}.deb
rm -f "$out"/larkspur_*.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
