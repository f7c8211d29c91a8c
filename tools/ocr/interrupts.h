// Ctrl-C and a request to terminate end a run as a cancellation, so that it can remove what it began to write.
#pragma once

namespace qavlexo::ocr {

// Catches SIGINT and SIGTERM from now on. A second signal of the same kind ends the program at once. While
// `restartCalls` is false, a read that waits for input gives up with EINTR when one comes.
void CatchInterrupts(bool restartCalls);

// The signal that came, or 0.
int InterruptSignal();

// The exit status of a program that a signal ended, by the shell's convention.
constexpr int ExitStatusOf(int signal) { return 128 + signal; }

}  // namespace qavlexo::ocr
