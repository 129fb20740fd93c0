#!/usr/bin/env bash
# Fails, naming the files, when a C++ file is not formatted as .clang-format
# says. Fix with: clang-format -i FILE...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mapfile -d '' files < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run -Werror "${files[@]}" 2>"$report"; then
  grep -o '^[^ ]*\.\(cpp\|h\):[0-9]*:[0-9]*: error' "$report" | cut -d: -f1 | sort -u |
    sed 's/^/unformatted: /' >&2
  echo "clang-format: these files differ from .clang-format; run clang-format -i on them" >&2
  exit 1
fi
echo "clang-format: ${#files[@]} files formatted"
