#pragma once

#include <sys/resource.h>

#include <csignal>

namespace qavlexo::test {

// Writing beyond `bytes` fails in every file until the end of the scope, as on a full disk.
struct FullDisk {
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit limited{bytes, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);
  }

  rlimit usual;
  void (*usualHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

}  // namespace qavlexo::test
