#include "memory_feed.h"

#include <atomic>
#include <fstream>
#include <vector>

#include "interrupts.h"

namespace qavlexo::ocr {
namespace {

// The engine's callback takes no argument of the host's own, so the feed of the running call is kept here.
struct Feed {
  std::span<const Input> inputs;
  uint16_t resolution;
  std::atomic<size_t>* handed;
  std::vector<uint32_t> bytes;  // of the input in hand, held until the engine asks for the next; aligned to 4
};

Feed g_feed;

// The engine takes at most 1 GiB in one buffer.
constexpr std::streamoff kMaxBufferBytes = std::streamoff{1} << 30;

bool Load(const std::string& path, std::vector<uint32_t>& bytes, uint32_t& size) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const std::streamoff length = file.tellg();
  if (!file || length <= 0 || length > kMaxBufferBytes) return false;
  bytes.assign((length + 3) / 4, 0);
  file.seekg(0);
  size = length;
  return bool(file.read(reinterpret_cast<char*>(bytes.data()), length));
}

int32_t NextImage(ImageDescription* image) {
  if (InterruptSignal()) return QAVLEXO_NEXT_CANCEL;
  const size_t index = *g_feed.handed;
  if (index >= g_feed.inputs.size()) return QAVLEXO_NEXT_END;
  const Input& input = g_feed.inputs[index];
  uint32_t size = 0;
  // An input that went between its check and now is handed as an empty buffer, which the engine refuses, and the
  // call fails.
  if (!Load(input.path, g_feed.bytes, size)) g_feed.bytes.assign(1, 0), size = 0;
  *image = {.imageType = input.type,
            .planes = {g_feed.bytes.data()},
            .planeSizes = {size},
            .planeCount = 1,
            .resolution = g_feed.resolution};
  ++*g_feed.handed;
  return QAVLEXO_NEXT_READY;
}

}  // namespace

EngineResult ProcessInputsOneByOne(EngineHandle engine, std::span<const Input> inputs, uint16_t resolution,
                                   const char* output, OutputOption* option, std::atomic<size_t>& handed) {
  g_feed = {inputs, resolution, &handed, {}};
  const EngineResult status = QAVLEXOEngine_ProcessMemoryDataAsyncA(engine, output, option, NextImage);
  g_feed = {};
  return status;
}

}  // namespace qavlexo::ocr
