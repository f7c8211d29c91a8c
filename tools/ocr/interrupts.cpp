/*
 * Notes a signal in a flag that the program can poll, rather than acting within the handler.
 */
#include "interrupts.h"

#include <csignal>
#include <initializer_list>

namespace qavlexo::ocr {
namespace {

volatile std::sig_atomic_t g_signal = 0;

void Note(int signal) {
  g_signal = signal;
  std::signal(signal, SIG_DFL);
}

}  // namespace

void CatchInterrupts(bool restartCalls) {
  struct sigaction action {};
  action.sa_handler = Note;
  action.sa_flags = restartCalls ? SA_RESTART : 0;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM}) {
    // A signal already noted keeps its default action, so a second one still ends the program.
    if (g_signal != signal) sigaction(signal, &action, nullptr);
  }
}

int InterruptSignal() { return g_signal; }

}  // namespace qavlexo::ocr
