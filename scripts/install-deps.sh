#!/bin/sh
# Installs the Debian packages the build, the tests and the demo data need, and only those
# that are missing. Pass extra package names to add them (the fuzz build adds clang's runtime).
set -eu

packages="cmake ninja-build g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfontconfig-dev
  libspeechd-dev libtomlplusplus-dev libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin sox espeak-ng fonts-dejavu-core clang-format desktop-file-utils appstream $*"

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "These packages are missing and this user cannot install them:$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
