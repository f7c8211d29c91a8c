/*
 * Looks at a file's leading bytes and header fields to tell its kind, count its pages and word
 * what in it is out of the ordinary. The signature table links bytes, type and name, and serves
 * both recognition and messages. DescribeContent asks for a wrong kind, a missing end and an
 * unsupported feature, in that order. Header numbers are read through Bytes, which gives 0 for a
 * field outside the file.
 */
#include "image_details.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

namespace qavlexo::ocr {
namespace {

using namespace std::string_view_literals;

constexpr size_t kMaxTiffPages = 128;

// Looking at a file is not reading it: these stop at the first thing they do not understand.
struct Bytes {
  std::string_view all;

  // Compares by subtraction, since offset + count could overflow: of 10 bytes, offset 8 with count
  // 4 fails because only 2 are left.
  bool Has(size_t offset, size_t count) const { return offset <= all.size() && count <= all.size() - offset; }
  // Reads up to four bytes, and gives 0 where they do not all lie in the file. The byte order only
  // picks which end comes first: 2A 00 gives 42 as little-endian and 10752 as big-endian.
  uint32_t At(size_t offset, size_t count, bool bigEndian) const {
    if (!Has(offset, count)) return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t byte = uint8_t(all[offset + (bigEndian ? i : count - 1 - i)]);
      value = value << 8 | byte;
    }
    return value;
  }
  bool StartsWith(std::string_view prefix) const { return all.starts_with(prefix); }
};

struct Signature {
  std::string_view start;
  ImageType type;
  const char* name;
};

// The sv suffix keeps zero bytes as part of a signature: "MM\0*" has four bytes, where a plain
// literal would end after "MM". Type 0 marks kinds that can be named but are not read. Where a
// type has two rows, KindName takes the first.
constexpr Signature kSignatures[] = {
    {"BM"sv, QAVLEXO_IMAGE_BMP, "a BMP image"},
    {"II*\0"sv, QAVLEXO_IMAGE_TIFF, "a TIFF image"},
    {"MM\0*"sv, QAVLEXO_IMAGE_TIFF, "a TIFF image"},
    {"\x89PNG\r\n\x1a\n"sv, QAVLEXO_IMAGE_PNG, "a PNG image"},
    {"\xFF\xD8\xFF"sv, QAVLEXO_IMAGE_JPEG, "a JPEG image"},
    {"\xFF\x4F\xFF\x51"sv, QAVLEXO_IMAGE_JPEG2000, "a JPEG 2000 code stream"},
    {"\0\0\0\x0CjP  \r\n\x87\n"sv, QAVLEXO_IMAGE_JPEG2000, "a JP2 image"},
    {"%PDF"sv, QAVLEXO_IMAGE_PDF, "a PDF file"},
    {"GIF8"sv, 0, "a GIF image"},
    {"RIFF"sv, 0, "a RIFF file, such as a WebP image"},
};

const Signature* SignatureOf(const Bytes& file) {
  for (const Signature& signature : kSignatures) {
    if (file.StartsWith(signature.start)) return &signature;
  }
  return nullptr;
}

struct Named {
  uint32_t value;
  const char* detail;
};

// Keyed by the header's size in bytes, which is its first field. The usual 40 is not listed, so
// such a file goes on to the next checks.
constexpr Named kBmpHeaders[] = {
    {12, "an OS/2 header"}, {64, "an OS/2 header"}, {52, "a V2 header"},
    {56, "a V3 header"},    {108, "a V4 header"},   {124, "a V5 header"},
};

constexpr Named kBmpCompressions[] = {
    {2, "run-length encoded 4-bit pixels"}, {3, "bit fields"}, {4, "an embedded JPEG image"},
    {5, "an embedded PNG image"},           {6, "bit fields"},
};

const char* NameOf(std::span<const Named> table, uint32_t value) {
  for (const Named& row : table) {
    if (row.value == value) return row.detail;
  }
  return nullptr;
}

std::string BmpDetail(const Bytes& file) {
  // This has to come first: the 12-byte header lays out its fields differently, so the offsets
  // used below would not fit it.
  if (const char* header = NameOf(kBmpHeaders, file.At(14, 4, false))) return header;
  if (const char* compression = NameOf(kBmpCompressions, file.At(30, 4, false))) return compression;
  const uint32_t bits = file.At(28, 2, false);
  if (bits == 2 || bits == 4) return std::to_string(bits) + "-bit palette";
  if (bits == 16 || bits == 32) return std::to_string(bits) + "-bit pixels";
  // A negative height means that the top row comes first: -600 is stored as FFFFFDA8, which the
  // cast turns back into a negative number.
  if (int32_t(file.At(22, 4, false)) < 0) return "rows stored from the top down";
  return "";
}

constexpr uint16_t kTileWidthTag = 322;
constexpr uint16_t kBitsPerSampleTag = 258;
constexpr uint16_t kCompressionTag = 259;
constexpr uint16_t kPhotometricTag = 262;
constexpr uint16_t kExtraSamplesTag = 338;
constexpr uint32_t kOldStyleJpeg = 6;
constexpr uint32_t kPaletteColours = 3;

// The defaults stand for tags that a page leaves out; for bits and compression, 1 is also TIFF's
// own default.
struct TiffPage {
  bool tiled = false;
  bool extraSamples = false;
  uint32_t bits = 1;  // of the first sample
  uint32_t compression = 1;
  uint32_t photometric = 0;
};

// The value of an entry of one short, or the first of several that fit in its four bytes.
uint32_t TiffValue(const Bytes& file, size_t entry, bool bigEndian) {
  const uint32_t type = file.At(entry + 2, 2, bigEndian);
  constexpr uint32_t kShort = 3;
  if (type != kShort) return file.At(entry + 8, 4, bigEndian);
  // One or two shorts lie in the entry itself, from its start in either byte order. Three, such as
  // 8, 8, 8 bits for RGB, take six bytes, so the field then holds the offset of the first.
  if (file.At(entry + 4, 4, bigEndian) <= 2) return file.At(entry + 8, 2, bigEndian);
  return file.At(file.At(entry + 8, 4, bigEndian), 2, bigEndian);
}

// A page's directory is a two-byte count, that many 12-byte entries and the four-byte offset of
// the next directory. With 10 entries at offset 8, the entries start at 10 and `next` is read at
// 130. `next` is left alone when the directory is refused.
std::optional<TiffPage> ReadTiffPage(const Bytes& file, uint32_t offset, bool bigEndian, uint32_t& next) {
  const uint32_t count = file.At(offset, 2, bigEndian);
  constexpr size_t kEntryBytes = 12;
  if (offset == 0 || !file.Has(offset + 2, count * kEntryBytes + 4)) return std::nullopt;
  TiffPage page;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = offset + 2 + i * kEntryBytes;
    const uint32_t value = TiffValue(file, entry, bigEndian);
    switch (file.At(entry, 2, bigEndian)) {
      case kTileWidthTag:
        page.tiled = true;
        break;
      case kExtraSamplesTag:
        page.extraSamples = true;
        break;
      case kBitsPerSampleTag:
        page.bits = value;
        break;
      case kCompressionTag:
        page.compression = value;
        break;
      case kPhotometricTag:
        page.photometric = value;
        break;
    }
  }
  next = file.At(offset + 2 + count * kEntryBytes, 4, bigEndian);
  return page;
}

std::string TiffPageDetail(const TiffPage& page) {
  if (page.tiled) return "tiles";
  if (page.bits == 16) return "16-bit samples";
  if (page.extraSamples) return "an alpha channel";
  if (page.compression == kOldStyleJpeg) return "old-style JPEG compression";
  if (page.photometric == kPaletteColours && page.bits == 4) return "a 4-bit palette";
  return "";
}

struct TiffPages {
  size_t count = 0;   // up to one past the most that the engine reads
  std::string first;  // the first detail that the engine does not read
};

TiffPages WalkTiffPages(const Bytes& file) {
  const bool bigEndian = file.StartsWith("MM");
  uint32_t offset = file.At(4, 4, bigEndian);
  TiffPages pages;
  // One page past the limit is let through, so a count of 129 tells TiffDetail that there are more
  // than 128.
  while (offset != 0 && pages.count <= kMaxTiffPages) {
    uint32_t next = 0;
    const std::optional<TiffPage> page = ReadTiffPage(file, offset, bigEndian, next);
    if (!page) break;
    ++pages.count;
    if (const std::string detail = TiffPageDetail(*page); pages.first.empty() && !detail.empty())
      pages.first = pages.count == 1 ? detail : detail + " (page " + std::to_string(pages.count) + ')';
    // The page just read still counts. Since offsets must grow, the walk ends even in a file whose
    // directories point at each other.
    if (next != 0 && next <= offset) break;  // pages that loop, or go back, are not followed
    offset = next;
  }
  return pages;
}

std::string TiffDetail(const Bytes& file) {
  const TiffPages pages = WalkTiffPages(file);
  return pages.count > kMaxTiffPages ? "more than " + std::to_string(kMaxTiffPages) + " pages" : pages.first;
}

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfScan = 0xDA;

bool IsStartOfFrame(uint8_t marker) {
  constexpr uint8_t kHuffmanTables = 0xC4, kArithmeticConditioning = 0xCC, kJpegExtension = 0xC8;
  return marker >= 0xC0 && marker <= 0xCF && marker != kHuffmanTables && marker != kArithmeticConditioning &&
         marker != kJpegExtension;
}

// Walks the segments after the two-byte start marker until a frame header or the scan, where
// compressed data begins. In a frame header, the sample precision lies 4 bytes after the marker's
// start and the number of components 9.
std::string JpegDetail(const Bytes& file) {
  size_t offset = 2;
  while (file.Has(offset, 4) && uint8_t(file.all[offset]) == kMarker) {
    const uint8_t marker = file.all[offset + 1];
    if (marker == kStartOfScan) break;
    if (IsStartOfFrame(marker)) {
      constexpr uint8_t kLossless = 0xC3;
      if (marker == kLossless) return "lossless coding";
      if (const uint32_t precision = file.At(offset + 4, 1, true); precision != 8)
        return std::to_string(precision) + "-bit samples";
      if (file.At(offset + 9, 1, true) == 4) return "four colour channels (CMYK)";
      break;
    }
    // The length counts its own two bytes but not the marker's: a segment at offset 2 with length
    // 16 is followed by one at 20.
    offset += 2 + file.At(offset + 2, 2, true);
  }
  return "";
}

std::string Jpeg2000Detail(const Bytes& file) {
  constexpr size_t kComponentsInSize = 40;
  // A bare code stream has its component count at byte 40. In a JP2 file it follows the box name
  // "ihdr" and two four-byte sizes, hence 12 below. A count of 0 means that none was found.
  const size_t header = file.all.find("ihdr");
  const uint32_t components = file.StartsWith("\xFF\x4F"sv)
                                  ? file.At(kComponentsInSize, 2, true)
                                  : (header == std::string_view::npos ? 0 : file.At(header + 12, 2, true));
  if (components == 0 || components == 1 || components == 3) return "";
  return std::to_string(components) + " components";
}

std::string DetailOf(const Bytes& file, ImageType type) {
  switch (type) {
    case QAVLEXO_IMAGE_BMP:
      return BmpDetail(file);
    case QAVLEXO_IMAGE_TIFF:
      return TiffDetail(file);
    case QAVLEXO_IMAGE_JPEG:
      return JpegDetail(file);
    case QAVLEXO_IMAGE_JPEG2000:
      return Jpeg2000Detail(file);
  }
  return "";
}

// Each of these formats closes with a marker that a file cut short lacks.
bool IsCutShort(const Bytes& file, ImageType type) {
  switch (type) {
    case QAVLEXO_IMAGE_PNG:
      return file.all.find("IEND"sv) == std::string_view::npos;
    case QAVLEXO_IMAGE_JPEG:
      // Only the very end counts: an embedded thumbnail closes with the same two bytes, and a
      // search would find those in a file that was cut short.
      return !file.all.ends_with("\xFF\xD9"sv);
    case QAVLEXO_IMAGE_PDF:
      return file.all.rfind("%%EOF"sv) == std::string_view::npos;
  }
  return false;
}

const char* KindName(ImageType type) {
  for (const Signature& signature : kSignatures) {
    if (signature.type == type) return signature.name;
  }
  return "an image";
}

std::string ContentOf(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

// Enough for every signature.
std::string StartOf(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  std::string start(16, '\0');
  stream.read(start.data(), start.size());
  // Drops the padding of a file shorter than 16 bytes, so that only bytes it holds are compared or
  // shown.
  start.resize(stream.gcount());
  return start;
}

std::string Printable(std::string_view bytes) {
  std::string shown;
  for (const char byte : bytes.substr(0, 8)) shown += std::isprint(static_cast<unsigned char>(byte)) ? byte : '.';
  return shown;
}

}  // namespace

ImageType KindOf(const std::string& path) {
  const Signature* signature = SignatureOf(Bytes{StartOf(path)});
  return signature ? signature->type : 0;
}

std::string DescribeUnknownKind(const std::string& path) {
  const std::string start = StartOf(path);
  if (const Signature* signature = SignatureOf(Bytes{start}))
    return std::string("it is ") + signature->name + ", a kind that is not read";
  return "it is no image of a kind that is read (it begins with \"" + Printable(start) + "\")";
}

int CountPages(const std::string& path, ImageType type) {
  if (type == QAVLEXO_IMAGE_PDF) return 0;
  if (type != QAVLEXO_IMAGE_TIFF) return 1;
  const std::string content = ContentOf(path);
  // A TIFF file whose first directory cannot be read still counts as one page.
  return std::max<int>(1, WalkTiffPages(Bytes{content}).count);
}

bool IsCutShort(const std::string& path, ImageType type) { return IsCutShort(Bytes{ContentOf(path)}, type); }

std::string DescribeContent(const std::string& path, ImageType type) {
  const std::string content = ContentOf(path);
  const Bytes file{content};
  const Signature* signature = SignatureOf(file);
  if (!signature) return std::string("it does not begin as ") + KindName(type) + " does";
  if (signature->type != type) return std::string("it is ") + signature->name + ", not " + KindName(type);
  if (IsCutShort(file, type)) return "it is cut short";
  if (const std::string detail = DetailOf(file, type); !detail.empty())
    return std::string(signature->name) + " with " + detail + " is not supported";
  return "it is damaged, or " + std::string(signature->name) + " of a kind that is not supported";
}

}  // namespace qavlexo::ocr
