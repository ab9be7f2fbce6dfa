// TWReport: the one diagnostic channel of the client.
//
// Five levels and an unprefixed print, each a printf format.  Every line goes
// to standard error, to the report file "TWReport<n>.log", or to both, by the
// level's output mask; `fatal` aborts.  A line logged after `stop` opens the
// errata file "TWErrata<n>.log" and goes there.  The service starts itself
// when used before `start`.  Safe to call from several threads.
//
// The log number n is 0 for a client alone in its folder.  Two clients may
// run from one folder: `start` takes the first number, 0 or 1, whose report
// file it can lock, and holds the lock until the process ends; the block
// cache's file follows the number.  Where the file system refuses locks,
// the number is the first from 2 on whose report file it creates anew, and
// the block cache is not used.  A report name that is not a regular
// file (a FIFO, a device, a symbolic link) is refused with an error line and
// the next number tried; with no report file the lines go to standard error
// by their mask only.
//
// A value keeps to its line: the format's own text is written as it is, but
// a line end or other control character inside a value (a name or text that
// a server or a file supplied) is written as an escape ("\n"), so that no
// value starts a line of its own (ReportFormat.h).
#pragma once

class TWReport {
public:
    // Output mask bits.
    static constexpr int kAbortOnFatal = 0x01;
    static constexpr int kToStderr = 0x02;
    static constexpr int kToFile = 0x04;

    static constexpr int kBufferSize = 2048;

    static void start();
    static void stop();

    [[noreturn]] static void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void notice(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void message(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Writes prefix and text by the mask of the last level used.
    static void outputText(const char* prefix, const char* text);

    // The log number that `start` took (0 before it).
    static int getLogNumber();
    // TRUE when the report's lock was refused (a file system that takes no
    // locks): the log number is one that no other client can have (2 or
    // more), and nothing else that follows the number is shared by it.
    static bool locksRefused();
    // TRUE when `start` found every log number held by other clients of
    // this folder: it said so on standard error and opened no file; the
    // program must not run here.
    static bool logNumbersInUse();

    // A stretch of work whose faults come from outside, such as the
    // handling of one server message.  While a scope lives on a thread, a
    // line of a format that was logged before under the same cause and
    // detail (for a format without words of its own, such as "%s", the same
    // text) is counted instead of written, and the count is written with
    // the line at the 10th, 100th, 1000th... time: a peer that repeats one
    // bad message adds a line per tenfold, not a line per message.  The
    // innermost scope names the cause.  Fatal lines are always written.
    // Made and ended around every server message: inline, a few stores.
    class RepeatScope {
    public:
        RepeatScope(const void* causeIn, unsigned detailIn)
            : cause(causeIn), detail(detailIn), outer_(innermost_) {
            innermost_ = this;
        }
        ~RepeatScope() { innermost_ = outer_; }
        RepeatScope(const RepeatScope&) = delete;
        RepeatScope& operator=(const RepeatScope&) = delete;

        const void* cause;
        unsigned detail;

        // The thread's innermost scope, or null.
        static RepeatScope* Innermost() { return innermost_; }

    private:
        static constinit thread_local RepeatScope* innermost_;
        RepeatScope* outer_;
    };

    // Test support: forget every state, close the files.
    static void reset();
    // Test support: every line of a repeat scope counts as new again.
    static void forgetRepeats();
};
