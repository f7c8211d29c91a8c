/*
 * Lets libtiff read from a ByteReader through callbacks whose handle is the TiffFile itself. Reads
 * and seeks move the position of its `input`. Two message handlers get the same pointer and set
 * `rowsAreLost` when a message tells of missing data, which the reader of the rows must test after
 * each read. The object must therefore stay at one address while the file is open.
 */
#include "imageio/tiff_file.h"

#include <string_view>

namespace qavlexo {
namespace {

ByteReader& InputOf(thandle_t handle) { return static_cast<TiffFile*>(handle)->input; }

tmsize_t ReadTiffHandle(thandle_t handle, void* buffer, tmsize_t count) {
  return count <= 0 ? 0 : ReadSomeBytes(InputOf(handle), {static_cast<uint8_t*>(buffer), size_t(count)});
}

tmsize_t WriteTiffHandle(thandle_t, void*, tmsize_t) { return -1; }

// A step backwards arrives as an offset that wraps around.
toff_t SeekTiffHandle(thandle_t handle, toff_t offset, int origin) {
  ByteReader& input = InputOf(handle);
  // An origin other than these two counts from the start. From position 100, a step of -4 wraps
  // around in the sum and lands on 96.
  const uint64_t base = origin == SEEK_CUR ? input.position : origin == SEEK_END ? input.size : 0;
  return SeekByteReader(input, base + offset) ? input.position : toff_t(-1);
}

int CloseTiffHandle(thandle_t) { return 0; }

toff_t GetTiffHandleSize(thandle_t handle) { return InputOf(handle).size; }

constexpr int kPassOnToDefaultHandler = 0;

int NoteEndOfData(TIFF*, void* handle, const char*, const char* format, va_list) {
  // The format is matched before its arguments are filled in, so only its fixed beginning can be
  // compared.
  if (std::string_view(format).starts_with("Premature EOF")) static_cast<TiffFile*>(handle)->rowsAreLost = true;
  return kPassOnToDefaultHandler;
}

// Group 3 recovers from line noise at the next row. Group 4 codes each row against the last, and never does.
int NoteBadGroup4Code(TIFF*, void* handle, const char* module, const char*, va_list) {
  if (module && std::string_view(module) == "Fax4Decode") static_cast<TiffFile*>(handle)->rowsAreLost = true;
  return kPassOnToDefaultHandler;
}

}  // namespace

TiffFile::TiffFile(ByteReader bytes) : input(bytes) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return;
  TIFFOpenOptionsSetWarningHandlerExtR(options, NoteEndOfData, this);
  TIFFOpenOptionsSetErrorHandlerExtR(options, NoteBadGroup4Code, this);
  tiff = TIFFClientOpenExt(input.file ? "TIFF file" : "name == mem", "r", this, ReadTiffHandle, WriteTiffHandle,
                           SeekTiffHandle, CloseTiffHandle, GetTiffHandleSize, nullptr, nullptr, options);
  // libtiff has copied the handlers by now, so the options can go whether or not the open
  // succeeded.
  TIFFOpenOptionsFree(options);
}

TiffFile::~TiffFile() {
  if (tiff) TIFFClose(tiff);
}

}  // namespace qavlexo
