/* Qavlexo: optical character recognition and barcode reading. This header is C99 and C++.
 *
 * A host initialises the engine once, sets a language, makes processing calls one after another, and closes it.
 * There is one engine per process and it runs on the calling thread. While a processing call runs, other threads may
 * call QAVLEXOEngine_GetProgressPercent and QAVLEXOEngine_CancelProgress, and nothing else. The engine starts no
 * thread, but for one case: where the environment sets OPJ_NUM_THREADS, the JPEG 2000 codec starts up to as many
 * threads as the variable asks for as it is created for a page, and they end again before the page is read; none of
 * them decodes.
 *
 * Calls that take paths come in two flavours: A takes the system's bytes (UTF-8), W takes UTF-16. A path holds at
 * most 255 units. Keep to the flavour that initialised the engine; calls of the other one fail.
 */
#ifndef QAVLEXO_ENGINE_H
#define QAVLEXO_ENGINE_H

#include <stdint.h>

#define QAVLEXO_API __attribute__((visibility("default")))

#ifdef __cplusplus
typedef char16_t QavlexoChar16;
extern "C" {
#else
typedef uint_least16_t QavlexoChar16;
#endif

/* A token that initialisation hands out. Null gives QAVLEXO_BAD_ARGUMENT in every call. */
typedef void* EngineHandle;

/* The result of every call. */
typedef int32_t EngineResult;
enum {
  QAVLEXO_OK = 0,
  QAVLEXO_BAD_ARGUMENT = 1, /* null or out of range, or an ImageDescription that breaks its rules */
  QAVLEXO_BAD_LANGUAGE = 2, /* an unknown code, or no language is loaded */
  QAVLEXO_OUT_OF_MEMORY = 3,
  QAVLEXO_MISSING_BUFFER = 4,      /* no engine context or page buffer, or a page with too much text */
  QAVLEXO_MISALIGNED_BUFFER = 5,   /* a buffer of the engine's own */
  QAVLEXO_WORK_AREA_TOO_SMALL = 6, /* for what a stage has to place in it */
  QAVLEXO_RESOLUTION_TOO_LOW = 8,  /* below 50 dots per inch */
  QAVLEXO_RESOLUTION_TOO_HIGH = 9, /* above 6000 dots per inch */
  QAVLEXO_PAGE_TOO_SMALL = 11,     /* a side of about 32 pixels or less */
  QAVLEXO_PAGE_TOO_LARGE = 12,     /* a side above 7196 pixels, or about 36 million pixels in all */
  QAVLEXO_UNSUPPORTED_IMAGE = 14,  /* its type, channels, depth or raw geometry */
  QAVLEXO_BAD_OUTPUT_FORMAT = 15,
  QAVLEXO_LAYOUT_FAILED = 17,
  QAVLEXO_NO_TEXT = 18,
  QAVLEXO_CORRECTION_FAILED = 23,
  QAVLEXO_BAD_DATA_FOLDER = 24,    /* empty, too long, or given in the other flavour */
  QAVLEXO_RESULT_FILE_FAILED = 25, /* a zone or barcode file cannot be written */
  QAVLEXO_UNREADABLE_INPUT = 26,   /* missing, damaged, or an unsupported variant of its format */
  QAVLEXO_OUTPUT_FAILED = 27,      /* the document cannot be written or finished, or another program changed it */
  QAVLEXO_BAD_LANGUAGE_DATA = 28,  /* a data file is damaged */
  QAVLEXO_CANCELLED = 29,
  QAVLEXO_NO_NEXT_FILE = 30, /* a NextFileCallback asked to continue and left no path */
  QAVLEXO_BAD_ZONE = 31,
  QAVLEXO_SIZE_LIMIT_REACHED = 33, /* the pages before the one that did not fit are kept */
  QAVLEXO_WRONG_EXTENSION = 34,    /* of the output path for its format, or of a raw file (".raw") */
  QAVLEXO_NOTHING_TO_RECOGNISE = 35,
  QAVLEXO_PAGE_NOT_RECOGNISED = 36,
  QAVLEXO_INCONSISTENT_LAYOUT = 37,
  QAVLEXO_INCONSISTENT_RESULT = 38,
  QAVLEXO_INCONSISTENT_STATE = 39, /* among others: a data file missing or of the wrong size, closing twice */
  QAVLEXO_NO_WORD_PROCESSOR = 40,
  QAVLEXO_OUTPUT_NOT_WRITABLE = 41,
  QAVLEXO_PAGES_LEFT_OUT = 42 /* the document holds every page but those that could not be read, each named on
                                 standard error; see below */
};

typedef int32_t EngineLanguage;
enum {
  QAVLEXO_LANGUAGE_CHINESE_SIMPLIFIED = 1,
  QAVLEXO_LANGUAGE_CHINESE_TRADITIONAL = 2,
  QAVLEXO_LANGUAGE_JAPANESE = 3,
  QAVLEXO_LANGUAGE_KOREAN_HANGUL = 4,
  QAVLEXO_LANGUAGE_KOREAN_MIXED = 5, /* Hangul and Hanja */
  QAVLEXO_LANGUAGE_ENGLISH = 6,
  QAVLEXO_LANGUAGE_FRENCH = 7,
  QAVLEXO_LANGUAGE_GERMAN = 8,
  QAVLEXO_LANGUAGE_ITALIAN = 9,
  QAVLEXO_LANGUAGE_SPANISH = 10,
  QAVLEXO_LANGUAGE_PORTUGUESE = 11,
  QAVLEXO_LANGUAGE_PORTUGUESE_BRAZIL = 12, /* reads exactly as Portuguese */
  QAVLEXO_LANGUAGE_DUTCH = 13,
  QAVLEXO_LANGUAGE_DANISH = 14,
  QAVLEXO_LANGUAGE_NORWEGIAN = 15,
  QAVLEXO_LANGUAGE_FINNISH = 16,
  QAVLEXO_LANGUAGE_SWEDISH = 17,
  QAVLEXO_LANGUAGE_ESTONIAN = 18,
  QAVLEXO_LANGUAGE_HUNGARIAN = 19,
  QAVLEXO_LANGUAGE_LATVIAN = 20,
  QAVLEXO_LANGUAGE_LITHUANIAN = 21,
  QAVLEXO_LANGUAGE_POLISH = 22,
  QAVLEXO_LANGUAGE_TURKISH = 23,
  QAVLEXO_LANGUAGE_CZECH = 24,
  QAVLEXO_LANGUAGE_RUSSIAN = 25,
  QAVLEXO_LANGUAGE_UKRAINIAN = 26,
  QAVLEXO_LANGUAGE_KAZAKH = 27,
  QAVLEXO_LANGUAGE_UZBEK_LATIN = 28,
  QAVLEXO_LANGUAGE_UZBEK_CYRILLIC = 29
};

typedef int32_t ImageType;
enum {
  QAVLEXO_IMAGE_RAW_RGB = 1, /* also raw grey and bilevel, with one channel */
  QAVLEXO_IMAGE_RAW_YCBCR = 2,
  QAVLEXO_IMAGE_BMP = 3,
  QAVLEXO_IMAGE_TIFF = 4, /* up to 128 pages */
  QAVLEXO_IMAGE_PNG = 5,
  QAVLEXO_IMAGE_JPEG = 6,
  QAVLEXO_IMAGE_JPEG2000 = 7,
  QAVLEXO_IMAGE_PDF = 8 /* whose pages are JPEG images; up to 128 */
};

typedef int32_t RawLayout;
enum {
  QAVLEXO_RAW_PLANAR = 1,         /* three whole planes, one after another */
  QAVLEXO_RAW_INTERLEAVED = 2,    /* the samples of each pixel side by side */
  QAVLEXO_RAW_ROW_INTERLEAVED = 3 /* each row is a row of the first plane, of the second, and of the third */
};

/* What an input is. Zero the record and set what applies: for an encoded file, the type alone is enough. */
typedef struct ImageDescription {
  ImageType imageType;

  /* Raw types only. Each side is 33 to 7196 pixels. */
  RawLayout rawLayout;
  uint16_t width;
  uint16_t height;
  uint16_t bitsPerSample; /* 8; with one channel also 1 or 2 */
  uint16_t channels;      /* 1 or 3 */
  uint16_t rowStride;     /* bytes from one row (of one plane, unless interleaved) to the next; at most 7 of padding */

  /* Memory input only. Buffers are aligned to 4 bytes and hold at most 1 GiB. An encoded file is one buffer; raw
   * pixels are one buffer of exactly their size, or three planes in the planar layout. The engine works inside a
   * single buffer of raw 8-bit pixels and so CHANGES it. */
  void* planes[4];
  uint32_t planeSizes[4];
  uint16_t planeCount;

  uint16_t resolution; /* 50 to 6000 dots per inch; 0 takes the file's own, or else 300 */
} ImageDescription;

/* The output path must carry the format's extension, in either case. */
typedef int32_t OutputFormat;
enum {
  QAVLEXO_FORMAT_RTF = 1,            /* .rtf */
  QAVLEXO_FORMAT_PDF = 2,            /* .pdf */
  QAVLEXO_FORMAT_CSV = 3,            /* .csv */
  QAVLEXO_FORMAT_TEXT_CODE_PAGE = 4, /* .txt in the language's legacy code page */
  QAVLEXO_FORMAT_TEXT_UTF8 = 5,      /* .txt */
  QAVLEXO_FORMAT_TEXT_UTF16BE = 6,   /* .txt */
  QAVLEXO_FORMAT_TEXT_UTF16LE = 7,   /* .txt */
  QAVLEXO_FORMAT_WORD = 8,           /* .doc; see QAVLEXOEengine_CheckWordIsInstalled */
  QAVLEXO_FORMAT_HTML = 9,           /* .html or .htm; pictures go into a folder beside it */
  QAVLEXO_FORMAT_XPS = 10            /* .xps */
};

typedef uint8_t PageMode;
enum {
  QAVLEXO_PAGE_TEXT_AND_PICTURES = 0, /* the recognised text set out, with the pictures of the page */
  QAVLEXO_PAGE_IMAGE_AND_TEXT = 1     /* the whole page image together with the text: a searchable scan */
};

typedef uint8_t MrcFlag;

/* Without this record a call writes layered PDF, image and text, at quality 75 and with no size limit. */
typedef struct OutputOption {
  OutputFormat format;
  int16_t sizeLimit;   /* of the document, in megabytes; 0 for none */
  MrcFlag layered;     /* PDF: 1 compresses the page image as a sharp mask over two coarse colour layers */
  PageMode pageMode;   /* PDF, RTF, Word and XPS */
  int32_t jpegQuality; /* 0 to 100; any other value is overwritten with 75 in this record */
  int32_t reserved;
} OutputOption;

/* What is done to a page before its layout is analysed. Switches are 0 or 1; initialisation leaves deskew on. */
typedef struct ImageProcessOption {
  uint8_t deskew;
  uint8_t detectOrientation; /* turns the page upright by quarter turns; deskews as well */
  uint8_t reserved1;
  uint8_t removeSpecks;
  uint8_t removeLongLines;
  uint8_t reserved2;
  uint8_t removeColour; /* drops the colour below from colour pages */
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  uint8_t reserved3[2];
} ImageProcessOption;

/* As a request, a type only chooses the family: all, the two-dimensional symbologies, or the linear ones. */
typedef int32_t BarcodeType;
enum {
  QAVLEXO_BARCODE_ANY = 0,
  QAVLEXO_BARCODE_CODABAR = 1,
  QAVLEXO_BARCODE_CODE39 = 2,
  QAVLEXO_BARCODE_CODE39_FULL_ASCII = 3,
  QAVLEXO_BARCODE_CODE39_PLUS = 4, /* data beginning with '+' */
  QAVLEXO_BARCODE_CODE93 = 5,
  QAVLEXO_BARCODE_CODE128 = 6,
  QAVLEXO_BARCODE_DATALOGIC_2_OF_5 = 7,
  QAVLEXO_BARCODE_EAN2 = 8,
  QAVLEXO_BARCODE_EAN5 = 9,
  QAVLEXO_BARCODE_EAN8 = 10,
  QAVLEXO_BARCODE_EAN13 = 11,
  QAVLEXO_BARCODE_IATA_2_OF_5 = 12,
  QAVLEXO_BARCODE_INTERLEAVED_2_OF_5 = 13,
  QAVLEXO_BARCODE_MSI = 14,
  QAVLEXO_BARCODE_PLESSEY = 15,
  QAVLEXO_BARCODE_POSTNET6 = 16,
  QAVLEXO_BARCODE_POSTNET5 = 17,
  QAVLEXO_BARCODE_POSTNET9 = 18,
  QAVLEXO_BARCODE_POSTNET11 = 19,
  QAVLEXO_BARCODE_GS1_128 = 20,
  QAVLEXO_BARCODE_UPC_A = 21,
  QAVLEXO_BARCODE_UPC_E = 22,
  QAVLEXO_BARCODE_QR = 23,
  QAVLEXO_BARCODE_PDF417 = 24
};

enum { QAVLEXO_ZONE_TEXT = 1, QAVLEXO_ZONE_BARCODE = 2 };

/* A rectangle of the page, in pixels: 0 <= left < right <= width and 0 <= top < bottom <= height. */
typedef struct ZoneInfo {
  int32_t kind;
  EngineLanguage language; /* of a text zone */
  BarcodeType barcodeType; /* of a barcode zone */
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
} ZoneInfo;

/* The answers of the callbacks below. Both are called on the thread of the processing call. */
enum {
  QAVLEXO_NEXT_READY = 0, /* the argument now names the next input */
  QAVLEXO_NEXT_END = 1,   /* there is no more input */
  QAVLEXO_NEXT_CANCEL = 2 /* finish and keep the document so far, and give QAVLEXO_CANCELLED */
};

/* The slot is null at first and afterwards keeps what the callback last left in it. */
typedef int32_t (*NextFileCallbackA)(const char** path);
typedef int32_t (*NextFileCallbackW)(const QavlexoChar16** path);
/* The record is all zero at first and afterwards keeps what the callback last left in it. */
typedef int32_t (*NextImageCallback)(ImageDescription* image);

/* Starts the engine over the folder of its data files, with English loaded, and writes the handle. */
QAVLEXO_API EngineResult QAVLEXOEngine_InitializationA(EngineHandle* handle, const char* dataFolder);
QAVLEXO_API EngineResult QAVLEXOEngine_InitializationW(EngineHandle* handle, const QavlexoChar16* dataFolder);

/* Releases all that the engine holds. Closing twice gives QAVLEXO_INCONSISTENT_STATE. */
QAVLEXO_API EngineResult QAVLEXOEngine_Close(EngineHandle handle);

/* Loads a language. When its data cannot be loaded, none is loaded until a later call succeeds. */
QAVLEXO_API EngineResult QAVLEXOEngine_SetEngineLanguageA(EngineHandle handle, EngineLanguage language);
QAVLEXO_API EngineResult QAVLEXOEngine_SetEngineLanguageW(EngineHandle handle, EngineLanguage language);
/* Writes the loaded language, or gives QAVLEXO_BAD_LANGUAGE when none is loaded. */
QAVLEXO_API EngineResult QAVLEXOEngine_GetEngineLanguage(EngineHandle handle, EngineLanguage* language);

/* The options serve every later call until the next initialisation, which sets deskew alone. Setting them also resets
 * the progress to 0. */
QAVLEXO_API EngineResult QAVLEXOEngine_SetImageProcessOption(EngineHandle handle, ImageProcessOption option);
QAVLEXO_API EngineResult QAVLEXOEngine_GetImageProcessOption(EngineHandle handle, ImageProcessOption* option);

/* The progress of the running call, 0 to 100. The calls that pull their input from a callback report none. */
QAVLEXO_API EngineResult QAVLEXOEngine_GetProgressPercent(EngineHandle handle, int16_t* percent);

/* Ends the running call with QAVLEXO_CANCELLED and deletes the document it was writing (the file that a symbolic link
 * at the output path leads to, and an HTML document's pictures with their folder), ending the word processor if it is
 * converting the document. With no call running, the request waits for the next one. */
QAVLEXO_API EngineResult QAVLEXOEngine_CancelProgress(EngineHandle handle);

/* QAVLEXO_OK when Word documents can be written (LibreOffice's `soffice` is on PATH), else
 * QAVLEXO_NO_WORD_PROCESSOR. Needs no initialisation. The name is spelt with a second "e". */
QAVLEXO_API EngineResult QAVLEXOEengine_CheckWordIsInstalled(void);

/* A document call leaves out a page whose own data cannot be read while the pages beside it can: a page that does
 * not decode, or whose image is of a kind or a size that is not read, or an input that cannot be opened at all. It
 * prints a line for each to standard error, goes on with the next, and returns QAVLEXO_PAGES_LEFT_OUT once the
 * document is finished; when no page could be read, it returns the first one's status and writes no document. The
 * line gives the input's place among the call's inputs and the page's within it, both from 1, and the cause:
 *   Left out: input 2, page 3: its image is of a kind that is not read
 *   Left out: input 4: it is missing or damaged, or a variant of its format that is not read */

/* The ten calls below recognise every page of their input into one new document. A page without readable text is
 * written as a picture, and that is no error. A page whose image cannot be read (damaged, or of a kind that is not
 * read, as a PDF page that draws a PNG image) is left out, as above. `option` may be null. For files `image` may be
 * null too, and they are then taken as JPEG at 300 dots per inch; one description serves all files of a call. */

QAVLEXO_API EngineResult QAVLEXOEngine_ProcessFileA(EngineHandle handle, const char* inputPath,
                                                    const ImageDescription* image, const char* outputPath,
                                                    OutputOption* option);
QAVLEXO_API EngineResult QAVLEXOEngine_ProcessFileW(EngineHandle handle, const QavlexoChar16* inputPath,
                                                    const ImageDescription* image, const QavlexoChar16* outputPath,
                                                    OutputOption* option);

QAVLEXO_API EngineResult QAVLEXOEngine_ProcessFilesA(EngineHandle handle, const char* const* inputPaths, int16_t count,
                                                     const ImageDescription* image, const char* outputPath,
                                                     OutputOption* option);
QAVLEXO_API EngineResult QAVLEXOEngine_ProcessFilesW(EngineHandle handle, const QavlexoChar16* const* inputPaths,
                                                     int16_t count, const ImageDescription* image,
                                                     const QavlexoChar16* outputPath, OutputOption* option);

QAVLEXO_API EngineResult QAVLEXOEngine_ProcessMemoryDataA(EngineHandle handle, const ImageDescription* image,
                                                          const char* outputPath, OutputOption* option);
QAVLEXO_API EngineResult QAVLEXOEngine_ProcessMemoryDataW(EngineHandle handle, const ImageDescription* image,
                                                          const QavlexoChar16* outputPath, OutputOption* option);

/* "Async" calls ask `next` for one input after another, as a scanner delivers them, and return when it says so. */
QAVLEXO_API EngineResult QAVLEXOEngine_ProcessFilesAsyncA(EngineHandle handle, const ImageDescription* image,
                                                          const char* outputPath, OutputOption* option,
                                                          NextFileCallbackA next);
QAVLEXO_API EngineResult QAVLEXOEngine_ProcessFilesAsyncW(EngineHandle handle, const ImageDescription* image,
                                                          const QavlexoChar16* outputPath, OutputOption* option,
                                                          NextFileCallbackW next);

QAVLEXO_API EngineResult QAVLEXOEngine_ProcessMemoryDataAsyncA(EngineHandle handle, const char* outputPath,
                                                               OutputOption* option, NextImageCallback next);
QAVLEXO_API EngineResult QAVLEXOEngine_ProcessMemoryDataAsyncW(EngineHandle handle, const QavlexoChar16* outputPath,
                                                               OutputOption* option, NextImageCallback next);

/* Reads each zone into a file of its own: for the output path "out.txt", zone 0 goes to "out_zone0.txt". A text zone's
 * file is UTF-16 little-endian with a byte-order mark and CR LF between lines, and holds U+00A0 alone when the zone is
 * blank. A barcode zone's file holds the decoded bytes, or nothing. Each page of the input overwrites the files. */
QAVLEXO_API EngineResult QAVLEXOEngine_ZoneRecognitionA(EngineHandle handle, const char* inputPath,
                                                        const ImageDescription* image, const ZoneInfo* zones,
                                                        int32_t zoneCount, const char* outputPath);
QAVLEXO_API EngineResult QAVLEXOEngine_ZoneRecognitionW(EngineHandle handle, const QavlexoChar16* inputPath,
                                                        const ImageDescription* image, const ZoneInfo* zones,
                                                        int32_t zoneCount, const QavlexoChar16* outputPath);

/* Finds the barcodes of every page and writes their bytes to one file, CR LF CR LF between them. When there is none,
 * the call succeeds and does not touch the file. */
QAVLEXO_API EngineResult QAVLEXOEngine_BarcodeRecognitionA(EngineHandle handle, const char* inputPath,
                                                           const ImageDescription* image, const char* resultPath);
QAVLEXO_API EngineResult QAVLEXOEngine_BarcodeRecognitionW(EngineHandle handle, const QavlexoChar16* inputPath,
                                                           const ImageDescription* image,
                                                           const QavlexoChar16* resultPath);

#ifdef __cplusplus
}
#endif

#endif
