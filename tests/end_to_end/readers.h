// Independent readers of the documents that the engine writes.
#pragma once

#include "qavlexo/engine.h"

namespace qavlexo::test {

struct Format {
  const char* name;
  OutputFormat format;
  const char* file;
  const char* reader;  // prints the text of $f as UTF-8
};

constexpr char kTextReader[] = "cat $f";
constexpr char kCsvReader[] = "python3 -c 'import csv, sys; print(*sum(csv.reader(sys.stdin), []))' <$f";
constexpr char kHtmlReader[] = "xmllint --html --xpath 'string(//body)' $f 2>/dev/null";

}  // namespace qavlexo::test
