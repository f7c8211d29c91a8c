#include "output/pdf/group4.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "output/pdf/group4_codes.h"

namespace qavlexo {
namespace {

struct BitWriter {
  std::string bytes;
  uint32_t pending = 0;
  int pendingCount = 0;
};

void PutG4Bits(BitWriter& writer, G4Code code) {
  writer.pending = writer.pending << code.length | code.bits;
  writer.pendingCount += code.length;
  while (writer.pendingCount >= 8) {
    writer.pendingCount -= 8;
    writer.bytes += char(writer.pending >> writer.pendingCount);
  }
}

void PutG4RunLength(BitWriter& writer, int run, bool white) {
  const G4RunCodes& codes = white ? kG4WhiteRuns : kG4BlackRuns;
  const int ownMakeUps = std::ssize(codes.makeUp);
  const int allMakeUps = ownMakeUps + std::ssize(kG4LongMakeUp);
  for (int sixtyFours = run / 64; sixtyFours > 0; sixtyFours -= allMakeUps) {
    const int index = std::min(sixtyFours, allMakeUps) - 1;
    PutG4Bits(writer, index < ownMakeUps ? codes.makeUp[index] : kG4LongMakeUp[index - ownMakeUps]);
  }
  PutG4Bits(writer, codes.terminating[run % 64]);
}

// The columns at which a row changes colour: to black at even indices, to white at odd ones. The row's width follows
// often enough for the coder to look ahead by a pair of changes of either colour.
using Changes = std::vector<int>;
constexpr int kEndMarks = 3;

void FindChanges(std::span<const uint8_t> row, Changes& changes) {
  changes.clear();
  for (size_t x = 0; const void* found = std::memchr(row.data() + x, changes.size() % 2, row.size() - x);) {
    x = static_cast<const uint8_t*>(found) - row.data();
    changes.push_back(x);
  }
  changes.insert(changes.end(), kEndMarks, row.size());
}

// The names of the changing elements are those of ITU-T T.6.
void EncodeG4Row(BitWriter& writer, const Changes& reference, const Changes& coding) {
  const int width = coding.back();
  size_t next = 0;   // the index of a1
  size_t above = 0;  // the first change of the reference row that lies right of a0
  for (int a0 = -1; a0 < width;) {
    while (reference[above] <= a0) ++above;
    const size_t opposite = above + (above + next) % 2;
    const int a1 = coding[next], b1 = reference[opposite], b2 = reference[opposite + 1];
    if (b2 < a1) {
      PutG4Bits(writer, kG4Pass);
      a0 = b2;
    } else if (std::abs(a1 - b1) <= kG4VerticalReach) {
      PutG4Bits(writer, kG4Vertical[a1 - b1 + kG4VerticalReach]);
      a0 = a1;
      ++next;
    } else {
      const int a2 = coding[next + 1];
      const bool white = next % 2 == 0;
      PutG4Bits(writer, kG4Horizontal);
      PutG4RunLength(writer, a1 - std::max(a0, 0), white);
      PutG4RunLength(writer, a2 - a1, !white);
      a0 = a2;
      next += 2;
    }
  }
}

}  // namespace

std::string EncodeG4Image(ConstImageView image) {
  BitWriter writer;
  Changes reference(kEndMarks, image.width), coding;
  for (int y = 0; y < image.height; ++y) {
    FindChanges(Row(image, y), coding);
    EncodeG4Row(writer, reference, coding);
    std::swap(reference, coding);
  }
  PutG4Bits(writer, kG4EndOfLine);
  PutG4Bits(writer, kG4EndOfLine);
  while (writer.pendingCount > 0) PutG4Bits(writer, "0");
  return std::move(writer.bytes);
}

}  // namespace qavlexo
