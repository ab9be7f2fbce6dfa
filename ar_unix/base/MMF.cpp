#include "MMF.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "FileManager.h"
#include "InputEvents.h"
#include "TWReport.h"

namespace {

const char* const kSource = "ar_unix/base/linmmap";

char* copyText(const char* text) {
    size_t n = strlen(text);
    char* copy = new char[n + 1];
    memcpy(copy, text, n + 1);
    return copy;
}

const char* printable(const char* name) {
    return name ? name : "";
}

// Another program may cut a mapped data file short while the client runs
// (a copy over it, an update): touching a page past its new end raises
// SIGBUS, which would end the client without a word.  Each read-only
// mapping is listed here; a fault inside one puts a page of zeros where
// the missing bytes were (every reader bounds what it reads, so zeros read
// as absent items), notes the file, and the client then ends as when its
// window closes (DataFileCutShort).  The list is a fixed table of atomics:
// the handler may run on any thread and takes no lock.
struct MappedRange {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::size_t> length{0};
    std::atomic<const char*> name{nullptr};
};
constexpr int kMaxRanges = 128;
MappedRange s_ranges[kMaxRanges];
std::uintptr_t s_pageSize = 4096;
struct sigaction s_previousBusHandler;
std::atomic<bool> s_mmfCutTaken{false};
char s_mmfCutName[512];
std::atomic<bool> s_mmfCutNoted{false};

void OnBusError(int number, siginfo_t* info, void* context) {
    const int saved = errno;
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (MappedRange& range : s_ranges) {
        const std::uintptr_t start = range.start.load();
        if (start == 0 || address < start || address - start >= range.length.load()) continue;
        void* page = reinterpret_cast<void*>(address & ~(s_pageSize - 1));
        if (mmap(page, s_pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
            MAP_FAILED)
            break;
        if (!s_mmfCutTaken.exchange(true)) {
            const char* name = range.name.load();
            size_t n = 0;
            for (; name && name[n] && n + 1 < sizeof s_mmfCutName; ++n) s_mmfCutName[n] = name[n];
            s_mmfCutName[n] = 0;
            s_mmfCutNoted.store(true);
            NoteDataFileCutShort(s_mmfCutName);
        }
        errno = saved;
        return;  // the read runs again, on the zeros
    }
    // Not a mapping of ours: whatever handled the signal before does.
    if (s_previousBusHandler.sa_flags & SA_SIGINFO) {
        if (s_previousBusHandler.sa_sigaction) {
            s_previousBusHandler.sa_sigaction(number, info, context);
            return;
        }
    } else if (s_previousBusHandler.sa_handler != SIG_DFL &&
               s_previousBusHandler.sa_handler != SIG_IGN && s_previousBusHandler.sa_handler) {
        s_previousBusHandler.sa_handler(number);
        return;
    }
    signal(SIGBUS, SIG_DFL);
    errno = saved;
}

void InstallBusErrorHandler() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    const long page = sysconf(_SC_PAGESIZE);
    if (page > 0) s_pageSize = static_cast<std::uintptr_t>(page);
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(SIGBUS, &action, &s_previousBusHandler);
}

void ListMapping(const void* start, size_t length, const char* name) {
    InstallBusErrorHandler();
    for (MappedRange& range : s_ranges) {
        if (range.start.load() != 0) continue;
        range.name.store(name);
        range.length.store(length);
        range.start.store(reinterpret_cast<std::uintptr_t>(start));
        return;
    }
    TWReport::warning("CMMF: more than %d files mapped; '%s' is not watched for a cut.\n",
                      kMaxRanges, printable(name));
}

void UnlistMapping(const void* start) {
    for (MappedRange& range : s_ranges)
        if (range.start.load() == reinterpret_cast<std::uintptr_t>(start)) {
            range.start.store(0);
            range.length.store(0);
            range.name.store(nullptr);
            return;
        }
}

}  // namespace

const char* DataFileCutShort() {
    return s_mmfCutNoted.load() ? s_mmfCutName : nullptr;
}

CMMF::CMMF() {
    TWReport::print("CMMF::CMMF: begin.\n");
}

CMMF::CMMF(const char* name) {
    TWReport::print("CMMF::CMMF: begin. file '%s'\n", printable(name));
    if (name) setName(name);
}

CMMF::~CMMF() {
    if (fd_ != -1) Close();
    delete[] name_;
}

void CMMF::setName(const char* name) {
    if (!name) TWReport::fatal("CMMF::setName: new_name == NULL\n");
    size_t n = strlen(name);
    if (name_ && n <= strlen(name_)) {
        memmove(name_, name, n + 1);
        return;
    }
    delete[] name_;
    name_ = copyText(name);
}

void* CMMF::Open() {
    // Opening again must not leak the earlier descriptor and mapping.
    if (fd_ != -1) Close();
    const char* name = printable(name_);

    // A FIFO under a data file's name would block start-up here for ever.
    // The files stay open for the whole run: a program the client starts
    // (the web browser) must not inherit them.
    int fd = FileManager::openRegular(name, O_RDONLY | O_CLOEXEC, "CMMF::Open");
    if (fd == -1) {
        TWReport::error("File:%s, Function:CMMF::Open(): cannot open file '%s'.\n", kSource, name);
        perror("CMMF::Open - open");
        return nullptr;
    }
    // Every failure after the open closes the descriptor again, so that a
    // refused file leaves the object closed rather than half open.
    struct stat info;
    if (fstat(fd, &info) == -1) {
        TWReport::error("File:%s, Function:CMMF::Open(): file '%s' does not exist.\n", kSource,
                        name);
        perror("CMMF::Open - fstat");
        ::close(fd);
        return nullptr;
    }
    void* ptr = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_SHARED, fd, 0);
    if (ptr == MAP_FAILED) {
        TWReport::error("File:%s, Function:CMMF::Open(): cannot map file '%s'.\n", kSource, name);
        perror("CMMF::Open - mmap");
        ::close(fd);
        return nullptr;
    }
    fd_ = fd;
    length_ = static_cast<long>(info.st_size);
    ptr_ = ptr;
    ListMapping(ptr_, static_cast<size_t>(length_), name_);
    return ptr_;
}

BOOL CMMF::CopyOut(int offset, int length, void* dst) {
    // Offsets come from index records of data files; a range outside the
    // mapping is refused instead of read.
    if (!ptr_ || offset < 0 || length < 0 ||
        static_cast<long>(offset) + static_cast<long>(length) > length_) {
        TWReport::error(
            "File:%s, Function:CMMF::CopyOut(): %d bytes at offset %d lie outside file '%s' "
            "(%ld bytes mapped).\n",
            kSource, length, offset, printable(name_), ptr_ ? length_ : 0L);
        return FALSE;
    }
    if (length > 0) memcpy(dst, static_cast<const M_BYTE*>(ptr_) + offset, length);
    return TRUE;
}

void CMMF::Close() {
    if (ptr_) {
        UnlistMapping(ptr_);
        munmap(ptr_, static_cast<size_t>(length_));
    }
    if (fd_ != -1) ::close(fd_);
    fd_ = -1;
    length_ = -1;
    ptr_ = nullptr;
}

CMMF_Wr::CMMF_Wr(const char* theName, int theSize) : mapSize_(theSize) {
    TWReport::print("CMMF_Wr::CMMF_Wr(char *theName, int theSize): begin.\n");
    name_ = copyText(printable(theName));
}

CMMF_Wr::~CMMF_Wr() {
    if (fd_ != -1) Close();
    delete[] name_;
}

void* CMMF_Wr::Open() {
    if (fd_ != -1) Close();

    // Not through a link, and not handed to a program the client starts.
    int fd = ::open(name_, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd == -1) {
        TWReport::error("File:%s, Function:CMMF_Wr::Open(): cannot open file '%s'.\n", kSource,
                        name_);
        perror("CMMF::Open - open");
        TWReport::fatal("CMMF_Wr::Open: cannot map file '%s'. errno=%d. see also previous line.",
                        name_, errno);
    }
    struct stat info;
    if (fstat(fd, &info) == -1) {
        TWReport::error("File:%s, Function:CMMF_Wr::Open(): file '%s' does not exist.\n", kSource,
                        name_);
        perror("CMMF::Open - fstat");
        int saved = errno;
        ::close(fd);
        TWReport::fatal("CMMF_Wr::Open: cannot map file '%s'. errno=%d. see also previous line.",
                        name_, saved);
    }
    fileSize_ = static_cast<long>(info.st_size);

    TWReport::print("CMMF_Wr::Open(): mapping cache of %d bytes.\n", mapSize_);
    // Touching a mapped page that lies wholly past the end of the file kills
    // the process with SIGBUS; grow a short file to the mapped size first.
    bool ok = mapSize_ > 0;
    if (ok && info.st_size < mapSize_) ok = ftruncate(fd, mapSize_) == 0;
    void* ptr = MAP_FAILED;
    if (ok)
        ptr =
            mmap(nullptr, static_cast<size_t>(mapSize_), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (ptr == MAP_FAILED) {
        int saved = mapSize_ > 0 ? errno : EINVAL;
        perror(" ");
        ::close(fd);
        TWReport::fatal("CMMF_Wr::Open: cannot map file '%s'. errno=%d. see also previous line.",
                        name_, saved);
    }
    fd_ = fd;
    ptr_ = ptr;
    mappedBytes_ = static_cast<size_t>(mapSize_);
    TWReport::print("CMMF_Wr::Open(): map ok. ptr=%p.\n", ptr_);
    return ptr_;
}

void CMMF_Wr::Close() {
    // Unmap exactly what Open mapped; the file's size may differ from it.
    if (ptr_) munmap(ptr_, mappedBytes_);
    if (fd_ != -1) ::close(fd_);
    fd_ = -1;
    fileSize_ = -1;
    ptr_ = nullptr;
    mappedBytes_ = 0;
}
