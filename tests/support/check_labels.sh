#!/usr/bin/env bash
# Checks that every test of a build tree carries one of the kind labels
# (unit, program, platform, golden, e2e) and prints how many carry each label.
# Exit 1 and the names of the tests without a kind if there are any.
#   tests/support/check_labels.sh [BUILD]   (default: build)
set -eu
build=${1:-build}
kinds=(unit program platform golden e2e)
names() { ctest --test-dir "$build" -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p'; }

total=$(names | wc -l)
echo "$total tests"
for label in "${kinds[@]}" locale; do
  printf '  %-9s %s\n' "$label" "$(names -L "^$label\$" | wc -l)"
done
missing=$(names -LE "^($(IFS='|'; echo "${kinds[*]}"))\$")
if [ -n "$missing" ]; then
  echo "without a kind label:"
  printf '  %s\n' "$missing"
  exit 1
fi
