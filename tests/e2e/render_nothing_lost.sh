#!/usr/bin/env bash
# spiralux-render as a hostile but ordinary user drives it: runs that fail
# replace no output, readers that never block, memory limits, ending signals,
# names taken as typed, crafted film files, replaced files of another owner
# and messages that name the file. Each case runs apart; the script lists
# every case that failed and exits 1 if one did.
set -uo pipefail
render=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failed=()
R() { "$render" "$@"; }
# AddressSanitizer reserves more address space than a lowered ulimit -v leaves.
asan=$(ldd "$render" 2>/dev/null | grep -c libasan)
limited() { [ "$asan" = 0 ] || { echo "  (AddressSanitizer build: the ulimit -v part is skipped)"; return 1; }; }

# The film every case starts from: 5 frames of 64x48, with its frame files.
mkdir -p "$work/good"
R --film 5 --size 64x48 --zoom 20 --frames "$work/good/F.BMP" --save-film "$work/good.flm" \
  || { echo "cannot draw the film the cases need"; exit 1; }

# run CODE LOG -- ARGS: runs the tool; true when it exited with CODE.
run() {
  local want=$1 log=$2; shift 3
  timeout 20 "$render" "$@" >/dev/null 2>"$log"
  local code=$?
  [ "$code" = "$want" ] || { echo "  exit $code, wanted $want: $(head -c 300 "$log")"; return 1; }
}
said() { grep -q -- "$2" "$1" || { echo "  no '$2' in: $(head -c 300 "$1")"; return 1; }; }
same() { cmp -s "$1" "$2" || { echo "  $2 is not as it was"; return 1; }; }
absent() { [ ! -e "$1" ] || { echo "  $1 is there"; return 1; }; }
no_partial() {
  local left
  left=$(find "$1" -name '.spiralux-*' | head -1)
  [ -z "$left" ] || { echo "  a temporary is left: $left"; return 1; }
}

# A film of 600 frames: the good film's frames over and over.
head -c 1064 "$work/good.flm" >"$work/f600.flm"
for _ in $(seq 120); do tail -c +1065 "$work/good.flm"; done >>"$work/f600.flm"

failed_run_keeps_outputs() {
  local d=$work/c1; mkdir -p "$d"
  cp "$work/good.flm" "$d/f.flm"; cp "$work/good/F001.BMP" "$d/x.bmp"
  run 1 "$d/err" -- --size 64x48 --width 1e-300 --film 3 --save-film "$d/f.flm" -o "$d/x.bmp" &&
    said "$d/err" 'cannot zoom so deep' && same "$work/good.flm" "$d/f.flm" && same "$work/good/F001.BMP" "$d/x.bmp" || return 1
  if limited; then
    (ulimit -v 200000; run 1 "$d/err" -- --size 20000x20000 --film 3 --save-film "$d/f.flm") &&
      said "$d/err" 'Not enough memory' && same "$work/good.flm" "$d/f.flm" || return 1
  fi
  run 1 "$d/err" -- --load-film "$work/f600.flm" -o "$d/x.bmp" --save-film "$d/f.flm" &&
    said "$d/err" 'maximum number of frames' && same "$work/good.flm" "$d/f.flm" && same "$work/good/F001.BMP" "$d/x.bmp" || return 1
  # A later output that fails takes the earlier ones with it.
  mkdir "$d/folder.gif"
  run 1 "$d/err" -- --film 3 --size 64x48 -o "$d/x.bmp" --save-film "$d/f.flm" --export-film "$d/folder.gif" &&
    same "$work/good.flm" "$d/f.flm" && same "$work/good/F001.BMP" "$d/x.bmp" && no_partial "$d"
}

readers_never_block() {
  local d=$work/c2; mkdir -p "$d/fr" "$d/gap"
  mkfifo "$d/p.flm" "$d/fr/Z002.BMP" "$d/gap/Z003.BMP"
  cp "$work/good/F001.BMP" "$d/fr/Z001.BMP"; cp "$work/good/F001.BMP" "$d/gap/Z001.BMP"
  run 1 "$d/err" -- --load-film "$d/p.flm" -o "$d/x.bmp" || return 1
  run 1 "$d/err" -- --size 64x48 --join-frames "$d/fr/Z.BMP" --save-film "$d/j.flm" && said "$d/err" 'Z002.BMP' || return 1
  run 1 "$d/err" -- --size 64x48 --join-frames "$d/gap/Z.BMP" --save-film "$d/j.flm" && absent "$d/j.flm"
}

long_paths() {
  local d=$work/c3 deep long
  deep=$d$(printf '/%0199d' $(seq 19))  # about 3900 bytes: the system takes it
  mkdir -p "$deep"
  long=$deep$(printf '/%0199d' $(seq 6))/x  # 5000 bytes and more: the system refuses it
  run 0 "$d/err" -- --size 8x8 -o "$deep/x.bmp" && [ -s "$deep/x.bmp" ] || return 1
  run 0 "$d/err" -- --load-film "$work/good.flm" --save-film "$deep/y.flm" && same "$work/good.flm" "$deep/y.flm" || return 1
  run 0 "$d/err" -- --load-film "$deep/y.flm" -o "$d/z.bmp" || return 1
  run 1 "$d/err" -- --size 8x8 -o "$long.bmp" || return 1
  run 1 "$d/err" -- --load-film "$work/good.flm" --save-film "$long.flm" || return 1
  run 1 "$d/err" -- --load-film "$work/good.flm" --export-film "$long.gif" || return 1
  run 1 "$d/err" -- --load-film "$long.flm" -o "$d/z2.bmp" && absent "$d/z2.bmp"
}

join_under_a_memory_limit() {
  local d=$work/c4; mkdir -p "$d/fr"
  cp "$work/good/F001.BMP" "$d/fr/Z001.BMP"
  limited || return 0
  # The small file is read as what it is (a frame of another size), not into a frame's worth of memory.
  (ulimit -v 1500000; run 1 "$d/err" -- --size 32767x32767 --join-frames "$d/fr/Z.BMP" --save-film "$d/j.flm") &&
    said "$d/err" 'Z001.BMP is 64x48' && absent "$d/j.flm"
}

# SIGNAL: the tool killed while it writes its outputs leaves no temporary,
# keeps the old film and ends as the signal ends it.
signal_during_a_write() {
  local sig=$1 d=$work/sig-$1 pid code number
  mkdir -p "$d"
  cp "$work/good.flm" "$d/s.flm"
  "$render" --film 8 --size 1600x1600 --zoom 5 --save-film "$d/s.flm" --export-film "$d/s.gif" 2>"$d/err" &
  pid=$!
  for _ in $(seq 20000); do compgen -G "$d/.spiralux-*" >/dev/null && break; sleep 0.001; done
  kill -s "$sig" "$pid"
  wait "$pid"; code=$?
  number=$(kill -l "$sig")
  [ "$code" = $((128 + number)) ] || { echo "  exit $code, wanted $((128 + number))"; return 1; }
  no_partial "$d" && same "$work/good.flm" "$d/s.flm"
}

file_size_limit() {
  local d=$work/c5; mkdir -p "$d"
  cp "$work/good/F001.BMP" "$d/big.bmp"
  (ulimit -f 100; run 1 "$d/err" -- --size 1000x1000 -o "$d/big.bmp") &&
    said "$d/err" 'Error while saving picture to file' && no_partial "$d" && same "$work/good/F001.BMP" "$d/big.bmp"
}

names_as_typed() {
  local d=$work/c6; mkdir -p "$d"
  run 0 "$d/err" -- --size 8x8 -o "$d/x" && [ "$(head -c 2 "$d/x")" = BM ] && absent "$d/x.bmp" || return 1
  run 0 "$d/err" -- --load-film "$work/good.flm" --save-film "$d/y" && same "$work/good.flm" "$d/y" && absent "$d/y.flm" || return 1
  run 0 "$d/err" -- --load-film "$work/good.flm" --export-film "$d/g" && [ "$(head -c 3 "$d/g")" = GIF ] && absent "$d/g.gif" || return 1
  cp "$work/good/F001.BMP" "$d/x.bmp"; ln -s x.bmp "$d/lnk"
  run 0 "$d/err" -- --size 8x8 -o "$d/lnk" && [ -L "$d/lnk" ] && absent "$d/lnk.bmp" &&
    [ "$(stat -c %s "$d/x.bmp")" = "$(stat -c %s "$d/x")" ] || return 1
  cp "$work/good.flm" "$d/noext"
  run 0 "$d/err" -- --load-film "$d/noext" -o "$d/n.bmp" && same "$work/good/F001.BMP" "$d/n.bmp"
}

format_follows_the_name() {
  local d=$work/c7; mkdir -p "$d"
  run 0 "$d/err" -- --load-film "$work/good.flm" -o "$d/a.png" --frames "$d/F.PNG" &&
    [ "$(head -c 4 "$d/a.png" | tail -c 3)" = PNG ] && [ "$(head -c 4 "$d/F003.PNG" | tail -c 3)" = PNG ] || return 1
  run 0 "$d/err" -- --load-film "$work/good.flm" --export-film "$d/m.MP4" && [ "$(head -c 8 "$d/m.MP4" | tail -c 4)" = ftyp ]
}

films_without_frames() {
  local d=$work/c8; mkdir -p "$d"
  head -c 1064 "$work/good.flm" >"$d/head.flm"
  head -c 140 "$work/good.flm" >"$d/short.flm"
  for film in head short; do
    run 1 "$d/err" -- --load-film "$d/$film.flm" -o "$d/x.bmp" && said "$d/err" 'Unrecognized file format' || return 1
    run 1 "$d/err" -- --load-film "$d/$film.flm" --frames "$d/F.BMP" && absent "$d/F001.BMP" || return 1
    run 1 "$d/err" -- --load-film "$d/$film.flm" --save-film "$d/s.flm" && absent "$d/s.flm" || return 1
    run 1 "$d/err" -- --load-film "$d/$film.flm" --export-film "$d/e.gif" && absent "$d/e.gif" || return 1
    run 1 "$d/err" -- --load-film "$d/$film.flm" --frame 0 -o "$d/x.bmp" && absent "$d/x.bmp" || return 1
  done
}

# patch FILE OFFSET BYTES...: writes the bytes (octal escapes) at the offset.
patch() { local f=$1 at=$2; shift 2; printf "$*" | dd of="$f" bs=1 seek="$at" conv=notrunc status=none; }

film_head_fields() {
  local d=$work/c9 field; mkdir -p "$d"
  for field in "12 \\000\\000" "16 \\001" "36 \\005"; do  # planes 0, compression 1, 5 important colours
    cp "$work/good.flm" "$d/odd.flm"
    patch "$d/odd.flm" $field
    run 0 "$d/err" -- --load-film "$d/odd.flm" -o "$d/x.bmp" && same "$work/good/F001.BMP" "$d/x.bmp" || {
      echo "  film head with $field"; return 1; }
  done
}

cut_and_crafted_films() {
  local d=$work/c10 size; mkdir -p "$d"
  size=$(stat -c %s "$work/good.flm")
  head -c $((size - 10)) "$work/good.flm" >"$d/cut.flm"
  run 0 "$d/err" -- --load-film "$d/cut.flm" -o "$d/x.bmp" && said "$d/err" 'ends inside frame 5' || return 1
  { cat "$work/good.flm"; printf '\005\005'; } >"$d/tail.flm"
  run 0 "$d/err" -- --load-film "$d/tail.flm" -o "$d/x.bmp" && said "$d/err" 'ends inside frame 6' || return 1
  # 1065 bytes whose head says 32767 x 32767: no whole frame can be in it.
  head -c 1064 "$work/good.flm" >"$d/huge.flm"; printf '\001' >>"$d/huge.flm"
  patch "$d/huge.flm" 4 '\377\177\000\000\377\177\000\000'
  patch "$d/huge.flm" 20 '\000\200\377\077'  # 32768 * 32767 bytes per frame
  run 1 "$d/err" -- --load-film "$d/huge.flm" --frames "$d/F.BMP" && said "$d/err" 'Unrecognized file format' &&
    absent "$d/F001.BMP"
}

join_past_500() {
  local d=$work/c11 k; mkdir -p "$d/fr"
  for k in $(seq -f %03g 510); do ln "$work/good/F001.BMP" "$d/fr/Z$k.BMP"; done
  run 1 "$d/err" -- --size 64x48 --join-frames "$d/fr/Z.BMP" --save-film "$d/j.flm" && said "$d/err" 'Z501.BMP' &&
    absent "$d/j.flm" || return 1
  run 0 "$d/err" -- --size 64x48 --film 500 --zoom 20 --join-frames "$d/fr/Z.BMP" --save-film "$d/j.flm"
}

replaced_files_keep_their_owner() {
  [ "$(id -u)" = 0 ] || { echo "  (not root: skipped)"; return 0; }
  local d=$work/c12; mkdir -p "$d"; chmod 0711 "$work"; chmod 0777 "$d"
  cp "$work/good/F001.BMP" "$d/s.bmp"; chown 12345:23456 "$d/s.bmp"; chmod 4751 "$d/s.bmp"
  run 0 "$d/err" -- --size 8x8 -o "$d/s.bmp" || return 1
  [ "$(stat -c '%u %g %a' "$d/s.bmp")" = "12345 23456 4751" ] || { echo "  root's copy: $(stat -c '%u %g %a' "$d/s.bmp")"; return 1; }
  # One who cannot give the file to its owner gets it without the set-id bits.
  cp "$work/good/F001.BMP" "$d/t.bmp"; chown 12345:23456 "$d/t.bmp"; chmod 6755 "$d/t.bmp"
  setpriv --reuid=65534 --regid=65534 --clear-groups "$render" --size 8x8 -o "$d/t.bmp" 2>"$d/err" || { cat "$d/err"; return 1; }
  [ "$(stat -c '%u %a' "$d/t.bmp")" = "65534 755" ] || { echo "  nobody's copy: $(stat -c '%u %g %a' "$d/t.bmp")"; return 1; }
  # A file of two hard links: the other link keeps the old contents.
  cp "$work/good/F001.BMP" "$d/one.bmp"; ln "$d/one.bmp" "$d/two.bmp"
  run 0 "$d/err" -- --size 8x8 -o "$d/one.bmp" && same "$work/good/F001.BMP" "$d/two.bmp" && ! cmp -s "$d/one.bmp" "$d/two.bmp"
}

frame_file_failures() {
  local d=$work/c13; mkdir -p "$d/f" "$d/f/F003.BMP" "$d/g" "$d/g/F003.BMP"
  run 1 "$d/err" -- --film 5 --size 64x48 --frames "$d/f/F.BMP" &&
    said "$d/err" "Error while saving picture to file: $d/f/F003.BMP" && absent "$d/f/F004.BMP" &&
    ! grep -q 'times)' "$d/err" || return 1
  run 1 "$d/err" -- --film 5 --size 64x48 --keep-going --frames "$d/g/F.BMP" && [ -e "$d/g/F005.BMP" ] &&
    said "$d/err" "$d/g/F003.BMP"
}

settings_line_ranges() {
  local d=$work/c14 w line; mkdir -p "$d"
  for w in 0 -3; do
    line="spiralux 1 154 64 -0.7 0 $w 78 5e 1d 14 a 91 a a a 3e8 b0 16527043"
    run 2 "$d/err" -- --settings-line "$line" -o "$d/x.bmp" && said "$d/err" '--width needs a positive number' || return 1
  done
  # A line with the film flag (0x100 of its flags word) and 3 frames draws a film to save.
  line="spiralux 1 28 1e -0.7 0 3 78 5e 1d 3 a 91 a a a 3e8 1b0 16527043"
  run 0 "$d/err" -- --settings-line "$line" --save-film "$d/l.flm" && [ -s "$d/l.flm" ]
}

smaller_things() {
  local d=$work/c15; mkdir -p "$d"
  run 2 "$d/err" -- --load-film "$work/good.flm" --frame " 3" -o "$d/x.bmp" || return 1
  run 2 "$d/err" -- --load-film "$work/good.flm" --frame "3 " -o "$d/x.bmp" || return 1
  for option in --grey "--colours 16" "--size 64x48" "--example 2"; do
    # shellcheck disable=SC2086
    run 2 "$d/err" -- --load-film "$work/good.flm" $option -o "$d/x.bmp" && said "$d/err" "${option%% *}" || return 1
  done
  SPIRALUX_THREADS=many run 2 "$d/err" -- --size 8x8 -o "$d/x.bmp" && said "$d/err" SPIRALUX_THREADS || return 1
  SPIRALUX_THREADS=many run 0 "$d/err" -- --threads 2 --size 8x8 -o "$d/x.bmp" || return 1
  run 1 "$d/err" -- --film 2 --size 32767x1 --export-film "$d/wide.mp4" && said "$d/err" 'Error while exporting film' &&
    ! grep -qi 'x264' "$d/err" && absent "$d/wide.mp4"
}

cases=(failed_run_keeps_outputs readers_never_block long_paths join_under_a_memory_limit
       "signal_during_a_write HUP" "signal_during_a_write PIPE" "signal_during_a_write USR1"
       "signal_during_a_write USR2" "signal_during_a_write ALRM" "signal_during_a_write TERM"
       file_size_limit names_as_typed format_follows_the_name films_without_frames film_head_fields
       cut_and_crafted_films join_past_500 replaced_files_keep_their_owner frame_file_failures
       settings_line_ranges smaller_things)
only=${ONLY:-}
for c in "${cases[@]}"; do
  [ -n "$only" ] && [[ ! "$c" =~ $only ]] && continue
  # shellcheck disable=SC2086
  if $c; then echo "ok: $c"; else echo "FAILED: $c"; failed+=("$c"); fi
done
if [ ${#failed[@]} -gt 0 ]; then
  printf 'failed: %s\n' "${failed[@]}"
  exit 1
fi
echo "nothing lost, nothing hangs: every case as expected"
