#include "output/xps/packing.h"

#include <zip.h>

#include <algorithm>

#include "output/document_file.h"

namespace qavlexo {
namespace {

// The earliest that the format knows; equal documents come out as equal files.
constexpr zip_fileinfo kFixedDate = {.tmz_date = {.tm_mday = 1, .tm_year = 1980}};

// Without the format's large extensions, entries, offsets and sizes have two or four bytes.
constexpr uint64_t kMaxEntries = 0xFFFF;
constexpr uint64_t kMaxOffset = 0xFFFF'FFFF;

// The parts of the central directory and of its end record that are read or written here.
constexpr uint32_t kRecordSignature = 0x0201'4B50;
constexpr size_t kRecordBytes = 46;
constexpr size_t kNameLengthAt = 28;
constexpr size_t kLocalHeaderAt = 42;
constexpr uint32_t kEndSignature = 0x0605'4B50;
constexpr size_t kEndBytes = 22;

struct ZipWriterCloser {
  void operator()(zipFile archive) const { zipClose(archive, nullptr); }
};
using ZipWriter = std::unique_ptr<void, ZipWriterCloser>;

// The bytes of an archive that begins `base` bytes into its file, with the offsets that it would have there.
struct ArchiveTail {
  uint64_t base = 0;
  std::string bytes;
  uint64_t position = 0;  // in the file
};

ArchiveTail& AsTail(void* stream) { return *static_cast<ArchiveTail*>(stream); }

ZipWriter OpenZipWriter(ArchiveTail& archive) {
  zlib_filefunc64_def functions;
  fill_fopen64_filefunc(&functions);
  functions.zopen64_file = [](void*, const void* stream, int) { return const_cast<void*>(stream); };
  functions.zclose_file = [](void*, void*) { return 0; };
  functions.zwrite_file = [](void*, void* stream, const void* bytes, uLong count) {
    ArchiveTail& tail = AsTail(stream);
    const size_t at = tail.position - tail.base;
    tail.bytes.resize(std::max(tail.bytes.size(), at + count));
    tail.bytes.replace(at, count, static_cast<const char*>(bytes), count);
    tail.position += count;
    return count;
  };
  functions.ztell64_file = [](void*, void* stream) -> ZPOS64_T { return AsTail(stream).position; };
  functions.zseek64_file = [](void*, void* stream, ZPOS64_T offset, int origin) -> long {
    ArchiveTail& tail = AsTail(stream);
    if (origin != ZLIB_FILEFUNC_SEEK_SET || offset < tail.base || offset > tail.base + tail.bytes.size()) return -1;
    tail.position = offset;
    return 0;
  };
  functions.zerror_file = [](void*, void*) { return 0; };
  archive.position = archive.base;
  return ZipWriter(zipOpen2_64(&archive, APPEND_STATUS_CREATE, nullptr, &functions));
}

bool AddPart(zipFile archive, const XpsPart& part) {
  return zipOpenNewFileInZip2_64(archive, part.name.c_str(), &kFixedDate, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                 Z_DEFAULT_COMPRESSION, /*raw=*/0, /*zip64=*/0) == ZIP_OK &&
         zipWriteInFileInZip(archive, part.bytes.data(), part.bytes.size()) == ZIP_OK &&
         zipCloseFileInZip(archive) == ZIP_OK;
}

uint32_t LittleEndianAt(std::string_view bytes, size_t offset, size_t length) {
  uint32_t value = 0;
  for (size_t i = length; i-- > 0;) value = value << 8 | uint8_t(bytes[offset + i]);
  return value;
}

void AppendLittleEndian(std::string& bytes, uint64_t value, size_t length) {
  for (size_t i = 0; i < length; ++i, value >>= 8) bytes += char(value & 0xFF);
}

// An archive of the new parts as the library wrote it: their entries, then their records, then the end record.
struct NewEntries {
  std::string_view entries;
  std::string_view records;
  std::string_view lastRecord;
  int count;
};

size_t RecordLength(std::string_view records, size_t at) {
  if (records.size() - at < kRecordBytes || LittleEndianAt(records, at, 4) != kRecordSignature) return 0;
  const size_t variable = LittleEndianAt(records, at + kNameLengthAt, 2) + LittleEndianAt(records, at + 30, 2) +
                          LittleEndianAt(records, at + 32, 2);
  return kRecordBytes + variable <= records.size() - at ? kRecordBytes + variable : 0;
}

std::optional<NewEntries> SplitNewEntries(const ArchiveTail& tail) {
  const std::string_view bytes = tail.bytes;
  if (bytes.size() < kEndBytes) return std::nullopt;
  const std::string_view end = bytes.substr(bytes.size() - kEndBytes);
  const uint64_t recordsAt = LittleEndianAt(end, 16, 4) - tail.base;
  const uint64_t recordsLength = LittleEndianAt(end, 12, 4);
  if (LittleEndianAt(end, 0, 4) != kEndSignature || recordsAt + recordsLength + kEndBytes != bytes.size()) {
    return std::nullopt;
  }
  NewEntries entries{bytes.substr(0, recordsAt), bytes.substr(recordsAt, recordsLength), {}, 0};
  for (size_t at = 0; at < entries.records.size(); ++entries.count) {
    const size_t length = RecordLength(entries.records, at);
    if (length == 0) return std::nullopt;
    entries.lastRecord = entries.records.substr(at, length);
    at += length;
  }
  if (entries.count == 0) return std::nullopt;
  return entries;
}

std::string EndRecord(uint64_t entryCount, uint64_t recordsLength, uint64_t recordsAt) {
  std::string end;
  AppendLittleEndian(end, kEndSignature, 4);
  AppendLittleEndian(end, 0, 4);  // the number of this disk and of the one where the directory starts
  AppendLittleEndian(end, entryCount, 2);
  AppendLittleEndian(end, entryCount, 2);
  AppendLittleEndian(end, recordsLength, 4);
  AppendLittleEndian(end, recordsAt, 4);
  AppendLittleEndian(end, 0, 2);  // the comment's length
  return end;
}

std::optional<std::string> ReadFileTail(const std::string& path, uint64_t offset, uint64_t length) {
  const File file = OpenLastVersion(path);
  std::string bytes(length, 0);
  if (!file || !SeekFile(file.get(), offset) || std::fread(bytes.data(), 1, length, file.get()) != length) {
    return std::nullopt;
  }
  return bytes;
}

// The archive as it was, past the end of the grown one, while the page is added: a copy of the list of the pages, and a
// directory that finds the copy and the earlier entries. The old list and directory, which the page overwrites, are
// then no part of it. Empty when the bridge would lie beyond the reach of the directory's offsets.
std::optional<std::string> MakeBridge(const XpsArchiveIndex& index, std::string_view oldTail, uint64_t at) {
  const size_t earlier = index.earlierRecords.size();
  if (oldTail.size() < kEndBytes + kRecordBytes + earlier) return std::nullopt;
  const uint64_t recordsAt = LittleEndianAt(oldTail.substr(oldTail.size() - kEndBytes), 16, 4);
  const uint64_t listLength = recordsAt - index.lastEntryAt;
  if (recordsAt < index.lastEntryAt || listLength > oldTail.size() - kEndBytes - kRecordBytes - earlier) {
    return std::nullopt;
  }
  const std::string_view list = oldTail.substr(0, listLength);
  std::string records = index.earlierRecords;
  records += oldTail.substr(listLength + earlier, oldTail.size() - kEndBytes - listLength - earlier);
  std::string listAt;
  AppendLittleEndian(listAt, at, 4);
  records.replace(earlier + kLocalHeaderAt, 4, listAt);
  if (at + list.size() + records.size() > kMaxOffset) return std::nullopt;
  return std::string(list) + records + EndRecord(index.earlierEntries + 1, records.size(), at + list.size());
}

bool WriteTail(const std::string& path, const XpsArchiveIndex& index, uint64_t base, std::string_view tail) {
  if (index.fileLength == 0) return ReplaceFile(path, tail);
  const std::optional<std::string> oldTail = ReadFileTail(path, base, index.fileLength - base);
  const uint64_t newLength = base + tail.size();
  const std::optional<std::string> bridge = oldTail ? MakeBridge(index, *oldTail, newLength) : std::nullopt;
  return bridge && PatchFile(path, index.fileLength, newLength, *bridge, {{base, tail}}, {{base, *oldTail}});
}

}  // namespace

WriterStatus ZipXpsPackage(const OutputTarget& target, std::span<const XpsPart> parts, XpsArchiveIndex& index) {
  ArchiveTail tail{.base = index.lastEntryAt};
  ZipWriter archive = OpenZipWriter(tail);
  const bool packed = archive && !parts.empty() &&
                      std::ranges::all_of(parts, [&](const XpsPart& part) { return AddPart(archive.get(), part); }) &&
                      zipClose(archive.release(), nullptr) == ZIP_OK;
  const std::optional<NewEntries> added = packed ? SplitNewEntries(tail) : std::nullopt;
  if (!added) return WriterStatus::kFailed;

  const uint64_t entryCount = index.earlierEntries + added->count;
  const uint64_t recordsAt = tail.base + added->entries.size();
  const std::string records = index.earlierRecords + std::string(added->records);
  if (entryCount >= kMaxEntries || recordsAt + records.size() > kMaxOffset) return WriterStatus::kFailed;
  const std::string bytes = std::string(added->entries) + records + EndRecord(entryCount, records.size(), recordsAt);
  if (ExceedsSizeLimit(tail.base + bytes.size(), target.option)) return WriterStatus::kSizeLimit;
  if (!WriteTail(target.path, index, tail.base, bytes)) return WriterStatus::kFailed;

  index.fileLength = tail.base + bytes.size();
  index.lastEntryAt = LittleEndianAt(added->lastRecord, kLocalHeaderAt, 4);
  index.earlierRecords = records.substr(0, records.size() - added->lastRecord.size());
  index.earlierEntries = entryCount - 1;
  return WriterStatus::kOk;
}

}  // namespace qavlexo
