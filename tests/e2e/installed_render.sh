#!/usr/bin/env bash
# cmake --install into a temporary prefix gives programs that run from any
# folder: the installed spiralux-render, started from / with a bare
# environment, finds its generator libraries and the platform library in the
# prefix's lib/spiralux/ and writes the same bytes as the one in the build
# tree. The help document, the desktop entry and the icon are where they belong.
set -euo pipefail
build=$1
render=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log"
for f in bin/spiralux-render lib/spiralux/libplexgn87.so lib/spiralux/libplexgn86.so \
         lib/spiralux/libspiralux-platform.so lib/spiralux/libspiralux-mp4.so share/spiralux/Spiralux.html; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
if [ -f "$build/bin/spiralux" ]; then
  for f in bin/spiralux share/applications/spiralux.desktop share/icons/hicolor/scalable/apps/spiralux.svg \
           share/mime/packages/spiralux-location.xml; do
    [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
  done
  # The entry opens the file it is given, and says it opens location files.
  grep -qx 'Exec=spiralux %f' "$prefix/share/applications/spiralux.desktop"
  grep -qx 'MimeType=application/x-spiralux-location;' "$prefix/share/applications/spiralux.desktop"
  # The type file is one the MIME database takes: it gives the type to a .sxloc name.
  update-mime-database "$prefix/share/mime" 2>"$prefix/mime.log" || { cat "$prefix/mime.log"; exit 1; }
  grep -q '^application/x-spiralux-location:\*\.sxloc$' "$prefix/share/mime/globs" ||
    { echo "the MIME database has no type for *.sxloc"; exit 1; }
fi

# No shared library is left in bin/.
if compgen -G "$prefix/bin/*.so" >/dev/null; then echo "shared libraries in bin/:" "$prefix"/bin/*.so; exit 1; fi

# Every installed binary resolves its libraries, and the platform library
# comes from the prefix, not from the build tree, for the program and for the
# generator libraries.
for f in "$prefix"/bin/spiralux* "$prefix"/lib/spiralux/*.so; do
  libraries=$(ldd "$f")
  if grep -q 'not found' <<<"$libraries"; then echo "$f: a library is not found"; echo "$libraries"; exit 1; fi
done
installed_platform=$(realpath "$prefix/lib/spiralux/libspiralux-platform.so")
for f in bin/spiralux-render lib/spiralux/libplexgn87.so lib/spiralux/libplexgn86.so; do
  libraries=$(ldd "$prefix/$f")
  platform=$(awk '$1 == "libspiralux-platform.so" { print $3 }' <<<"$libraries")
  [ -n "$platform" ] && [ "$(realpath "$platform")" = "$installed_platform" ] ||
    { echo "the installed $f does not use the installed platform library"; echo "$libraries"; exit 1; }
done

"$render" --example 2 --size 128x96 -o "$prefix/built.bmp"
for generator in 87 86; do
  (cd / && env -i PATH=/usr/bin:/bin "$prefix/bin/spiralux-render" --example 2 --size 128x96 --generator "$generator" \
     -o "$prefix/installed-$generator.bmp")
  cmp "$prefix/built.bmp" "$prefix/installed-$generator.bmp" ||
    { echo "the installed spiralux-render (generator $generator) draws another picture"; exit 1; }
done
echo "installed into $prefix and ran from /"
