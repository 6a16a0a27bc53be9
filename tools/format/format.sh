#!/usr/bin/env bash
# Formats the tree's C++ sources with clang-format and the tree's .clang-format,
# or, with --check, lists the files that differ from it and fails if any do.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v clang-format >/dev/null || { echo "clang-format is missing (make deps installs it)"; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  bad=()
  for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'not formatted: %s\n' "${bad[@]}"
    echo "${#bad[@]} files differ from .clang-format; make format fixes them"
    exit 1
  fi
  echo "all ${#files[@]} C++ files formatted"
else
  clang-format -i "${files[@]}"
fi
