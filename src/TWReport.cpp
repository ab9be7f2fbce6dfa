#include "TWReport.h"

#include "ReportFormat.h"

// fatal ends by a failed assertion in every build, Release included.
#undef NDEBUG
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <tuple>

namespace {

constexpr int kFatalMask = 0x3F;
constexpr int kErrorMask = 0x1F;
constexpr int kWarningMask = 0x15;
constexpr int kNoticeMask = 0x1D;
constexpr int kMessageMask = 0x15;
constexpr int kPrintMask = 0x15;

bool s_started = false;
bool s_stopped = false;
bool s_errataOpened = false;
FILE* s_file = nullptr;
int s_mask = kPrintMask;

// Players run two clients from one folder.  Each takes the first log number
// whose report file it can lock, so that each writes its own report and
// errata file and builds its own block cache ("cache%d.tw", CDHDCache): 0,
// then 1.  The lock is flock's, on a descriptor of its own that is never
// closed before the process ends (and is not handed to a program the client
// starts), so it lasts as long as the client however it ends, and a report
// file is emptied only once its lock is held.
//
// A file system that takes no locks (flock answering ENOLCK, EINVAL,
// ENOSYS...) cannot tell whether another client has a number: a refused
// lock is not a lock held.  There the client takes a number from 2 on
// whose report file it creates (O_EXCL: one that no process has made
// before), so that no two clients ever write one report, and the block
// cache, whose file no lock could keep either, is not made.
constexpr int kLogNumbers = 2;
constexpr int kFirstUnlockedNumber = kLogNumbers;
int s_logNumber = 0;
int s_lockFd = -1;
bool s_logNumbersInUse = false;
bool s_locksRefused = false;

// Recursive: the self-start inside an output logs lines of its own.
std::recursive_mutex& lock() {
    static std::recursive_mutex m;
    return m;
}

void fileName(char* out, size_t size, const char* pattern, int number) {
    snprintf(out, size, pattern, number);
}

// A name that exists as something else than a regular file (a FIFO, a
// device, a symbolic link): no report goes there.  A FIFO would hold the
// open until a reader came, and the quit signals could not end that wait.
bool existsAsOther(const char* name) {
    struct stat st {};
    return lstat(name, &st) == 0 && !S_ISREG(st.st_mode);
}

// Opens name for writing without blocking and without following a link,
// refusing what is not a regular file; -1 (errno EINVAL for a refused
// name) when it cannot.  Nothing is emptied here.
int openForReport(const char* name) {
    if (existsAsOther(name)) {
        errno = EINVAL;
        return -1;
    }
    const int fd =
        open(name, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A FIFO that appeared in between (ENXIO without a reader), or a link.
        if (errno == ENXIO || errno == ELOOP) errno = EINVAL;
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// An emptied stream over fd, or null (fd closed).
FILE* emptiedStream(int fd) {
    if (ftruncate(fd, 0) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, "w");
    if (!file) close(fd);
    return file;
}

// Where no lock can be had: the report file of the first number from
// kFirstUnlockedNumber on whose file this process creates; null when none
// can be created (the number is then still one no report file has).
FILE* openUnlockedReportFile(char* name, size_t size) {
    for (int n = kFirstUnlockedNumber; n < INT_MAX; ++n) {
        fileName(name, size, "TWReport%d.log", n);
        const int fd =
            open(name, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        s_logNumber = n;
        if (fd < 0) return nullptr;
        FILE* file = fdopen(fd, "w");
        if (!file) close(fd);
        return file;
    }
    return nullptr;
}

// The report file of the first log number free in this folder, locked and
// emptied; null when none could be opened.  Names refused as no regular
// file are listed in *refused, one "'name'" after another.
FILE* openReportFile(char* name, size_t size, char* refused, size_t refusedSize) {
    int firstUnusable = -1;
    int held = 0;
    refused[0] = 0;
    for (int n = 0; n < kLogNumbers; ++n) {
        fileName(name, size, "TWReport%d.log", n);
        const int fd = openForReport(name);
        if (fd < 0) {
            if (errno == EINVAL) {
                const size_t used = strlen(refused);
                snprintf(refused + used, refusedSize - used, "%s'%s'", used ? ", " : "", name);
            }
            if (firstUnusable < 0) firstUnusable = n;
            continue;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            if (error == EWOULDBLOCK) {
                // Another client of this folder writes this report.
                ++held;
                continue;
            }
            // Nothing tells whether another client writes this report.
            s_locksRefused = true;
            return openUnlockedReportFile(name, size);
        }
        s_lockFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        s_logNumber = n;
        return emptiedStream(fd);
    }
    // No report file: a number whose file is unusable still serves the rest
    // (the block cache locks its own file); only when every number is held
    // by a running client is there no room for this one.
    s_logNumber = firstUnusable >= 0 ? firstUnusable : 0;
    s_logNumbersInUse = held == kLogNumbers;
    fileName(name, size, "TWReport%d.log", s_logNumber);
    return nullptr;
}

void reportOpened(const char* name) {
    if (s_file)
        TWReport::message("TWReport: created file '%s' for writing.\n", name);
    else
        TWReport::warning("TWReport: cannot open file '%s' for writing.\n", name);
}

void writeMasked(int mask, const char* prefix, const char* text) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    s_mask = mask;
    if (!s_started || (s_stopped && !s_errataOpened)) {
        TWReport::start();
        TWReport::warning("TWReport::outputText: had to call 'start'\n");
        s_mask = mask;
    }
    if (!prefix) prefix = "";
    if (!text) text = "";
    if (mask & TWReport::kToStderr) fprintf(stderr, "%s%s", prefix, text);
    if ((mask & TWReport::kToFile) && s_file) {
        fprintf(s_file, "%s%s", prefix, text);
        fflush(s_file);
    }
}

// How often each line of a repeat scope's cause was logged (guarded by the
// lock).  Causes, details and formats are the program's own, so the counts
// stay few.  A format without words of its own ("%s") says nothing of which
// line it is: such a line is known by its text too, through a hash, so that
// two diagnoses passed through one "%s" are not taken for repeats of each
// other; past kTextKeys such texts share their format's count, which bounds
// the table whatever the texts are.
using RepeatKey = std::tuple<const void*, unsigned, const char*, size_t>;
std::map<RepeatKey, unsigned long>& repeats() {
    static std::map<RepeatKey, unsigned long> counts;
    return counts;
}
constexpr size_t kTextKeys = 4096;
size_t s_textKeys = 0;

bool powerOfTen(unsigned long n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

// How often the line was logged under the innermost scope, this time
// included.
unsigned long countRepeat(const TWReport::RepeatScope& scope, const char* format,
                          const char* text) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    size_t textKey = 0;
    if (!twreport::HasOwnWords(format)) textKey = std::hash<std::string_view>()(text) | 1;
    RepeatKey key(scope.cause, scope.detail, format, textKey);
    auto found = repeats().find(key);
    if (found == repeats().end()) {
        if (textKey && s_textKeys >= kTextKeys) {
            std::get<3>(key) = 0;
        } else if (textKey) {
            ++s_textKeys;
        }
        found = repeats().try_emplace(key, 0).first;
    }
    return ++found->second;
}

// Each call formats into its own buffer, so a self-start in the middle of an
// output cannot overwrite the caller's text.
void logv(int mask, const char* prefix, const char* format, va_list args) {
    if (!prefix && !format) return;
    char text[TWReport::kBufferSize] = {};
    if (format) twreport::FormatLine(text, TWReport::kBufferSize - 1, format, args);
    const TWReport::RepeatScope* scope = TWReport::RepeatScope::Innermost();
    if (!scope || !format || mask == kFatalMask) return writeMasked(mask, prefix, text);
    const unsigned long seen = countRepeat(*scope, format, text);
    if (seen == 1) return writeMasked(mask, prefix, text);
    if (!powerOfTen(seen)) return;
    // The count goes in front, so a line that filled the buffer loses its
    // tail here, as it would have had the count been part of its format.
    char counted[TWReport::kBufferSize] = {};
    const int lead = snprintf(counted, sizeof counted, "(%lu times) ", seen);
    const size_t used = lead > 0 ? static_cast<size_t>(lead) : 0;
    if (used < sizeof counted - 1) {
        const size_t room = sizeof counted - 1 - used;
        const size_t length = strnlen(text, room);
        memcpy(counted + used, text, length);
    }
    writeMasked(mask, prefix, counted);
}

}  // namespace

void TWReport::start() {
    std::lock_guard<std::recursive_mutex> guard(lock());
    char name[64];
    if (!s_started) {
        if (s_stopped) fatal("TWReport::start: !started && stopped => freak occurance!\n");
        s_started = true;
        char refused[160];
        s_file = openReportFile(name, sizeof name, refused, sizeof refused);
        if (s_logNumbersInUse) {
            error(
                "TWReport::start: two clients already run in this folder (they hold "
                "'TWReport0.log' and 'TWReport1.log'); a third cannot run here.\n");
            return;
        }
        reportOpened(name);
        if (s_locksRefused)
            error(
                "TWReport::start: this folder's file system takes no locks: the client cannot tell "
                "whether another one runs here, so it logs to '%s' and reads the data files "
                "without a cache.\n",
                name);
        if (refused[0]) error("TWReport::start: %s is not a regular file. refused.\n", refused);
        message("TWReport: starting up...\n");
    } else if (!s_stopped) {
        warning("TWReport::start: already started!\n");
    } else if (!s_errataOpened) {
        s_errataOpened = true;
        fileName(name, sizeof name, "TWErrata%d.log", s_logNumber);
        warning(
            "TWReport::start: already started & stopped! look in file '%s' for further "
            "information.\n",
            name);
        // The log number's lock is still held: the errata file is this
        // client's own.
        const int fd = openForReport(name);
        s_file = fd < 0 ? nullptr : emptiedStream(fd);
        reportOpened(name);
    }
    message("TWReport: started.\n");
}

bool TWReport::locksRefused() {
    std::lock_guard<std::recursive_mutex> guard(lock());
    return s_locksRefused;
}

bool TWReport::logNumbersInUse() {
    std::lock_guard<std::recursive_mutex> guard(lock());
    return s_logNumbersInUse;
}

int TWReport::getLogNumber() {
    std::lock_guard<std::recursive_mutex> guard(lock());
    return s_logNumber;
}

void TWReport::stop() {
    std::lock_guard<std::recursive_mutex> guard(lock());
    if (!s_started) {
        warning("TWReport::stop: not started!\n");
        return;
    }
    if (s_stopped) {
        warning("TWReport::stop: already stopped!\n");
        return;
    }
    message("TWReport: stopping...\n");
    if (s_file) {
        fclose(s_file);
        s_file = nullptr;
    }
    s_stopped = true;
}

#define TW_LOG_LEVEL(name, mask, prefix)           \
    void TWReport::name(const char* format, ...) { \
        va_list args;                              \
        va_start(args, format);                    \
        logv(mask, prefix, format, args);          \
        va_end(args);                              \
    }

TW_LOG_LEVEL(error, kErrorMask, "TWReport::error: ")
TW_LOG_LEVEL(warning, kWarningMask, "TWReport::warning: ")
TW_LOG_LEVEL(notice, kNoticeMask, "TWReport::notice: ")
TW_LOG_LEVEL(message, kMessageMask, "TWReport::message: ")
// print has no prefix, not even an empty one: print with a null format is
// the one call that does nothing at all, not even start the service.
TW_LOG_LEVEL(print, kPrintMask, nullptr)
#undef TW_LOG_LEVEL

void TWReport::fatal(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(kFatalMask, "TWReport::fatal: ", format, args);
    va_end(args);
    // The fatal mask always has the abort bit: end by a failed assertion, so
    // that the process never reports success after a fatal error.
    __assert_fail("0", "../../src/TWReport", 196, "static void TWReport::fatal(const char * ...)");
}

void TWReport::outputText(const char* prefix, const char* text) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    writeMasked(s_mask, prefix, text);
}

constinit thread_local TWReport::RepeatScope* TWReport::RepeatScope::innermost_ = nullptr;

void TWReport::reset() {
    std::lock_guard<std::recursive_mutex> guard(lock());
    repeats().clear();
    s_textKeys = 0;
    if (s_file) fclose(s_file);
    s_file = nullptr;
    if (s_lockFd >= 0) close(s_lockFd);
    s_lockFd = -1;
    s_logNumber = 0;
    s_logNumbersInUse = false;
    s_locksRefused = false;
    s_started = s_stopped = s_errataOpened = false;
    s_mask = kPrintMask;
}

void TWReport::forgetRepeats() {
    std::lock_guard<std::recursive_mutex> guard(lock());
    repeats().clear();
    s_textKeys = 0;
}
