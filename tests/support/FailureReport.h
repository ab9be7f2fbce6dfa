// What a test that failed while a program of its own still ran prints of
// that program, so that a rare failure says why it failed: the processes
// it started and where each of them stands (a stack of each of the
// project's programs among them), the tails of their logs and the windows
// their display holds.  Printed on standard error, which CTest shows for a
// failed test.
#pragma once

#include <sys/types.h>

#include <string>

// Xlib's Display, without Xlib's macros.
struct _XDisplay;

namespace tw::test {

// True while the running test has failed so far.
bool TestHasFailed();
// Process root and the processes it started, each with its state, and the
// stack of every thread of each of the project's programs among them.
void ReportProcesses(pid_t root, const std::string& what);
// The last lines of a file, under a heading that names it.
void ReportFileTail(const std::string& path, size_t lines);
// The top-level windows of the display: title, place, size and whether
// each is shown.
void ReportWindows(_XDisplay* display);

}  // namespace tw::test
