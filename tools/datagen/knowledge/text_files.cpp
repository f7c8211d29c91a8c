/*
 * Reads a word list whole, decodes its bytes to UTF-16 text and parses the numbers in that text.
 */
#include "knowledge/text_files.h"

#include <iconv.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/strings.h"

namespace qavlexo::knowledge {

std::string ReadBytes(const std::string& path) {
  const std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path + "; packages.txt names the package that has it");
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

std::u16string Decode(std::string_view bytes, const std::string& encoding) {
  const iconv_t converter = iconv_open("UTF-16LE", encoding.c_str());
  if (converter == iconv_t(-1)) throw std::runtime_error("unknown encoding " + encoding);
  // One unit for each byte is enough for UTF-8 and single-byte encodings; the surplus is cut off
  // at the end.
  std::u16string text(bytes.size(), 0);
  char* in = const_cast<char*>(bytes.data());
  char* out = reinterpret_cast<char*>(text.data());
  size_t inLeft = bytes.size(), outLeft = 2 * text.size();
  // Some affix files have raw bytes for flags in the midst of UTF-8. Such a byte stands for itself.
  while (iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1)) {
    // iconv stops with `in` at the byte that it can't convert, and `outLeft` tells the next free
    // unit. The cast keeps 0xE9 as U+00E9 where char is signed.
    text[text.size() - outLeft / 2] = uint8_t(*in++);
    --inLeft;
    out += 2;
    outLeft -= 2;
  }
  iconv_close(converter);
  text.resize(text.size() - outLeft / 2);
  return text.starts_with(u'\uFEFF') ? text.substr(1) : text;
}

int ToNumber(std::u16string_view text) {
  int number = 0;
  // Nine digits fit an int, so "1234567890" gives 123456789.
  for (size_t i = 0; i < std::min<size_t>(text.size(), 9) && IsAsciiDigit(text[i]); ++i) {
    number = 10 * number + text[i] - u'0';
  }
  return number;
}

}  // namespace qavlexo::knowledge
