// Turns an error of libjpeg, which would end the process, into a result.
#pragma once

#include <csetjmp>
#include <cstdio>

// After <cstdio>, which it needs and does not include.
#include <jpeglib.h>

namespace qavlexo {

struct JpegErrorTrap : jpeg_error_mgr {
  std::jmp_buf exit;
};

// Leaves RunJpegCalls with a failure. `trap` is the `err` of the libjpeg object.
[[noreturn]] inline void AbandonJpegCalls(jpeg_error_mgr* trap) {
  std::longjmp(static_cast<JpegErrorTrap*>(trap)->exit, 1);
}

// Returns what goes into the `err` of a libjpeg object. Errors are silent; warnings are printed as the library does.
inline jpeg_error_mgr* SetUpJpegErrorTrap(JpegErrorTrap& trap) {
  jpeg_std_error(&trap);
  trap.error_exit = [](j_common_ptr codec) { AbandonJpegCalls(codec->err); };
  return &trap;
}

// The result of `work`, or false after an error. An error leaves `work` by longjmp, so nothing in it may need a
// destructor.
template <class Work>
[[nodiscard]] bool RunJpegCalls(JpegErrorTrap& trap, const Work& work) {
  if (setjmp(trap.exit)) return false;
  return work();
}

}  // namespace qavlexo
