#include "output/xps/packing.h"

#include <unzip.h>
#include <zip.h>

#include <algorithm>

#include "output/document_file.h"

namespace qavlexo {
namespace {

// The earliest that the format knows; equal documents come out as equal files.
constexpr zip_fileinfo kFixedDate = {.tmz_date = {.tm_mday = 1, .tm_year = 1980}};

struct ZipWriterCloser {
  void operator()(zipFile archive) const { zipClose(archive, nullptr); }
};
struct ZipReaderCloser {
  void operator()(unzFile archive) const { unzClose(archive); }
};
using ZipWriter = std::unique_ptr<void, ZipWriterCloser>;
using ZipReader = std::unique_ptr<void, ZipReaderCloser>;

// The library's file functions, for a stream that the caller opens and closes and passes in place of a path.
zlib_filefunc64_def BorrowedStreamFunctions() {
  zlib_filefunc64_def functions;
  fill_fopen64_filefunc(&functions);
  functions.zopen64_file = [](void*, const void* stream, int) { return const_cast<void*>(stream); };
  functions.zclose_file = [](void*, void*) { return 0; };
  return functions;
}

FileDraft& AsDraft(void* stream) { return *static_cast<FileDraft*>(stream); }

uint64_t PositionIn(const FileDraft& draft) { return draft.file ? std::max<off_t>(ftello(draft.file.get()), 0) : 0; }

// The draft remembers a failure. The library is not told, as it leaks on some of its error paths.
ZipWriter OpenZipWriter(FileDraft& draft) {
  zlib_filefunc64_def functions = BorrowedStreamFunctions();
  functions.zwrite_file = [](void*, void* stream, const void* bytes, uLong count) {
    WriteToDraft(AsDraft(stream), {static_cast<const char*>(bytes), count});
    return count;
  };
  functions.ztell64_file = [](void*, void* stream) -> ZPOS64_T { return PositionIn(AsDraft(stream)); };
  functions.zseek64_file = [](void*, void* stream, ZPOS64_T offset, int origin) -> long {
    File& file = AsDraft(stream).file;
    if (file && (origin != ZLIB_FILEFUNC_SEEK_SET || !SeekFile(file.get(), offset))) file.reset();
    return 0;
  };
  return ZipWriter(zipOpen2_64(&draft, APPEND_STATUS_CREATE, nullptr, &functions));
}

bool StartEntry(zipFile archive, const char* name, bool compressedAlready) {
  return zipOpenNewFileInZip2_64(archive, name, &kFixedDate, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                 Z_DEFAULT_COMPRESSION, compressedAlready, /*zip64=*/0) == ZIP_OK;
}

bool AddPart(zipFile archive, const XpsPart& part) {
  return StartEntry(archive, part.name.c_str(), false) &&
         zipWriteInFileInZip(archive, part.bytes.data(), part.bytes.size()) == ZIP_OK &&
         zipCloseFileInZip(archive) == ZIP_OK;
}

bool CopyCurrentEntry(unzFile source, zipFile archive, const char* name, const unz_file_info64& facts) {
  if (facts.compression_method != Z_DEFLATED || unzOpenCurrentFile2(source, nullptr, nullptr, /*raw=*/1) != UNZ_OK ||
      !StartEntry(archive, name, true)) {
    return false;
  }
  std::array<char, 32'768> buffer;
  for (int count; (count = unzReadCurrentFile(source, buffer.data(), buffer.size())) != 0;) {
    if (count < 0 || zipWriteInFileInZip(archive, buffer.data(), count) != ZIP_OK) return false;
  }
  return unzCloseCurrentFile(source) == UNZ_OK &&
         zipCloseFileInZipRaw64(archive, facts.uncompressed_size, facts.crc) == ZIP_OK;
}

bool CopyEarlierParts(const std::string& path, zipFile archive, std::span<const XpsPart> replacements) {
  const File file = OpenLastVersion(path);
  zlib_filefunc64_def functions = BorrowedStreamFunctions();
  const ZipReader source(file ? unzOpen2_64(file.get(), &functions) : nullptr);
  if (!source) return false;
  int status = unzGoToFirstFile(source.get());
  for (; status == UNZ_OK; status = unzGoToNextFile(source.get())) {
    unz_file_info64 facts;
    char name[256] = {};
    if (unzGetCurrentFileInfo64(source.get(), &facts, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    const bool replaced = std::ranges::any_of(replacements, [&](const XpsPart& part) { return part.name == name; });
    if (!replaced && !CopyCurrentEntry(source.get(), archive, name, facts)) break;
  }
  return status == UNZ_END_OF_LIST_OF_FILE;
}

}  // namespace

WriterStatus ZipXpsPackage(const OutputTarget& target, std::span<const XpsPart> parts, EarlierParts earlier) {
  FileDraft draft(target.path);
  ZipWriter archive = OpenZipWriter(draft);
  const bool packed = archive &&
                      (earlier == EarlierParts::kDrop || CopyEarlierParts(target.path, archive.get(), parts)) &&
                      std::ranges::all_of(parts, [&](const XpsPart& part) { return AddPart(archive.get(), part); }) &&
                      zipClose(archive.release(), nullptr) == ZIP_OK;
  if (!packed) return WriterStatus::kFailed;
  if (ExceedsSizeLimit(PositionIn(draft), target.option)) return WriterStatus::kSizeLimit;
  return StatusOf(CommitDraft(draft));
}

}  // namespace qavlexo
