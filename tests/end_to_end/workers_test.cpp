/*
 * Runs the engine's processing calls on files and on images in memory, and checks the status they
 * return and the files they leave when they succeed, are cancelled, or meet another writer or a
 * full disk. The calls that ask the host for their next input use callbacks with no context
 * argument, so these read the global g_script, which has to be filled before the call. Its hook
 * lets a test cancel or change a file at a known point between two inputs. TakeOutput checks a
 * call, collects its file and renews the answers for the next one.
 */
#include <gmock/gmock.h>

#include <signal.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "end_to_end/host.h"
#include "platform/unicode.h"
#include "support/commands.h"
#include "support/full_disk.h"
#include "support/writers.h"

namespace qavlexo::test {
namespace {

const std::string kPageTexts[] = {
    "The harbour master counted the barrels on the quay and wrote the number in his ledger before the tide came in.",
    "Nobody had thought that the letter would arrive after the ship had left, and yet there it lay on the table.",
    "In the morning the weather turned, and the whole village went down to the water to watch the boats come home."};

// The callbacks have no argument of the host's own.
struct Script {
  std::vector<int32_t> answers;
  size_t next = 0;
  std::string path;
  std::u16string widePath;
  ImageDescription image;
  std::function<void(size_t asked)> beforeAnswer;  // what the host does in between, as it is asked for the next
} g_script;

int32_t NextAnswer() {
  // The hook runs before the index moves on, so it gets the index of the answer about to be given:
  // 0 before the first input, 1 when the call has been given one input and comes back for more.
  if (g_script.beforeAnswer) g_script.beforeAnswer(g_script.next);
  // at() throws std::out_of_range once the answers are used up, and the exception leaves through
  // the callback into the engine.
  return g_script.answers.at(g_script.next++);
}
int32_t NextPath(const char** path) {
  // The comma sets the pointer before the answer is fetched. It points into g_script.path itself,
  // so a hook must not change that string; an empty path is handed over as null.
  return *path = g_script.path.empty() ? nullptr : g_script.path.c_str(), NextAnswer();
}
int32_t NextWidePath(const char16_t** path) { return *path = g_script.widePath.c_str(), NextAnswer(); }
int32_t NextImage(ImageDescription* image) { return *image = g_script.image, NextAnswer(); }

struct Workers : Host {
  Workers() {
    SavePages({ParagraphPage(kPageTexts[0]), ParagraphPage(kPageTexts[1]), ParagraphPage(kPageTexts[2])}, input);
    bytes = ReadFile(input);
    // Replaces the whole script, so answers, index and hook left by an earlier test are gone. The
    // member initialisers, input among them, have run before this body.
    g_script = {.path = input, .widePath = ToUtf16(input), .image = DescribeEncoded(bytes, QAVLEXO_IMAGE_TIFF)};
  }

  void Answer(std::vector<int32_t> answers) {
    g_script.answers = std::move(answers);
    // Without this a new list would be read from where the last one stopped.
    g_script.next = 0;
  }

  // Of a call that must succeed.
  std::string TakeOutput(EngineResult status) {
    // An expectation and not an assertion, so that after a wrong status the file is still read and
    // removed and the next call starts without it.
    EXPECT_EQ(status, QAVLEXO_OK);
    std::string text = ReadFile(output);
    std::filesystem::remove(output);
    // One input and then the end. The call that gives the status is made before this body runs, so
    // it has used the answers set earlier, and these are for the next.
    Answer({QAVLEXO_NEXT_READY, QAVLEXO_NEXT_END});
    return text;
  }

  const std::string truth = kPageTexts[0] + ' ' + kPageTexts[1] + ' ' + kPageTexts[2];
  // U+1D11E takes two units in UTF-16, so the wide calls meet a surrogate pair in this path.
  const std::string input = folder / "Grüße \U0001D11E.tif";
  const std::string output = folder / "тест.txt";
  std::string bytes;
  OutputOption option = OptionFor(QAVLEXO_FORMAT_TEXT_UTF8);
};

TEST_F(Workers, AllFiveGiveTheSameTextInBothFlavours) {
  const char* in = input.c_str();
  const char* out = output.c_str();
  const std::string text = TakeOutput(QAVLEXOEngine_ProcessFileA(engine, in, &kTiff, out, &option));
  // Accuracy is measured on this first text alone. The nine other calls have to give exactly the
  // same text, misread letters included.
  EXPECT_GE(TextAccuracy(truth, text), 99) << text;
  EXPECT_EQ(TakeOutput(QAVLEXOEngine_ProcessFilesA(engine, &in, 1, &kTiff, out, &option)), text);
  EXPECT_EQ(TakeOutput(QAVLEXOEngine_ProcessFilesAsyncA(engine, &kTiff, out, &option, NextPath)), text);
  EXPECT_EQ(TakeOutput(QAVLEXOEngine_ProcessMemoryDataA(engine, &g_script.image, out, &option)), text);
  EXPECT_EQ(TakeOutput(QAVLEXOEngine_ProcessMemoryDataAsyncA(engine, out, &option, NextImage)), text);

  // Held in a variable because wideOut points into it during the five calls below.
  const std::u16string wideOutput = ToUtf16(output);
  const char16_t* wideIn = g_script.widePath.c_str();
  const char16_t* wideOut = wideOutput.c_str();
  InitialiseWide();
  EXPECT_EQ(TakeOutput(QAVLEXOEngine_ProcessFileW(engine, wideIn, &kTiff, wideOut, &option)), text);
  EXPECT_EQ(TakeOutput(QAVLEXOEngine_ProcessFilesW(engine, &wideIn, 1, &kTiff, wideOut, &option)), text);
  EXPECT_EQ(TakeOutput(QAVLEXOEngine_ProcessFilesAsyncW(engine, &kTiff, wideOut, &option, NextWidePath)), text);
  EXPECT_EQ(TakeOutput(QAVLEXOEngine_ProcessMemoryDataW(engine, &g_script.image, wideOut, &option)), text);
  EXPECT_EQ(TakeOutput(QAVLEXOEngine_ProcessMemoryDataAsyncW(engine, wideOut, &option, NextImage)), text);
}

TEST_F(Workers, APullCallKeepsWhatItHasWrittenHoweverItEnds) {
  const auto pull = [&] { return QAVLEXOEngine_ProcessFilesAsyncA(engine, &kTiff, output.c_str(), &option, NextPath); };
  // The end comes before any input: that is a success, but no file is made.
  Answer({QAVLEXO_NEXT_END});
  EXPECT_EQ(pull(), QAVLEXO_OK);
  EXPECT_FALSE(std::filesystem::exists(output));

  // A cancel given as an answer keeps the page file already written, whereas the tests of
  // QAVLEXOEngine_CancelProgress expect the output to be gone.
  Answer({QAVLEXO_NEXT_READY, QAVLEXO_NEXT_CANCEL});
  EXPECT_EQ(pull(), QAVLEXO_CANCELLED);
  // The status was checked above, so TakeOutput gets a plain QAVLEXO_OK and serves to read and
  // remove the file and renew the answers.
  EXPECT_GE(TextAccuracy(truth, TakeOutput(QAVLEXO_OK)), 99);

  Answer({QAVLEXO_NEXT_READY});  // the callback throws when it is asked again
  EXPECT_EQ(pull(), QAVLEXO_INCONSISTENT_STATE);
  EXPECT_GE(TextAccuracy(truth, TakeOutput(QAVLEXO_OK)), 99);

  // The first answer is still QAVLEXO_NEXT_READY, from the last TakeOutput, but NextPath now gives
  // a null path with it.
  g_script.path.clear();
  EXPECT_EQ(pull(), QAVLEXO_NO_NEXT_FILE);
}

TEST_F(Workers, ProgressNeverFallsAndEndsAtAHundred) {
  const char* inputs[] = {input.c_str(), input.c_str()};
  const ZoneInfo zones[] = {{QAVLEXO_ZONE_TEXT, QAVLEXO_LANGUAGE_GERMAN, 0, 50, 50, 1450, 250},
                            {QAVLEXO_ZONE_BARCODE, 0, QAVLEXO_BARCODE_ANY, 50, 50, 400, 250}};
  const std::function<EngineResult()> calls[] = {
      [&] { return Process(input, kTiff, output, option); },
      [&] { return QAVLEXOEngine_ProcessFilesA(engine, inputs, 2, &kTiff, output.c_str(), &option); },
      [&] { return QAVLEXOEngine_ZoneRecognitionA(engine, inputs[0], &kTiff, zones, 2, output.c_str()); },
      [&] { return QAVLEXOEngine_BarcodeRecognitionA(engine, inputs[0], &kTiff, output.c_str()); }};
  for (const auto& call : calls) {
    // Each call starts from a new SetUp, and the list from 0. A 100 still showing from the call
    // before would be recorded first and make the series seem to fall.
    SetUp();
    std::vector<int16_t> seen{0};
    std::jthread watcher([&](std::stop_token stop) {
      for (bool last = false; !last; std::this_thread::yield()) {
        // The stop is read before the percent, so one more sample is taken after the call has
        // returned. Read the other way round, the loop could end on a sample from before the final
        // 100.
        last = stop.stop_requested();
        int16_t percent = 0;
        QAVLEXOEngine_GetProgressPercent(engine, &percent);
        // Just changes are kept: 0, 0, 40, 40, 100 is stored as 0, 40, 100, while a fall from 60
        // to 40 stays visible as an unsorted pair.
        if (percent != seen.back()) seen.push_back(percent);
      }
    });
    EXPECT_EQ(call(), QAVLEXO_OK);
    // Assigning an empty jthread requests the stop and joins the old thread. After that nothing
    // else touches the list, which has no lock.
    watcher = {};
    EXPECT_TRUE(std::ranges::is_sorted(seen)) << testing::PrintToString(seen);
    EXPECT_EQ(seen.back(), 100);
  }
}

TEST_F(Workers, ACancelFromAnotherThreadLeavesNoFile) {
  // So many inputs give the cancel time to arrive while the call is still at work.
  const std::vector<const char*> inputs(1000, input.c_str());
  const std::string document = folder / "out.pdf";
  // Waits for the document to appear, so that there is a file to remove. The destructor of the
  // jthread requests a stop and joins, which ends the wait also if the call returns without making
  // the document.
  const std::jthread canceller([&](std::stop_token stop) {
    while (!stop.stop_requested() && !std::filesystem::exists(document)) std::this_thread::yield();
    QAVLEXOEngine_CancelProgress(engine);
  });
  EXPECT_EQ(QAVLEXOEngine_ProcessFilesA(engine, inputs.data(), inputs.size(), &kTiff, document.c_str(), nullptr),
            QAVLEXO_CANCELLED);
  // The one name left is that of the input.
  EXPECT_THAT(FileNames(folder.path), testing::SizeIs(1));
}

// A word processor that makes its temporary folder, as the real one does, then hangs, and says where to find it.
struct HangingWordProcessor {
  HangingWordProcessor() {
    // The folder is made before the pid file, so once Started() is true there is a temporary
    // folder to clean up. exec keeps the process number, so the number written is also that of the
    // sleep.
    WriteFile(programs / "soffice",
              "#!/bin/sh\nmkdir \"${TMPDIR:-/tmp}/lu$$.tmp\"\necho $$ > \"${0%/*}/pid\"\nexec sleep 600\n");
    std::filesystem::permissions(programs / "soffice", std::filesystem::perms::owner_all);
    // Its folder comes first in the search path, so this soffice is found before an installed one.
    setenv("PATH", (programs.path + ':' + searchPath).c_str(), 1);
    setenv("TMPDIR", temporary.path.c_str(), 1);
  }
  ~HangingWordProcessor() {
    setenv("PATH", searchPath.c_str(), 1);
    // An unset TMPDIR is kept apart from an empty one, as setenv could not bring back the unset
    // state.
    if (temporaryFolders) setenv("TMPDIR", temporaryFolders->c_str(), 1);
    if (!temporaryFolders) unsetenv("TMPDIR");
  }

  bool Started() const { return std::filesystem::exists(programs / "pid"); }
  // Signal 0 is not delivered, it just asks whether the process exists. A process that has ended
  // but was not waited for still counts, so a false result means that it was reaped too.
  bool Running() const { return kill(std::stoi(ReadFile(programs / "pid")), 0) == 0; }

  // The old values are read by member initialisers, which run before the constructor's body
  // changes the environment.
  const std::string searchPath = std::getenv("PATH");
  const std::optional<std::string> temporaryFolders =
      std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
  const TempFolder programs, temporary;
};

TEST_F(Workers, ACancelEndsTheWordConversionAndIsSpentOnIt) {
  const std::string document = folder / "out.doc";
  OutputOption word = OptionFor(QAVLEXO_FORMAT_WORD);
  {
    const HangingWordProcessor processor;
    // A cancel seen at a page leaves nothing to convert.
    g_script.beforeAnswer = [&](size_t asked) {
      // Asked for the second input, when the first has been handed over. Both answers are ready
      // ones, so the cancelled status can come from this call alone.
      if (asked == 1) QAVLEXOEngine_CancelProgress(engine);
    };
    Answer({QAVLEXO_NEXT_READY, QAVLEXO_NEXT_READY});
    EXPECT_EQ(QAVLEXOEngine_ProcessFilesAsyncA(engine, &kTiff, document.c_str(), &word, NextPath), QAVLEXO_CANCELLED);
    EXPECT_FALSE(processor.Started());

    // Declared after the processor, so it is joined before the pid file's folder goes and the
    // environment is put back.
    const std::jthread canceller([&](std::stop_token stop) {
      while (!stop.stop_requested() && !processor.Started()) std::this_thread::yield();
      QAVLEXOEngine_CancelProgress(engine);
    });
    EXPECT_EQ(Process(input, kTiff, document, word), QAVLEXO_CANCELLED);
    EXPECT_FALSE(processor.Running());
    // The script never removes its own folder, so the call has to have done so.
    EXPECT_THAT(FileNames(processor.temporary.path), testing::IsEmpty());
  }
  EXPECT_THAT(FileNames(folder.path), testing::ElementsAre(std::filesystem::path(input).filename()));
  // With no new cancel this call runs to its end: the earlier one does not linger and stop it.
  EXPECT_GE(TextAccuracy(truth, TakeOutput(Process(input, kTiff, output, option))), 99);
}

// As another process that writes the same path would do it.
void ReplaceBehindTheCall(const std::string& path, const std::string& bytes) {
  // The new file is complete before the rename puts it in place in one step. The path then names a
  // different file, and a handle opened earlier still refers to the old one.
  WriteFile(path + ".other", bytes);
  std::filesystem::rename(path + ".other", path);
}

TEST_F(Workers, ACancelRemovesWhatTheCallWroteAndNothingElse) {
  const std::string real = folder / "real.txt";
  WriteFile(real, "older");
  // The output is a link to a file with older content. The call writes through it, so the cancel
  // removes real.txt, and the link stays, pointing at nothing.
  std::filesystem::create_symlink(real, output);
  const std::string pictures = folder / "pictures.tif";
  Picture picture = BlankPicture(600, 400);
  // The grey box gives the HTML case a picture as well as a page to clean up.
  FillBox(picture, {100, 500, 100, 300}, 90);
  SavePages({picture}, pictures);
  const std::string html = folder / "page.html", theirs = folder / "theirs.txt";

  const auto cancelAtSecondInput = [&](size_t asked) {
    if (asked == 1) QAVLEXOEngine_CancelProgress(engine);
  };
  struct Case {
    std::string input, output;
    OutputOption option;
    std::function<void(size_t)> beforeAnswer;
  } const cases[] = {{input, output, option, cancelAtSecondInput},
                     {pictures, html, OptionFor(QAVLEXO_FORMAT_HTML), cancelAtSecondInput},
                     {input, theirs, option, [&](size_t asked) {
                        // The replacement comes before the cancel at the same asking, so the path
                        // already holds the other writer's file when the call cleans up.
                        if (asked == 1) ReplaceBehindTheCall(theirs, "theirs");
                        cancelAtSecondInput(asked);
                      }}};
  for (const Case& call : cases) {
    SCOPED_TRACE(call.output);
    g_script.path = call.input;
    g_script.beforeAnswer = call.beforeAnswer;
    Answer({QAVLEXO_NEXT_READY, QAVLEXO_NEXT_READY});
    OutputOption format = call.option;
    EXPECT_EQ(QAVLEXOEngine_ProcessFilesAsyncA(engine, &kTiff, call.output.c_str(), &format, NextPath),
              QAVLEXO_CANCELLED);
  }
  // The last hook refers to locals of this test, and g_script outlives them.
  g_script.beforeAnswer = nullptr;
  EXPECT_TRUE(std::filesystem::is_symlink(output));
  EXPECT_EQ(ReadFile(theirs), "theirs");
  // Missing from the list are real.txt, page.html and its pictures, which the calls wrote;
  // theirs.txt stays because another writer had put it there.
  EXPECT_THAT(FileNames(folder.path),
              testing::ElementsAre(std::filesystem::path(input).filename(), "pictures.tif", "theirs.txt", "тест.txt"));
}

// Whichever call writes last, the file holds one whole document: a call whose file was changed behind it fails.
TEST_F(Workers, AnotherWriterOfThePathMakesTheCallFail) {
  // The assignment inside the argument also makes this the path that NextPath hands out.
  SavePages({ParagraphPage(kPageTexts[0])}, g_script.path = folder / "one.tif");
  const auto pull = [&](const std::string& path, OutputOption format) {
    // The one-page file is read twice and then the end is given, so index 1 falls between the
    // pages and index 2 after the last.
    Answer({QAVLEXO_NEXT_READY, QAVLEXO_NEXT_READY, QAVLEXO_NEXT_END});
    return QAVLEXOEngine_ProcessFilesAsyncA(engine, &kTiff, path.c_str(), &format, NextPath);
  };
  for (const auto& [format, extension] : kEveryWriter) {
    const std::string path = folder / (std::string("shared.") + extension);
    for (const size_t changedAt : {1, 2}) {  // between the pages, and after the last
      SCOPED_TRACE(path + " changed before answer " + std::to_string(changedAt));
      g_script.beforeAnswer = [&](size_t asked) {
        if (asked == changedAt) ReplaceBehindTheCall(path, "theirs");
      };
      EXPECT_EQ(pull(path, OptionFor(format)), QAVLEXO_OUTPUT_FAILED);
      EXPECT_EQ(ReadFile(path), "theirs");
    }
  }
  // Also a change in place, by which a file keeps its length. PDF and XPS pages are added where the file stands.
  g_script.beforeAnswer = [&](size_t asked) {
    // Appending leaves the same file at the path, six bytes longer, where a rename would have put
    // another file.
    if (asked == 2) std::ofstream(output, std::ios::app) << "theirs";
  };
  EXPECT_EQ(pull(output, option), QAVLEXO_OUTPUT_FAILED);
  // And one whose time of change is put back after, as touch -r, cp -p and rsync do.
  const auto overwriteStart = [](const std::string& path, bool keepTime) {
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path);
    // Opening for both reading and writing does not truncate, so six bytes change and the length
    // stays. The temporary stream is closed at the end of this statement; were it still open
    // below, its late write would set a new time again.
    std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << "theirs";
    if (keepTime) std::filesystem::last_write_time(path, time);
  };
  for (const auto& [format, extension] : {std::pair{QAVLEXO_FORMAT_PDF, "pdf"}, std::pair{QAVLEXO_FORMAT_XPS, "xps"}}) {
    const std::string path = folder / (std::string("in place.") + extension);
    for (const bool keepTime : {false, true}) {
      for (const size_t changedAt : {1, 2}) {
        SCOPED_TRACE(path + (keepTime ? " with its time put back" : "") + ", before answer " +
                     std::to_string(changedAt));
        g_script.beforeAnswer = [&](size_t asked) {
          if (asked == changedAt) overwriteStart(path, keepTime);
        };
        // With the time put back, neither the length nor the time of change gives the other writer
        // away, and the call must still fail.
        EXPECT_EQ(pull(path, OptionFor(format)), QAVLEXO_OUTPUT_FAILED);
        EXPECT_THAT(ReadFile(path), testing::StartsWith("theirs"));
      }
    }
  }
  // The pictures of an HTML document are its own too: another writer of the path would write its own over them.
  Picture picture = BlankPicture(600, 400);
  FillBox(picture, {100, 500, 100, 300}, 90);
  SavePages({picture}, g_script.path = folder / "picture.tif");
  const std::string html = folder / "pictures.html", firstPicture = folder / "pictures_/img0.jpg";
  for (const bool inPlace : {false, true}) {
    for (const size_t changedAt : {1, 2}) {
      SCOPED_TRACE(std::string(inPlace ? "a picture changed in place" : "a picture replaced") + " before answer " +
                   std::to_string(changedAt));
      // Clears the picture changed in the round before, so that the one the hook meets was written
      // by this call.
      std::filesystem::remove_all(folder / "pictures_");
      g_script.beforeAnswer = [&](size_t asked) {
        if (asked != changedAt) return;
        if (inPlace) overwriteStart(firstPicture, true);
        if (!inPlace) ReplaceBehindTheCall(firstPicture, "theirs");
      };
      // The document itself was not touched here; a changed picture is enough to make the call
      // fail.
      EXPECT_EQ(pull(html, OptionFor(QAVLEXO_FORMAT_HTML)), QAVLEXO_OUTPUT_FAILED);
      EXPECT_THAT(ReadFile(firstPicture), testing::StartsWith("theirs"));
    }
  }
  g_script.beforeAnswer = nullptr;
}

// Programs that write one HTML path at the same time share the picture folder, which is their user's: each fails
// whose picture or document another wrote over before it finished, so that a document that is left by a program that
// succeeded shows that program's own picture.
TEST_F(Workers, OfHtmlWritersOfOnePathThoseThatSucceedShowTheirOwnPictures) {
  constexpr int kWriters = 8;
  const std::string words[kWriters] = {"amber", "birch", "cedar", "delta", "ember", "fjord", "grove", "heath"};
  // The greys run from 20 to 195 in steps of 25, so a tolerance of 8 cannot take one writer's
  // picture for another's.
  const auto greyOf = [](int writer) { return 20 + 25 * writer; };
  std::string commands;
  for (int writer = 0; writer < kWriters; ++writer) {
    Picture picture = BlankPicture(1500, 1100);
    DrawText(picture, 100, 100, "The " + words[writer] + " page holds a picture.");
    FillBox(picture, {200, 1300, 400, 1000}, greyOf(writer));
    const std::string page = folder / (words[writer] + ".png");
    SavePicture(picture, page, "-density 300 -units PixelsPerInch");
    // Each program runs in a background subshell that writes its exit status to a file named after
    // its word, and the closing wait holds the shell until they have finished.
    commands += "(" + Quote(BuildFolder() + "/bin/qavlexo-ocr") + ' ' + Quote(page) + ' ' +
                Quote(folder / "shared.html") + " 2> /dev/null; echo $? > " + Quote(folder / words[writer]) + ") & ";
  }
  OutputOf(commands + "wait");
  const std::string html = ReadFile(folder / "shared.html");
  // Each page's text holds its own word, so the word found in the shared document tells which
  // program wrote it.
  const auto left =
      std::ranges::find_if(words, [&](const std::string& word) { return html.find(word) != std::string::npos; });
  ASSERT_NE(left, std::end(words)) << html;
  const int writer = int(left - std::begin(words));
  const bool succeeded = ReadFile(folder / words[writer]) == "0\n";
  // The mean is given from 0 to 1, so it is scaled to the 0 to 255 of the greys. For "fjord",
  // index 5, about 145 is expected.
  const double grey =
      255 * std::stod(OutputOf("convert " + Quote(folder / "shared_/img0.jpg") + " -format '%[fx:mean]' info:"));
  // A program that failed promises nothing about the picture, so a wrong grey counts just when the
  // document's writer reported success.
  EXPECT_TRUE(std::abs(grey - greyOf(writer)) < 8 || !succeeded) << words[writer] << " shows " << grey;
}

// The disk stays full until the call has returned.
TEST_F(Workers, AFullDiskEndsTheCallAndLeavesTheEarlierPagesReadable) {
  const std::string onePage = TakeOutput(Process(ParagraphPage(kPageTexts[0]), output, option));
  EngineResult status;
  {
    // Forty bytes beyond the first page are too few for the second page's text, so the write fails
    // partway through. The file must then equal the first page, with no piece of the second.
    const FullDisk disk(onePage.size() + 40);
    status = Process(input, kTiff, output, option);
  }
  EXPECT_EQ(status, QAVLEXO_OUTPUT_FAILED);
  EXPECT_EQ(ReadFile(output), onePage);

  const std::string document = folder / "out.pdf";
  const OutputOption pdf = OptionFor(QAVLEXO_FORMAT_PDF);
  ASSERT_EQ(Process(ParagraphPage(kPageTexts[0]), document, pdf), QAVLEXO_OK);
  const size_t onePdfPage = ReadFile(document).size();
  // Removed after measuring, so that the call below cannot pass by leaving this one-page document
  // in place.
  std::filesystem::remove(document);
  {
    const FullDisk disk(onePdfPage + onePdfPage / 2);
    status = Process(input, kTiff, document, pdf);
  }
  EXPECT_EQ(status, QAVLEXO_OUTPUT_FAILED);
  // A PDF cut off in its second page could be unreadable as a whole, so another program has to
  // open it and find words of the first page.
  EXPECT_THAT(OutputOf("pdftotext " + Quote(document) + " -"), testing::HasSubstr("harbour master counted"));
}

TEST_F(Workers, AnUnwritableFolderIsRefusedBeforeAnyPageIsRead) {
  const std::string notAFolder = folder / "file";
  WriteFile(notAFolder, "mine");
  // The parents are a plain file, a folder that does not exist, and /proc, where no ordinary file
  // can be created.
  for (const std::string& path : {notAFolder + "/out.txt", folder / "missing/out.txt", std::string("/proc/out.txt")}) {
    EXPECT_EQ(Process(input, kTiff, path, option), QAVLEXO_OUTPUT_NOT_WRITABLE) << path;
  }
  EXPECT_EQ(ReadFile(notAFolder), "mine");
}

TEST_F(Workers, ThreePlanesAreReadAndLeftAlone) {
  Picture plane = ParagraphPage(kPageTexts[0]);
  const Picture before = plane;
  ImageDescription image = DescribeRaw(plane);
  image.rawLayout = QAVLEXO_RAW_PLANAR;
  image.channels = image.planeCount = 3;
  // The three planes are the same memory, which makes a grey picture in colour form. The pixels
  // belong to the caller, hence the comparison with a copy at the end.
  std::fill_n(image.planes, 3, image.planes[0]);
  std::fill_n(image.planeSizes, 3, image.planeSizes[0]);
  EXPECT_GE(TextAccuracy(kPageTexts[0],
                         TakeOutput(QAVLEXOEngine_ProcessMemoryDataA(engine, &image, output.c_str(), &option))),
            99);
  EXPECT_TRUE(plane.pixels == before.pixels);
}

}  // namespace
}  // namespace qavlexo::test
