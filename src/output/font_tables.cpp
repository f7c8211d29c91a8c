/*
 * Checks the structure of a font file before its bytes are used. ReadFontFile loads the file, and
 * IsSoundTrueTypeFont then tests the directory, the places of the tables, their lengths and the
 * agreement of the glyph counts. The order matters: FontBytes::At tests no bounds, so GlyphsAgree
 * relies on the earlier checks having proved its tables present, long enough for the fixed fields
 * and within the file.
 */
#include "output/font_tables.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/files.h"

namespace qavlexo {
namespace {

constexpr size_t kDirectoryBytes = 12;
constexpr size_t kTableRecordBytes = 16;

// Outlines as quadratic curves; fonts of cubic outlines have no glyph table, and the PDF library cannot embed them.
constexpr uint32_t kTrueTypeVersion = 0x0001'0000;
constexpr uint32_t kAppleTrueTypeVersion = 0x7472'7565;  // "true"

// Offset and length are 32 bits wide in the file; 64 bits here keep their sum from wrapping.
struct TableRecord {
  uint32_t tag;
  uint64_t offset;
  uint64_t length;
};

struct RequiredTable {
  uint32_t tag;
  uint64_t shortest;
};

// Packs the letters with the first in the highest byte, as FontBytes::At reads a tag from the
// file: "head" is 0x68656164.
constexpr uint32_t Tag(const char (&letters)[5]) {
  return uint32_t(uint8_t(letters[0])) << 24 | uint32_t(uint8_t(letters[1])) << 16 |
         uint32_t(uint8_t(letters[2])) << 8 | uint8_t(letters[3]);
}

// The fixed parts of each table: a maximum profile of version 1, as outlines in a glyph table need.
constexpr RequiredTable kRequiredTables[] = {
    {Tag("head"), 54}, {Tag("hhea"), 36}, {Tag("maxp"), 32}, {Tag("hmtx"), 0},  {Tag("loca"), 0},
    {Tag("glyf"), 0},  {Tag("cmap"), 4},  {Tag("name"), 6},  {Tag("post"), 32},
};

// Fields that the checks read, as offsets into their tables.
constexpr size_t kHeadMagicAt = 12;
constexpr uint32_t kHeadMagic = 0x5F0F'3CF5;
constexpr size_t kLongOffsetsFlagAt = 50;
constexpr size_t kGlyphCountAt = 4;         // in maxp
// These two bytes are the last of the 36 that kRequiredTables asks of hhea; a field read further
// in needs a greater length there.
constexpr size_t kFullMetricsCountAt = 34;  // in hhea

struct FontBytes {
  std::span<const std::byte> bytes;

  uint32_t At(uint64_t offset, size_t length) const {
    uint32_t value = 0;
    for (size_t i = 0; i < length; ++i) value = value << 8 | std::to_integer<uint8_t>(bytes[offset + i]);
    return value;
  }
};

std::optional<std::vector<TableRecord>> ReadTableDirectory(const FontBytes& font) {
  if (font.bytes.size() < kDirectoryBytes) return std::nullopt;
  const uint32_t version = font.At(0, 4);
  const size_t count = font.At(4, 2);
  if ((version != kTrueTypeVersion && version != kAppleTrueTypeVersion) ||
      kDirectoryBytes + count * kTableRecordBytes > font.bytes.size()) {
    return std::nullopt;
  }
  std::vector<TableRecord> tables;
  for (size_t index = 0; index < count; ++index) {
    const size_t record = kDirectoryBytes + index * kTableRecordBytes;
    tables.push_back({font.At(record, 4), font.At(record + 8, 4), font.At(record + 12, 4)});
  }
  return tables;
}

// Works on a copy because it sorts. By offset, a table need only be compared with the end of the
// last one that is not empty. With nine tables the directory ends at 12 + 9 * 16 = 156, so a table
// at 150 is refused. An empty table may stand anywhere within the file.
bool EachTableHasItsOwnBytes(std::vector<TableRecord> tables, uint64_t fontLength) {
  std::ranges::sort(tables, {}, &TableRecord::offset);
  uint64_t end = kDirectoryBytes + tables.size() * kTableRecordBytes;
  for (const TableRecord& table : tables) {
    if (table.offset + table.length > fontLength) return false;
    if (table.length == 0) continue;
    if (table.offset < end) return false;
    end = table.offset + table.length;
  }
  return true;
}

const TableRecord* FindTable(std::span<const TableRecord> tables, uint32_t tag) {
  const auto table = std::ranges::find(tables, tag, &TableRecord::tag);
  return table == tables.end() ? nullptr : &*table;
}

// The lengths that hmtx, loca and glyf need depend on the glyph count, so their shortest length is
// 0 here and GlyphsAgree does the rest.
bool HasRequiredTables(std::span<const TableRecord> tables) {
  return std::ranges::all_of(kRequiredTables, [&](const RequiredTable& required) {
    const TableRecord* table = FindTable(tables, required.tag);
    return table && table->length >= required.shortest;
  });
}

// Each glyph has a place in the index of outlines, which rises and stays within the glyph table, and metrics.
bool GlyphsAgree(const FontBytes& font, std::span<const TableRecord> tables) {
  const TableRecord& head = *FindTable(tables, Tag("head"));
  const TableRecord& hmtx = *FindTable(tables, Tag("hmtx"));
  const TableRecord& loca = *FindTable(tables, Tag("loca"));
  const uint64_t glyphs = font.At(FindTable(tables, Tag("maxp"))->offset + kGlyphCountAt, 2);
  const uint64_t fullMetrics = font.At(FindTable(tables, Tag("hhea"))->offset + kFullMetricsCountAt, 2);
  const uint32_t longOffsets = font.At(head.offset + kLongOffsetsFlagAt, 2);
  // That there are no more full metrics than glyphs is tested before the subtraction, which would
  // wrap otherwise. 100 glyphs with 90 full metrics need 360 + 20 = 380 bytes.
  if (font.At(head.offset + kHeadMagicAt, 4) != kHeadMagic || longOffsets > 1 || glyphs == 0 || fullMetrics == 0 ||
      fullMetrics > glyphs || hmtx.length < 4 * fullMetrics + 2 * (glyphs - fullMetrics)) {
    return false;
  }
  const size_t entryBytes = longOffsets ? 4 : 2;
  // A short entry holds half the offset: 300 stands for byte 600.
  const uint64_t unit = longOffsets ? 1 : 2;
  if (loca.length < (glyphs + 1) * entryBytes) return false;
  uint64_t previous = 0;
  // There is one entry more than there are glyphs, and it marks the end of the last outline. Two
  // equal neighbours mean a glyph without an outline and pass.
  for (uint64_t glyph = 0; glyph <= glyphs; ++glyph) {
    const uint64_t start = font.At(loca.offset + glyph * entryBytes, entryBytes) * unit;
    if (start < previous) return false;
    previous = start;
  }
  return previous <= FindTable(tables, Tag("glyf"))->length;
}

}  // namespace

bool IsSoundTrueTypeFont(std::span<const std::byte> bytes) {
  const FontBytes font{bytes};
  const std::optional<std::vector<TableRecord>> tables = ReadTableDirectory(font);
  return tables && EachTableHasItsOwnBytes(*tables, bytes.size()) && HasRequiredTables(*tables) &&
         GlyphsAgree(font, *tables);
}

WriterStatus ReadFontFile(const std::string& path, std::string& bytes) {
  const std::optional<uint64_t> length = FileLength(path);
  if (!length) return WriterStatus::kFailed;
  if (*length == 0) return WriterStatus::kDamagedData;
  bytes.assign(*length, 0);
  if (!ReadWholeFile(path, std::as_writable_bytes(std::span(bytes)))) return WriterStatus::kFailed;
  // With kDamagedData, `bytes` still holds the refused font, so it is fit for use only after kOk.
  return IsSoundTrueTypeFont(std::as_bytes(std::span(bytes))) ? WriterStatus::kOk : WriterStatus::kDamagedData;
}

}  // namespace qavlexo
