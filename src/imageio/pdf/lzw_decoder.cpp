/*
 * Undoes LZW compression as a pipeline stage: codes are cut from the incoming bytes, and the
 * string of each goes on to the consumer at once. The table keeps a string as its last byte and
 * the code of the rest. State outlasts a write, so a code may straddle two.
 */
#include "imageio/pdf/lzw_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace qavlexo {
namespace {

// Codes of 9 to 12 bits, 256 to clear the table and 257 to end; the code width grows one code early unless the
// stream says otherwise.
class LzwDecoder final : public Pipeline {
 public:
  LzwDecoder(bool earlyChange, Pipeline* consumer) : Pipeline("lzw", consumer), early_(earlyChange ? 1 : 0) {
    for (int code = 0; code < 256; ++code) {
      prefix_[size_t(code)] = -1;
      suffix_[size_t(code)] = uint8_t(code);
    }
    Clear();
  }

  void write(unsigned char const* bytes, size_t length) override {
    for (size_t i = 0; i < length && !ended_; ++i) {
      // Used bits stay above bitCount_ until they are masked or shifted out; at most 11 left over
      // and 8 new ones count.
      bits_ = bits_ << 8 | bytes[i];
      bitCount_ += 8;
      while (bitCount_ >= width_ && !ended_) {
        bitCount_ -= width_;
        Code(int(bits_ >> bitCount_ & ((1u << width_) - 1)));
      }
    }
  }

  void finish() override { getNext()->finish(); }

 private:
  static constexpr int kClear = 256, kEnd = 257, kFirstFree = 258, kMaxCodes = 4096;

  void Clear() {
    next_ = kFirstFree;
    width_ = 9;
    last_ = -1;
  }

  void Emit(int code) {
    entry_.clear();
    // The chain runs from the last byte to the first, and ends because a prefix is lower than its
    // own code.
    for (int at = code; at >= 0; at = prefix_[size_t(at)]) entry_.push_back(suffix_[size_t(at)]);
    std::reverse(entry_.begin(), entry_.end());
    getNext()->write(entry_.data(), entry_.size());
  }

  uint8_t FirstByte(int code) const {
    while (prefix_[size_t(code)] >= 0) code = prefix_[size_t(code)];
    return suffix_[size_t(code)];
  }

  void Add(int prefix, uint8_t suffix) {
    if (next_ >= kMaxCodes) return;
    prefix_[size_t(next_)] = int16_t(prefix);
    suffix_[size_t(next_)] = suffix;
    ++next_;
    // With early change the width becomes 10 once code 510 is added, as 511 + 1 reaches 512;
    // without it, once code 511 is.
    if (width_ < 12 && next_ + early_ >= 1 << width_) ++width_;
  }

  void Code(int code) {
    if (code == kClear) return Clear();
    if (code == kEnd) {
      ended_ = true;
      return;
    }
    if (last_ < 0) {
      if (code >= 256) throw std::runtime_error("an LZW code before any entry");
    } else if (code < next_) {
      Add(last_, FirstByte(code));
    } else if (code == next_) {
      // The code names the entry that it completes: in a fresh table, 258 after 65 stands for 65
      // 65, the last string and its own first byte.
      Add(last_, FirstByte(last_));
    } else {
      throw std::runtime_error("an LZW code beyond the table");
    }
    Emit(code);
    last_ = code;
  }

  int early_;
  std::array<int16_t, kMaxCodes> prefix_{};
  std::array<uint8_t, kMaxCodes> suffix_{};
  std::vector<uint8_t> entry_;
  uint32_t bits_ = 0;
  int bitCount_ = 0;
  int width_ = 9, next_ = kFirstFree, last_ = -1;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<Pipeline> MakeLzwDecoder(bool earlyChange, Pipeline* consumer) {
  return std::make_unique<LzwDecoder>(earlyChange, consumer);
}

}  // namespace qavlexo
