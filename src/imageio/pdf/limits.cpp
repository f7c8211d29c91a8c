#include "imageio/pdf/limits.h"

#include <algorithm>
#include <limits>

namespace qavlexo {
namespace {

constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();

// The module serves one call at a time, on the host's thread.
struct PdfAccount {
  uint64_t readLeft = kUnlimited;  // of the file, while a node is read
  size_t streamLimit = kMaxStreamBytes;
  size_t decodedLeft = kMaxDocumentDecodedBytes;
  uint64_t nodeBytesLeft = kMaxDocumentNodeBytes;  // read or decoded while nodes are read
  bool inNode = false;
  bool limitReached = false;
};

PdfAccount g_account;

// Within a node's read, the file it may take and what its object streams may decode to.
class NodeRead {
 public:
  NodeRead() : saved_(g_account) {
    g_account.readLeft = std::min(g_account.readLeft, kMaxNodeBytes);
    g_account.streamLimit = std::min(g_account.streamLimit, kMaxNodeStreamBytes);
    g_account.inNode = true;
  }
  ~NodeRead() {
    g_account.readLeft = saved_.readLeft;
    g_account.streamLimit = saved_.streamLimit;
    g_account.inNode = saved_.inNode;
  }
  NodeRead(const NodeRead&) = delete;
  NodeRead& operator=(const NodeRead&) = delete;

 private:
  PdfAccount saved_;
};

}  // namespace

void ReachPdfLimit() {
  g_account.limitReached = true;
  throw PdfLimitReached();
}

void StartPdfAccount() { g_account = {}; }

bool PdfLimitWasReached() { return g_account.limitReached; }

namespace {

void ChargeNodeBytes(uint64_t bytes) {
  if (!g_account.inNode) return;
  if (bytes > g_account.nodeBytesLeft) ReachPdfLimit();
  g_account.nodeBytesLeft -= bytes;
}

}  // namespace

void ChargePdfRead(size_t bytes) {
  if (g_account.readLeft == kUnlimited) return;
  if (bytes > g_account.readLeft) ReachPdfLimit();
  g_account.readLeft -= bytes;
  ChargeNodeBytes(bytes);
}

void ChargePdfDecoded(size_t streamBytes, size_t bytes) {
  if (streamBytes > g_account.streamLimit || bytes > g_account.decodedLeft) ReachPdfLimit();
  g_account.decodedLeft -= bytes;
  ChargeNodeBytes(bytes);
}

// The parser may catch the exception of a limit and go on; what it read by then is never used.
QPDFObjectHandle ReadNode(QPDFObjectHandle object) {
  if (object.isIndirect()) {
    const NodeRead read;
    (void)object.getTypeCode();
  }
  if (g_account.limitReached) throw PdfLimitReached();
  return object;
}

QPDFObjectHandle NodeKey(QPDFObjectHandle dictionary, const std::string& key) {
  return dictionary.isDictionary() ? ReadNode(dictionary.getKey(key)) : QPDFObjectHandle::newNull();
}

QPDFObjectHandle NodeItem(QPDFObjectHandle array, int index) {
  return array.isArray() && index < array.getArrayNItems() ? ReadNode(array.getArrayItem(index))
                                                           : QPDFObjectHandle::newNull();
}

}  // namespace qavlexo
