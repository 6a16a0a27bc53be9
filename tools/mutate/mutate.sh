#!/usr/bin/env bash
# make mutate: puts each mutant of the list into a scratch copy of the tree, one
# at a time, rebuilds incrementally, runs the tests, puts the original text back
# and says whether the tests caught the mutant. The work tree is never changed.
#
# Settings (environment or make variables):
#   MUTANTS=FILE   the list (default tools/mutate/mutants.txt; its format is described there)
#   ONLY=REGEX     only the mutants whose id matches
#   QUICK=1        run only the tests a mutant names in its "tests:" line (faster;
#                  the default, the whole Release suite, is the sound measure)
#   JOBS=N         build and test jobs (default 4)
#   MUTATE_DIR=DIR scratch copy and its build (default build-mutate)
#   TEST_TIMEOUT=S longest a single test may run, in seconds (default 300)
#   CHECK=1        only check that every old text occurs once in the work tree
#                  (no build), to mend the list after the code moved
set -euo pipefail
# The whole script is one block, read before it runs: editing the file while a
# run goes on cannot change that run.
{

root=$(cd "$(dirname "$0")/../.." && pwd)
list=${MUTANTS:-$root/tools/mutate/mutants.txt}
work=${MUTATE_DIR:-$root/build-mutate}
jobs=${JOBS:-4}
only=${ONLY:-}
quick=${QUICK:-0}
timeout=${TEST_TIMEOUT:-300}
check=${CHECK:-0}
src=$work/src
bld=$work/build
log=$work/log
[ -f "$list" ] || { echo "no mutant list: $list" >&2; exit 2; }
case $work in /*) ;; *) work=$root/$work; src=$work/src; bld=$work/build; log=$work/log ;; esac
mkdir -p "$src" "$log"

# The scratch copy mirrors the work tree's tracked and new files: a file is
# copied only when its content differs (so the build stays incremental), and a
# file the tree no longer has is removed.
sync_copy() {
  local f
  (cd "$root" && git ls-files --cached --others --exclude-standard | sort -u) > "$work/files"
  while IFS= read -r f; do
    [ -f "$root/$f" ] || continue
    if ! cmp -s "$root/$f" "$src/$f"; then
      mkdir -p "$(dirname "$src/$f")"
      cp "$root/$f" "$src/$f"
    fi
  done < "$work/files"
  (cd "$src" && find . -type f | sed 's|^\./||' | sort) | comm -13 "$work/files" - | while IFS= read -r f; do
    rm -f "$src/$f"
  done
}

# The file a mutant changed goes back to the work tree's text, with a new
# modification time so that the next build recompiles it.
mutated=""
restore() {
  if [ -n "$mutated" ]; then
    cp "$root/$mutated" "$src/$mutated"
    mutated=""
  fi
}
trap restore EXIT
trap 'restore; exit 130' INT TERM

if [ "$check" = 1 ]; then
  src=$root
else
echo "scratch copy: $src"
sync_copy
if [ ! -f "$bld/build.ninja" ]; then
  cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release > "$log/configure.txt"
fi
echo "building the unchanged copy"
if ! cmake --build "$bld" -j "$jobs" > "$log/build.txt" 2>&1; then
  echo "the unchanged copy does not build; see $log/build.txt" >&2
  exit 2
fi
fi

# Runs the tests; 0 when they all pass. Arguments: a ctest -R expression or nothing.
run_tests() {
  local args=(--test-dir "$bld" -j "$jobs" --timeout "$timeout" --stop-on-failure --output-on-failure)
  [ -n "$1" ] && args+=(-R "$1")
  QT_QPA_PLATFORM=offscreen ctest "${args[@]}"
}

# A suite that fails without a mutant would count every mutant as caught.
if [ "$check" != 1 ]; then
  echo "running the tests on the unchanged copy"
  if ! run_tests "" > "$log/unchanged.tests.txt" 2>&1; then
    echo "the tests fail without any mutant; see $log/unchanged.tests.txt" >&2
    exit 2
  fi
fi

# Applies one mutant in the scratch copy: the old text must occur exactly once.
# On failure the reason is left in $why.
why=""
count_old() {
  local file=$1 old=$2 count
  [ -f "$src/$file" ] || { why="no such file"; return 1; }
  count=$(OLD=$old perl -0777 -ne '$n = () = /\Q$ENV{OLD}\E/g; print $n' "$src/$file")
  [ "$count" = 1 ] || { why="old text found $count times"; return 1; }
}
apply_mutant() {
  local file=$1 old=$2 new=$3
  count_old "$file" "$old" || return 1
  mutated=$file
  OLD=$old NEW=$new perl -0777 -pi -e 's/\Q$ENV{OLD}\E/$ENV{NEW}/' "$src/$file"
}

caught=0 survived=0 equivalent=0 broken=0
survivors=() problems=() equivalents=()

# Tests one mutant from the fields read so far.
test_mutant() {
  local id=$1 file=$2 old=$3 new=$4 means=$5 tests=$6 equiv=$7
  [ -z "$id" ] && return 0
  if [ -n "$only" ] && ! [[ $id =~ $only ]]; then return 0; fi
  if [ -n "$equiv" ]; then
    equivalent=$((equivalent + 1))
    equivalents+=("$id: $equiv")
    printf '%-10s %s (%s)\n' equivalent "$id" "$equiv"
    return 0
  fi
  if [ "$check" = 1 ]; then
    if ! count_old "$file" "$old"; then
      broken=$((broken + 1)); problems+=("$id: $why in $file")
      printf '%-10s %s: %s in %s\n' STALE "$id" "$why" "$file"
    else
      printf '%-10s %s\n' anchored "$id"
    fi
    return 0
  fi
  if ! apply_mutant "$file" "$old" "$new"; then
    broken=$((broken + 1)); problems+=("$id: $why in $file")
    printf '%-10s %s: %s in %s\n' STALE "$id" "$why" "$file"
    return 0
  fi
  if ! cmake --build "$bld" -j "$jobs" > "$log/$id.build.txt" 2>&1; then
    restore
    broken=$((broken + 1)); problems+=("$id: does not build (see $log/$id.build.txt)")
    printf '%-10s %s: does not build\n' BROKEN "$id"
    return 0
  fi
  local filter=""
  [ "$quick" = 1 ] && filter=$tests
  if run_tests "$filter" > "$log/$id.tests.txt" 2>&1; then
    survived=$((survived + 1)); survivors+=("$id: $means")
    printf '%-10s %s: %s\n' SURVIVED "$id" "$means"
  else
    caught=$((caught + 1))
    local first
    first=$(grep -m1 -E '\*\*\*(Failed|Timeout|Exception)|Failed  ' "$log/$id.tests.txt" | sed 's/^ *[0-9/]* *Test *#[0-9]*: //; s/ \.\.\.*.*//' || true)
    printf '%-10s %s: %s  [%s]\n' caught "$id" "$means" "${first:-tests failed}"
  fi
  restore
}

# The list is read from a copy: a checkout during the run cannot shift it.
cp "$list" "$work/mutants.txt"
# The list: blocks of "key: value" lines separated by blank lines; "#" starts a comment line.
id="" file="" old="" new="" means="" tests="" equiv=""
while IFS= read -r line || [ -n "$line" ]; do
  case $line in
    '#'*) continue ;;
    '') test_mutant "$id" "$file" "$old" "$new" "$means" "$tests" "$equiv"
        id="" file="" old="" new="" means="" tests="" equiv="" ;;
    'id: '*) id=${line#id: } ;;
    'file: '*) file=${line#file: } ;;
    'old: '*) old=${line#old: } ;;
    'new: '*) new=${line#new: } ;;
    'means: '*) means=${line#means: } ;;
    'tests: '*) tests=${line#tests: } ;;
    'equivalent: '*) equiv=${line#equivalent: } ;;
    *) echo "unreadable line in $list: $line" >&2; exit 2 ;;
  esac
done < "$work/mutants.txt"
test_mutant "$id" "$file" "$old" "$new" "$means" "$tests" "$equiv"

scored=$((caught + survived))
echo
echo "caught $caught, survived $survived, equivalent $equivalent (not scored), stale or broken $broken"
[ "$quick" = 1 ] && echo "(QUICK=1: each mutant against its named tests only)"
if [ "$scored" -gt 0 ]; then
  echo "score: $caught of $scored = $((100 * caught / scored)) %"
fi
for s in "${survivors[@]}"; do echo "survived: $s"; done
for p in "${problems[@]}"; do echo "to mend in the list: $p"; done
[ "$survived" = 0 ] && [ "$broken" = 0 ]
}
exit
