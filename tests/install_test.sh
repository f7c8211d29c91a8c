#!/usr/bin/env bash
# Installs the build into a fresh prefix, then reads the example page with the installed program and with the example
# host, built once through pkg-config and once through the CMake package.
set -euo pipefail
build=$1 examples=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

expect_text() { grep -q 'The northern route opened' page.txt && rm page.txt; }

cmake --install "$build" --prefix prefix >/dev/null
prefix/bin/qavlexo-ocr "$examples/page.png" page.txt
expect_text

PKG_CONFIG_PATH=$(dirname "$(find "$scratch/prefix" -name qavlexo.pc)")
export PKG_CONFIG_PATH
data=$(pkg-config --variable=datadir qavlexo)
read -ra flags <<<"$(pkg-config --cflags --libs qavlexo)"
cc -std=c99 -Wall -Wpedantic -Werror "$examples/host.c" "${flags[@]}" -o host
LD_LIBRARY_PATH=$(pkg-config --variable=libdir qavlexo) ./host "$data" "$examples/page.png" page.txt
expect_text

cmake -S "$examples" -B consumer -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build consumer >/dev/null
consumer/host "$data" "$examples/page.png" page.txt
expect_text
