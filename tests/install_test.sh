#!/usr/bin/env bash
# Installs the build into a fresh prefix, then reads the example page with the installed program, and as a PDF with
# it and with the example host, built once through pkg-config and once through the CMake package. Without the PDF
# module that is installed beside the library, the PDF is unreadable and the PNG is read as before.
set -euo pipefail
build=$1 examples=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# The title, a sentence of the prose and a row of the table.
expect_text() {
  grep -qF 'Harbour Ferries: Annual Report' page.txt
  grep -qF 'The northern route opened in March, six weeks later than planned' page.txt
  grep -qP '^Islands\t1,458\t203,775\t91%' page.txt
  rm page.txt
}

cmake --install "$build" --prefix prefix >/dev/null
# A host links against the name that the library's soname gives.
soname=$(objdump -p prefix/lib*/libqavlexo.so | awk '$1 == "SONAME" { print $2 }')
[[ $soname == libqavlexo.so.1 && -f $(echo prefix/lib*/"$soname") ]]
prefix/bin/qavlexo-ocr "$examples/page.png" page.txt
expect_text
convert "$examples/page.png" -quality 90 page.jpg
img2pdf page.jpg -o page.pdf
prefix/bin/qavlexo-ocr page.pdf page.txt
expect_text

PKG_CONFIG_PATH=$(dirname "$(find "$scratch/prefix" -name qavlexo.pc)")
export PKG_CONFIG_PATH
data=$(pkg-config --variable=datadir qavlexo)
read -ra flags <<<"$(pkg-config --cflags --libs qavlexo)"
cc -std=c99 -Wall -Wpedantic -Werror "$examples/host.c" "${flags[@]}" -o host
LD_LIBRARY_PATH=$(pkg-config --variable=libdir qavlexo) ./host "$data" page.pdf page.txt
expect_text

cmake -S "$examples" -B consumer -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" -DPAGE="$scratch/page.pdf" >/dev/null
cmake --build consumer --target read >/dev/null
mv consumer/page.txt .
expect_text

rm prefix/lib*/libqavlexo_pdf.so
! prefix/bin/qavlexo-ocr page.pdf page.txt 2>error.txt
grep -qF 'page.pdf cannot be read' error.txt
prefix/bin/qavlexo-ocr "$examples/page.png" page.txt
expect_text
