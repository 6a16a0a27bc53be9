#!/usr/bin/env bash
# The include rules of the tree, checked on every source file:
#   a) platform/core includes neither the headless nor the Qt backend;
#   b) generator/ includes nothing of app/;
#   c) only app/shell/ and app/main.cpp include app/shell/; tools/, tests/,
#      bench/ and fuzz/ may include its startup.h and fresh_start.h;
#   d) app/core/ includes only app/core/, the features' state headers
#      (app/<feature>/<feature>_state.h), protocol/ and platform/.
# Each broken rule prints "file:line: includes PATH: rule". Exit 1 if any is
# broken, 0 if none.
#   include_rules.sh [ROOT]   ROOT: the top of the tree (default: this script's)
set -u
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root" || { echo "no tree at $root" >&2; exit 2; }

folders=()
for d in app generator platform protocol tools tests bench fuzz; do
  [ -d "$d" ] && folders+=("$d")
done
[ -d app ] && [ -d platform ] || { echo "$root does not look like the top of the tree" >&2; exit 2; }

# One line per include of a file of the tree: file, line and the included
# path from the top of the tree. A quoted path that names no file from the
# top but one beside the including file ("x.h", "../y/z.h") is taken from
# there, so that a relative include cannot slip past the rules.
list_includes() {
  find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inc' \) |
    LC_ALL=C sort |
    xargs awk '
      function normal(path,   n, parts, out, i, k) {
        n = split(path, parts, "/")
        k = 0
        for (i = 1; i <= n; i++) {
          if (parts[i] == "" || parts[i] == ".") continue
          if (parts[i] == "..") { if (k > 0) k--; continue }
          out[++k] = parts[i]
        }
        path = ""
        for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
        return path
      }
      function exists(path,   line, ok) {
        ok = (getline line < path) >= 0
        close(path)
        return ok
      }
      /^[ \t]*#[ \t]*include[ \t]*["<]/ {
        text = $0
        sub(/^[ \t]*#[ \t]*include[ \t]*/, "", text)
        quoted = substr(text, 1, 1) == "\""
        text = substr(text, 2)
        end = index(text, quoted ? "\"" : ">")
        if (end == 0) next
        path = substr(text, 1, end - 1)
        dir = FILENAME
        sub(/[^\/]*$/, "", dir)
        if (quoted && path !~ /^(app|generator|platform|protocol|tools|tests|bench|fuzz)\// && exists(dir path))
          path = dir path
        path = normal(path)
        if (path ~ /^(app|generator|platform|protocol|tools|tests|bench|fuzz)\//)
          print FILENAME "\t" FNR "\t" path
      }'
}

status=0
broken() {
  echo "$1:$2: includes $3: $4"
  status=1
}

while IFS=$'\t' read -r file line path; do
  # a) The core is the same whichever backend runs it.
  if [[ $file == platform/core/* ]]; then
    case $path in
      platform/headless/* | platform/qt/* | platform/headless.h | platform/headless_*.h | platform/qt_backend.h)
        broken "$file" "$line" "$path" "platform/core includes neither platform/headless nor platform/qt" ;;
    esac
  fi
  # b) The generator libraries are built apart from the program.
  if [[ $file == generator/* && $path == app/* ]]; then
    broken "$file" "$line" "$path" "generator/ includes nothing of app/"
  fi
  # c) The shell is the top of the program: nothing below it reaches up.
  if [[ $path == app/shell/* && $file != app/shell/* && $file != app/main.cpp ]]; then
    case $file in
      tools/* | tests/* | bench/* | fuzz/*)
        case $path in
          app/shell/startup.h | app/shell/fresh_start.h) ;;
          *) broken "$file" "$line" "$path" "outside app/ only app/shell/startup.h and app/shell/fresh_start.h may be included" ;;
        esac ;;
      *) broken "$file" "$line" "$path" "only app/shell/ and app/main.cpp include app/shell/" ;;
    esac
  fi
  # d) The floor under the features knows only their state records.
  if [[ $file == app/core/* ]]; then
    case $path in
      app/core/* | protocol/* | platform/*) ;;
      app/shell/*) ;;  # reported by c)
      *)
        feature=${path#app/}
        feature=${feature%%/*}
        if [[ $path != "app/$feature/${feature}_state.h" ]]; then
          broken "$file" "$line" "$path" \
            "app/core/ includes only app/core/, app/<feature>/<feature>_state.h, protocol/ and platform/"
        fi ;;
    esac
  fi
done < <(list_includes)

[ "$status" = 0 ] && echo "include rules hold in ${folders[*]}"
exit $status
