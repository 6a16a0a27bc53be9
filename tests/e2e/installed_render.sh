#!/usr/bin/env bash
# cmake --install into a temporary prefix gives programs that run from any
# folder: the installed spiralux-render, started from / with a bare
# environment, finds its generator libraries and the platform library in the
# prefix and writes the same bytes as the one in the build tree. The help
# document, the desktop entry and the icon are where they belong.
set -euo pipefail
build=$1
render=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log"
for f in bin/spiralux-render bin/libplexgn87.so bin/libplexgn86.so bin/libspiralux-platform.so bin/libspiralux-mp4.so \
         share/spiralux/Spiralux.html; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
if [ -f "$build/bin/spiralux" ]; then
  for f in bin/spiralux share/applications/spiralux.desktop share/icons/hicolor/scalable/apps/spiralux.svg; do
    [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
  done
  grep -qx 'Exec=spiralux' "$prefix/share/applications/spiralux.desktop"
fi

# The platform library comes from the prefix, not from the build tree.
ldd "$prefix/bin/spiralux-render" | grep 'libspiralux-platform' | grep -q "$prefix/bin/" ||
  { echo "the installed spiralux-render does not use the installed platform library"; ldd "$prefix/bin/spiralux-render"; exit 1; }

"$render" --example 2 --size 128x96 -o "$prefix/built.bmp"
for generator in 87 86; do
  (cd / && env -i PATH=/usr/bin:/bin "$prefix/bin/spiralux-render" --example 2 --size 128x96 --generator "$generator" \
     -o "$prefix/installed-$generator.bmp")
  cmp "$prefix/built.bmp" "$prefix/installed-$generator.bmp" ||
    { echo "the installed spiralux-render (generator $generator) draws another picture"; exit 1; }
done
echo "installed into $prefix and ran from /"
