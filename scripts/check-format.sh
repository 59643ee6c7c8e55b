#!/bin/sh
# Fails, listing the files, when a C++ source under src/, tests/, bench/ or tools/ differs from
# what clang-format makes of it with the tree's .clang-format. Run `sh scripts/check-format.sh
# --fix` to reformat them in place. The layering fixture is left as planted.
set -eu
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

files=$(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -not -path 'tests/fixtures/*' \
  | sort)
if [ "${1:-}" = "--fix" ]; then
  # shellcheck disable=SC2086
  clang-format -i $files
  exit 0
fi

# One run over every file: clang-format names each file it would change.
# shellcheck disable=SC2086
bad=$(clang-format --dry-run $files 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "Not formatted (run: sh scripts/check-format.sh --fix):" >&2
  for f in $bad; do echo "  $f" >&2; done
  exit 1
fi
