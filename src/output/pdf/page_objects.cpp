/*
 * Builds one page in a library document of its own and writes out its objects alone, to be placed
 * in a larger file. StartPdfPage sets the numbering and the page size, the drawing code then adds
 * objects to the document, and SerialisePdfPage writes them in the order of their numbers and
 * notes where each begins. The library's memory is recorded in one set shared by the whole
 * process, which FreePdfLibrary empties; that is why two documents must not exist at once.
 */
#include "output/pdf/page_objects.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <unordered_set>
#include <utility>

namespace qavlexo {
namespace {

constexpr HPDF_UINT kStreamPieceBytes = 65'536;

// What the library has allocated and not yet freed.
std::unordered_set<void*> g_libraryBlocks;

// A block that cannot be recorded is given back and reported as null, since FreePdfLibrary could
// not find it later. The exception is caught here because it must not pass through the C code of
// the library.
void* AllocateForLibrary(HPDF_UINT size) {
  void* block = std::malloc(size);
  try {
    if (block) g_libraryBlocks.insert(block);
  } catch (const std::bad_alloc&) {
    std::free(std::exchange(block, nullptr));
  }
  return block;
}

// The block leaves the set as it is freed, so that FreePdfLibrary does not free it a second time.
void FreeForLibrary(void* block) {
  g_libraryBlocks.erase(block);
  std::free(block);
}

struct StreamDeleter {
  void operator()(HPDF_Stream stream) const { HPDF_Stream_Free(stream); }
};

bool WriteToStream(HPDF_Stream stream, std::string_view bytes) {
  return HPDF_Stream_Write(stream, reinterpret_cast<const HPDF_BYTE*>(bytes.data()), bytes.size()) == HPDF_OK;
}

// The memory stream keeps its bytes in separate pieces, which are joined here in order.
std::string ContentsOf(HPDF_Stream stream) {
  std::string bytes;
  bytes.reserve(stream->size);
  for (HPDF_UINT index = 0; index < HPDF_MemStream_GetBufCount(stream); ++index) {
    HPDF_UINT length = 0;
    const HPDF_BYTE* piece = HPDF_MemStream_GetBufPtr(stream, index, &length);
    bytes.append(reinterpret_cast<const char*>(piece), length);
  }
  return bytes;
}

// The library keeps flags on the kind of object in the upper byte of the id, and the number in the
// lower 24 bits.
int NumberOf(const void* object) {
  constexpr HPDF_UINT32 kNumberBits = 0x00FF'FFFF;
  return static_cast<const HPDF_Obj_Header*>(object)->obj_id & kNumberBits;
}

bool WriteObject(void* object, HPDF_Stream stream) {
  return WriteToStream(stream, std::to_string(NumberOf(object)) + " 0 obj\n") &&
         HPDF_Obj_WriteValue(object, stream, nullptr) == HPDF_OK && WriteToStream(stream, "\nendobj\n");
}

// The library drops a Filter entry that is not of its own making, but lets a dictionary add text as it is written.
HPDF_STATUS WriteG4Filter(HPDF_Dict image, HPDF_Stream stream) {
  // BlackIs1 makes black pixels decode to 1, which a mask hides, and white ones to 0, which it
  // paints. The coder takes 1 as white and the mask holds text as 1, so the ink shows exactly
  // where the text is.
  std::array<char, 128> entries;
  std::snprintf(entries.data(), entries.size(),
                "/Filter /CCITTFaxDecode\n/DecodeParms << /K -1 /Columns %u /BlackIs1 true >>\n",
                HPDF_Image_GetWidth(image));
  return HPDF_Stream_WriteStr(stream, entries.data());
}

}  // namespace

void FreePdfLibrary(HPDF_Doc document) {
  // The library goes first, because it still walks through its own blocks while it frees them.
  // What remains in the set afterwards is what it lost.
  HPDF_Free(document);
  for (void* block : g_libraryBlocks) std::free(block);
  g_libraryBlocks.clear();
}

// Objects are numbered by their index in the library's table plus the start offset. With a first
// number of 20 the offset is 16, so the entry at index 4, the first after the fixed ones, becomes
// object 20. The offset must be set before the page is added, as the number is given when an
// object is made.
std::optional<PdfPage> StartPdfPage(const PageImage& image, int resolution, int firstNumber) {
  PdfPage page{.resolution = resolution};
  page.library.reset(HPDF_NewEx(nullptr, AllocateForLibrary, FreeForLibrary, /*mem_pool_buf_size=*/0, nullptr));
  const HPDF_Doc library = page.library.get();
  if (!library) return std::nullopt;
  // The library's own fixed objects are never written, but the page's reference to its parent stays right.
  library->xref->start_offset = firstNumber - (kPdfFixedObjects + 1);
  // The flag covers fonts and character maps. Images reach the library already coded.
  HPDF_SetCompressionMode(library, HPDF_COMP_METADATA);
  page.handle = HPDF_AddPage(library);
  if (!page.handle) return std::nullopt;
  page.height = PageSideInPoints(page, image.height);
  HPDF_Page_SetWidth(page.handle, PageSideInPoints(page, image.width));
  HPDF_Page_SetHeight(page.handle, page.height);
  return page;
}

std::optional<PdfPageBytes> SerialisePdfPage(const PdfPage& page) {
  const HPDF_Doc library = page.library.get();
  // An error kept from an earlier drawing call ends the work before anything is written.
  if (HPDF_GetError(library) != HPDF_OK) return std::nullopt;
  // The stream takes its memory from the document, so it must be gone before the document is; as a
  // local it is freed on return.
  const std::unique_ptr<HPDF_Stream_Rec, StreamDeleter> stream(HPDF_MemStream_New(library->mmgr, kStreamPieceBytes));
  if (!stream) return std::nullopt;

  PdfPageBytes result{.pageObject = NumberOf(page.handle)};
  // Writing a font adds entries.
  for (HPDF_UINT index = kPdfFixedObjects + 1; index < library->xref->entries->count; ++index) {
    // The offset is taken before the object is written, so it points at the object's number.
    result.objectOffsets.push_back(stream->size);
    if (!WriteObject(HPDF_Xref_GetEntry(library->xref, index)->obj, stream.get())) return std::nullopt;
  }
  // Checked again, for errors that arose during the writing.
  if (HPDF_GetError(library) != HPDF_OK) return std::nullopt;
  result.bytes = ContentsOf(stream.get());
  return result;
}

// The new dictionary enters the library's table, so SerialisePdfPage writes it with the other
// objects, and it stays with the document even when null is returned. It names no colour space, as
// befits an image used as a mask.
HPDF_Image LoadCcittG4ImageFromMem(const PdfPage& page, std::string_view code, int width, int height) {
  const HPDF_Image image = HPDF_DictStream_New(page.library->mmgr, page.library->xref);
  if (!image) return nullptr;
  // The library accepts a dictionary as an image only with this mark.
  image->header.obj_class |= HPDF_OSUBCLASS_XOBJECT;
  image->write_fn = WriteG4Filter;
  const bool described = HPDF_Dict_AddName(image, "Type", "XObject") == HPDF_OK &&
                         HPDF_Dict_AddName(image, "Subtype", "Image") == HPDF_OK &&
                         HPDF_Dict_AddNumber(image, "Width", width) == HPDF_OK &&
                         HPDF_Dict_AddNumber(image, "Height", height) == HPDF_OK &&
                         HPDF_Dict_AddNumber(image, "BitsPerComponent", 1) == HPDF_OK;
  return described && WriteToStream(image->stream, code) ? image : nullptr;
}

bool ReplaceToUnicodeMap(HPDF_Font font, std::string_view map) {
  const HPDF_Dict toUnicode = static_cast<HPDF_FontAttr>(font->attr)->cmap_stream;
  if (!toUnicode) return false;
  // Without this the new map would be appended to the library's own.
  HPDF_MemStream_FreeData(toUnicode->stream);
  return WriteToStream(toUnicode->stream, map);
}

}  // namespace qavlexo
