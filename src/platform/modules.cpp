#include "platform/modules.h"

#include <dlfcn.h>

namespace qavlexo {
namespace {

// The folder of the file that this function was loaded from, with its closing slash; empty when it cannot be told.
std::string EngineFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&EngineFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  const std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

void* FindModuleFunction(const std::string& fileName, const char* entry) {
  const std::string folder = EngineFolder();
  if (folder.empty()) return nullptr;
  // A path with a slash is opened as it stands, never searched for.
  void* module = dlopen((folder + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return nullptr;
  void* function = dlsym(module, entry);
  if (function == nullptr) dlclose(module);
  return function;
}

}  // namespace qavlexo
