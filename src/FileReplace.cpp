// FileManager::replaceWhole: every file the client rewrites whole goes
// through here.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "FileManager.h"
#include "TWReport.h"

namespace {

// As many links as the system follows in one name before it gives up.
constexpr int kMaxLinks = 40;

// Writes all of it at offset, past interrupted and short writes; 0 or an
// errno value.  *written counts the bytes that are on the file.
int writeAllAt(int fd, const M_BYTE* data, size_t size, off_t offset, size_t* written) {
    while (*written < size) {
        const ssize_t n =
            ::pwrite(fd, data + *written, size - *written, offset + static_cast<off_t>(*written));
        if (n > 0)
            *written += static_cast<size_t>(n);
        else if (n == 0)
            return EIO;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Reads the whole file from its start; 0 or an errno value.
int readAll(int fd, std::vector<M_BYTE>* out) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return errno;
    out->resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out->size()) {
        const ssize_t n =
            ::pread(fd, out->data() + got, out->size() - got, static_cast<off_t>(got));
        if (n > 0)
            got += static_cast<size_t>(n);
        else if (n == 0)
            break;  // shorter than it was a moment ago: what is there is all
        else if (errno != EINTR)
            return errno;
    }
    out->resize(got);
    return 0;
}

// The process's file-creation mask, read where reading it changes nothing
// (umask() can only be read by setting it, a race with any thread creating
// a file meanwhile); 022 where it cannot be read.
mode_t creationMask() {
    mode_t mask = 022;
    if (FILE* status = fopen("/proc/self/status", "re")) {
        char line[128];
        unsigned int value = 0;
        while (fgets(line, sizeof line, status))
            if (sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value & 0777);
                break;
            }
        fclose(status);
    }
    return mask;
}

// The file that target names once the symbolic links of its last part are
// followed (a relative link reads from the link's own folder): a save
// writes that file and leaves every link to it a link.  The folders on the
// way are not resolved; a rename within a folder works through them.  A
// link to nothing yet gives the name the file is to have.  0 or an errno
// value.
int followLinks(const char* target, char* out, size_t size) {
    if (snprintf(out, size, "%s", target) >= static_cast<int>(size)) return ENAMETOOLONG;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        // Missing, or not to be looked at: the name itself, whose open or
        // rename then says why.
        if (lstat(out, &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        if (hops == kMaxLinks) return ELOOP;
        char link[FileManager::MAX_FILENAME_LENGTH];
        const ssize_t n = readlink(out, link, sizeof link);
        if (n < 0) return errno;
        if (n == 0) return ENOENT;
        if (static_cast<size_t>(n) >= sizeof link) return ENAMETOOLONG;
        link[n] = 0;
        const char* slash = strrchr(out, '/');
        const size_t folder = link[0] == '/' || !slash ? 0 : static_cast<size_t>(slash - out) + 1;
        if (folder + static_cast<size_t>(n) >= size) return ENAMETOOLONG;
        memcpy(out + folder, link, static_cast<size_t>(n) + 1);
    }
}

// Writes the bytes into the file itself, as a plain "wb" save would, for a
// file whose folder takes no new file.  The old bytes are read first and
// put back where the new ones went when the write fails, so that a full
// disk or a file-size limit still leaves the old file (a crash in between
// cannot be helped here).
int writeInPlace(const char* path, const M_BYTE* data, size_t size, mode_t mode, const char* caller,
                 FileManager::Replacement& r) {
    const int fd = FileManager::openRegular(path, O_RDWR | O_NOFOLLOW | O_CLOEXEC, caller);
    if (fd < 0) return errno;
    r.created = true;
    r.inPlace = true;
    // A copy narrower than the file it lies in: the bits go first, so that
    // its bytes are never there for more readers than their source has.
    struct stat st {};
    if (fstat(fd, &st) != 0 || ((st.st_mode & 07777 & ~mode) && fchmod(fd, mode) != 0)) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    std::vector<M_BYTE> old;
    int error = readAll(fd, &old);
    // A program that has the file mapped dies of SIGBUS when it touches a
    // page past the new end: the file is made shorter only under a write
    // lease, which the kernel grants only while no other open file (a
    // mapping among them) holds it, and which makes a later opener wait
    // until the bytes are in.
    bool leased = false;
    if (!error && size < old.size()) {
        if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
            leased = true;
        } else {
            TWReport::warning(
                "%s: '%s' is open in another program (%s); it is not made shorter in place.\n",
                caller, path, strerror(errno));
            error = EBUSY;
        }
    }
    if (!error) {
        if (SaveSteps* steps = SaveSteps::Installed()) steps->BeforeReplacing(path);
    }
    bool truncated = false;
    if (!error) error = writeAllAt(fd, data, size, 0, &r.written);
    if (!error && size < old.size()) {
        if (ftruncate(fd, static_cast<off_t>(size)) != 0)
            error = errno;
        else
            truncated = true;
    }
    if (!error && fsync(fd) != 0) error = errno;
    if (error) {
        // Only what was overwritten goes back, and every old byte after a
        // cut; a limit on the file's size still lets those through.
        size_t restored = 0;
        const size_t touched = truncated ? old.size() : std::min(r.written, old.size());
        writeAllAt(fd, old.data(), touched, 0, &restored);
        if (ftruncate(fd, static_cast<off_t>(old.size())) == 0) fsync(fd);
    }
    if (leased) fcntl(fd, F_SETLEASE, F_UNLCK);
    if (::close(fd) != 0 && !error) error = errno;
    return error;
}

// Process state of this file is never destroyed: the services' shutdowns,
// which atexit runs, save files, and a static made after a shutdown was
// registered would be gone before that shutdown runs.

// Process: the bytes each rewritten file held when the program last read or
// wrote it, by path.
std::map<std::string, std::string>& remembered() {
    static auto* files = new std::map<std::string, std::string>;
    return *files;
}

// Process: which file each remembered path named when its bytes were
// remembered (device, inode).  Another client that saves the same bytes
// puts another file in its place: a save made since the program read the
// file, which the bytes alone would not tell.
std::map<std::string, std::pair<dev_t, ino_t>>& rememberedFiles() {
    static auto* files = new std::map<std::string, std::pair<dev_t, ino_t>>;
    return *files;
}

// One name for one file, whether the search paths composed it ("./x") or
// not ("x").
std::string rememberedKey(const char* path) {
    while (path[0] == '.' && path[1] == '/') {
        path += 2;
        while (*path == '/') ++path;
    }
    return path;
}

// What a regular file holds (nothing when it is missing): openRegular
// never blocks on a FIFO put in its place.
void readWholeFile(const char* path, std::string* out) {
    out->clear();
    struct stat st {};
    if (stat(path, &st) != 0) return;
    const int fd =
        FileManager::openRegular(path, O_RDONLY | O_CLOEXEC, "FileManager::replaceWhole");
    if (fd < 0) return;
    std::vector<M_BYTE> bytes;
    if (readAll(fd, &bytes) == 0) out->assign(bytes.begin(), bytes.end());
    ::close(fd);
}

// Keeps what someone put into target since it was remembered beside it;
// 0, or the errno value that kept the copy from being made.
int keepChangedBytes(const char* target, const char* caller) {
    std::string now;
    if (!FileManager::changedSinceRemembered(target, &now)) {
        const auto known = rememberedFiles().find(rememberedKey(target));
        struct stat st {};
        if (known == rememberedFiles().end() || stat(target, &st) != 0 ||
            known->second == std::make_pair(st.st_dev, st.st_ino))
            return 0;
        readWholeFile(target, &now);
    }
    if (now.empty()) return 0;
    std::string copy = std::string(target) + ".changed";
    FileManager::Replacement r;
    const int error =
        FileManager::replaceWhole(copy.c_str(), now.data(), now.size(), caller, 0, &r, target);
    if (error) {
        TWReport::error(
            "%s: '%s' was changed since it was read and cannot be kept as '%s' (%s); it is not "
            "replaced.\n",
            caller, target, copy.c_str(), strerror(error));
        return error;
    }
    TWReport::warning(
        "%s: '%s' was changed since it was read; what it held is kept as '%s', and the file is "
        "written anew.\n",
        caller, target, copy.c_str());
    return 0;
}

// How long a turn waits for another client's.
constexpr int kTurnWaitMs = 5000;

// The folder of path once its links are followed ("." for a bare name).
std::string folderOf(const char* path) {
    char file[FileManager::MAX_FILENAME_LENGTH];
    if (followLinks(path, file, sizeof file) != 0) snprintf(file, sizeof file, "%s", path);
    const char* slash = strrchr(file, '/');
    if (!slash) return ".";
    if (slash == file) return "/";
    return std::string(file, static_cast<size_t>(slash - file));
}

}  // namespace

namespace {

// The folders whose turn this process has, with how many FolderTurns hold
// each: a save inside a read-modify-write takes the turn it already has.
struct HeldTurn {
    unsigned long long device;
    unsigned long long inode;
    int fd;
    int depth;
};
std::mutex& turnsLock() {
    static auto* m = new std::mutex;
    return *m;
}
std::vector<HeldTurn>& heldTurns() {
    static auto* turns = new std::vector<HeldTurn>;
    return *turns;
}

SaveSteps* s_saveSteps = nullptr;

// Process: a turn that could not be had was said in the log.  Where the
// folder takes no locks every save meets that, and once tells it all.
bool s_turnRefusalSaid = false;

}  // namespace

FolderTurn::FolderTurn(const char* path) {
    const std::string folder = folderOf(path ? path : "");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = errno;
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
        {
            std::lock_guard<std::mutex> guard(turnsLock());
            for (HeldTurn& turn : heldTurns())
                if (turn.device == device_ && turn.inode == inode_) {
                    ++turn.depth;
                    held_ = true;
                    ::close(fd);
                    return;
                }
        }
        bool told = false;
        for (int waited = 0;; waited += 2) {
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
                std::lock_guard<std::mutex> guard(turnsLock());
                heldTurns().push_back(HeldTurn{device_, inode_, fd, 1});
                held_ = true;
                return;
            }
            error = errno;
            // Only another holder is worth the wait: a file system that
            // takes no locks (ENOLCK, EINVAL, ENOSYS...) never gives one.
            if ((error != EWOULDBLOCK && error != EINTR) || waited >= kTurnWaitMs) break;
            if (!told && error == EWOULDBLOCK) {
                told = true;
                if (SaveSteps* steps = SaveSteps::Installed())
                    steps->WaitingForTurn(folder.c_str());
            }
            const timespec pause{0, 2 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
    }
    if (fd >= 0) ::close(fd);
    if (!s_turnRefusalSaid) {
        s_turnRefusalSaid = true;
        TWReport::warning(
            "FolderTurn: cannot have the folder '%s' to itself (%s); another client in it may "
            "save at the same time.\n",
            folder.c_str(), strerror(error));
    }
}

FolderTurn::~FolderTurn() {
    if (!held_) return;
    std::lock_guard<std::mutex> guard(turnsLock());
    auto& turns = heldTurns();
    for (auto it = turns.begin(); it != turns.end(); ++it)
        if (it->device == device_ && it->inode == inode_) {
            if (--it->depth == 0) {
                ::close(it->fd);  // closing lets the lock go
                turns.erase(it);
            }
            return;
        }
}

void FolderTurn::reset() {
    s_turnRefusalSaid = false;
}

void SaveSteps::Install(SaveSteps* steps) {
    s_saveSteps = steps;
}

SaveSteps* SaveSteps::Installed() {
    return s_saveSteps;
}

void FileManager::rememberContents(const char* path, const void* data, size_t size) {
    if (!path) return;
    const std::string key = rememberedKey(path);
    remembered()[key].assign(static_cast<const char*>(data), size);
    struct stat st {};
    if (stat(path, &st) == 0)
        rememberedFiles()[key] = {st.st_dev, st.st_ino};
    else
        rememberedFiles().erase(key);
}

const std::string* FileManager::rememberedContents(const char* path) {
    if (!path) return nullptr;
    const auto it = remembered().find(rememberedKey(path));
    return it == remembered().end() ? nullptr : &it->second;
}

bool FileManager::changedSinceRemembered(const char* path, std::string* now) {
    const std::string* known = rememberedContents(path);
    if (!known) return false;
    std::string bytes;
    readWholeFile(path, &bytes);
    if (bytes == *known) return false;
    if (now) *now = std::move(bytes);
    return true;
}

void FileManager::forgetRememberedContents() {
    remembered().clear();
    rememberedFiles().clear();
}

int FileManager::replaceWhole(const char* target, const void* data, size_t size, const char* caller,
                              int options, Replacement* report, const char* copyOf) {
    Replacement local;
    Replacement& r = report ? *report : local;
    r = Replacement{};
    const M_BYTE* bytes = static_cast<const M_BYTE*>(data);
    char file[MAX_FILENAME_LENGTH];
    const int linkError = followLinks(target, file, sizeof file);
    if (linkError) {
        snprintf(r.temp, sizeof r.temp, "%s", target);
        r.nameFits = linkError != ENAMETOOLONG;
        return linkError;
    }
    const int length = snprintf(r.temp, sizeof r.temp, "%s.XXXXXX", file);
    if (length < 0 || length >= static_cast<int>(sizeof r.temp)) return ENAMETOOLONG;
    r.nameFits = true;

    // From the look at the file to its replacement no other client of the
    // folder saves there: a save of the same file made meanwhile would be
    // neither the file nor its ".changed".
    FolderTurn turn(file);
    if (options & REPLACE_KEEP_CHANGED) {
        const int keepError = keepChangedBytes(target, caller);
        if (keepError) return keepError;
    }

    struct stat old {};
    // A new file gets what creating it would give: the user's mask decides
    // who else may read it ("tw.cfg" holds the account's password).
    mode_t mode = stat(file, &old) == 0 ? old.st_mode & 07777 : 0666 & ~creationMask();
    // A copy of a file is no more readable than the file ("tw.cfg" holds
    // the saved password).
    struct stat source {};
    if (copyOf && stat(copyOf, &source) == 0) mode &= source.st_mode & 07777;
    if (options & REPLACE_OWNER_READ_WRITE) mode |= S_IRUSR | S_IWUSR;

    // Two clients saving one file at once each write a file of their own:
    // mkostemp opens with O_EXCL, which opens nothing that is there
    // already (a link, another save's file).  On failure the name it tried
    // is no one's; the pattern stays for the caller's line.
    const std::string pattern = r.temp;
    const int fd = mkostemp(r.temp, O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        snprintf(r.temp, sizeof r.temp, "%s", pattern.c_str());
        // A folder the user may not write into can still hold a file the
        // user may write: that file is written as it stands.
        if (error != EACCES || !S_ISREG(old.st_mode)) return error;
        Replacement inPlace = r;
        const int placeError = writeInPlace(file, bytes, size, mode, caller, inPlace);
        if (!inPlace.created) return error;
        r = inPlace;
        if (!placeError && (options & (REPLACE_REMEMBER | REPLACE_KEEP_CHANGED)))
            rememberContents(target, data, size);
        return placeError;
    }
    r.created = true;
    // mkostemp makes the file private: the bits are set on every save.
    int error = fchmod(fd, mode) != 0 ? errno : 0;
    if (!error) error = writeAllAt(fd, bytes, size, 0, &r.written);
    if (!error && fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error) {
        if (SaveSteps* steps = SaveSteps::Installed()) steps->BeforeReplacing(file);
    }
    if (!error && rename(r.temp, file) != 0) error = errno;
    if (error) unlink(r.temp);
    if (!error && (options & (REPLACE_REMEMBER | REPLACE_KEEP_CHANGED)))
        rememberContents(target, data, size);
    return error;
}
