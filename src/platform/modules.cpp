#include "platform/modules.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/files.h"

namespace qavlexo {
namespace {

// The folder of the file that this function was loaded from, with its closing slash, where links lead; empty when it
// cannot be told. The loader keeps the name that the library was asked for by, which may be relative to the current
// folder of that moment, or a link in another folder.
std::string ResolveEngineFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&ResolveEngineFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  char resolved[PATH_MAX];
  return realpath(info.dli_fname, resolved) ? FolderPrefix(resolved) : std::string();
}

// Resolved as the library is loaded, before the host can change its current folder.
const std::string g_engineFolder = ResolveEngineFolder();

// The engine's own header, mapped at the start of the file that holds it.
const ElfW(Ehdr) * EngineHeader() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&EngineHeader), &info) == 0 || info.dli_fbase == nullptr) return nullptr;
  return static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
}

bool ReadAt(int file, uint64_t offset, void* bytes, size_t length) {
  return pread(file, bytes, length, off_t(offset)) == ssize_t(length);
}

// Whether the bytes from `offset` on lie in a file of `size` bytes.
constexpr bool LiesInFile(uint64_t offset, uint64_t length, uint64_t size) {
  return offset <= size && length <= size - offset;
}

// A shared object of this machine's kind, every segment of which lies in the file. The loader maps the segments, and
// a read of a page past the end of a cut file would kill the process with a bus error.
bool IsWholeModule(int file, uint64_t size) {
  const ElfW(Ehdr)* engine = EngineHeader();
  ElfW(Ehdr) header;
  if (engine == nullptr || !ReadAt(file, 0, &header, sizeof header) ||
      std::memcmp(header.e_ident, engine->e_ident, EI_OSABI) != 0 || header.e_type != ET_DYN ||
      header.e_machine != engine->e_machine || header.e_phentsize != sizeof(ElfW(Phdr)) ||
      !LiesInFile(header.e_phoff, uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)), size)) {
    return false;
  }
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!ReadAt(file, header.e_phoff, segments.data(), segments.size() * sizeof(ElfW(Phdr)))) return false;
  for (const ElfW(Phdr) & segment : segments) {
    if (segment.p_type == PT_LOAD && !LiesInFile(segment.p_offset, segment.p_filesz, size)) return false;
  }
  return true;
}

enum class ModuleFile { kWhole, kMissing, kDamaged };

ModuleFile CheckModuleFile(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return errno == ENOENT ? ModuleFile::kMissing : ModuleFile::kDamaged;
  struct stat facts;
  const bool whole = fstat(file, &facts) == 0 && S_ISREG(facts.st_mode) && IsWholeModule(file, facts.st_size);
  close(file);
  return whole ? ModuleFile::kWhole : ModuleFile::kDamaged;
}

// On the standard error, where a host sees what the libraries have to say about a failure.
void* Unusable(const std::string& cause) {
  std::fprintf(stderr, "%s\n", cause.c_str());
  return nullptr;
}

}  // namespace

void* FindModuleFunction(const std::string& fileName, const char* entry) {
  if (g_engineFolder.empty()) return nullptr;
  const std::string path = g_engineFolder + fileName;
  switch (CheckModuleFile(path)) {
    case ModuleFile::kMissing:
      return Unusable("the module " + path + " is missing");
    case ModuleFile::kDamaged:
      return Unusable("the module " + path + " is damaged");
    case ModuleFile::kWhole:
      break;
  }
  // A path with a slash is opened as it stands, never searched for.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = dlerror();
    return Unusable("the module " + path + " cannot be loaded" + (why ? std::string(": ") + why : std::string()));
  }
  void* function = dlsym(module, entry);
  if (function == nullptr) {
    dlclose(module);
    return Unusable("the module " + path + " has no function " + entry);
  }
  return function;
}

}  // namespace qavlexo
