#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// As many links as the system follows in one name before it gives up.
constexpr int MAX_LINKS = 40;
constexpr size_t MAX_PATH = 4096;

// Writes all of it at offset, past interrupted and short writes; 0 or an
// errno value.  *written counts the bytes that are on the file.
int WriteAllAt(int fd, const char* data, size_t size, off_t offset, size_t* written) {
    while (*written < size) {
        const ssize_t n =
            pwrite(fd, data + *written, size - *written, offset + static_cast<off_t>(*written));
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
int ReadAll(int fd, std::vector<char>& out) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return errno;
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
        if (n > 0)
            got += static_cast<size_t>(n);
        else if (n == 0)
            break;  // shorter than it was a moment ago: what is there is all
        else if (errno != EINTR)
            return errno;
    }
    out.resize(got);
    return 0;
}

// The process's file-creation mask, read where reading it changes nothing
// (umask() can only be read by setting it, a race with the keep-alive
// thread's or anyone's file creation meanwhile); 022 where it cannot be read.
mode_t CreationMask() {
    mode_t mask = 022;
    if (FILE* status = fopen("/proc/self/status", "re")) {
        char line[128];
        unsigned value = 0;
        while (fgets(line, sizeof line, status))
            if (sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value & 0777);
                break;
            }
        fclose(status);
    }
    return mask;
}

// Opens a regular file only, and never through a link at its name: the
// name is looked at first, so that a FIFO's other end is never opened, and
// the descriptor again, for a name swapped in between.  -1 with errno set.
int OpenRegular(const char* path, int flags) {
    struct stat st {};
    if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int fd = open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0664);
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Writes the bytes into the file itself, for a file whose folder takes no
// new file.  The old bytes are read first and put back where the new ones
// went when the write fails, so that a full disk or a file-size limit still
// leaves the old file (a crash in between cannot be helped here).
int WriteInPlace(const char* path, const char* data, size_t size, WholeFileReport& r) {
    const int fd = OpenRegular(path, O_RDWR);
    if (fd < 0) return errno;
    r.created = true;
    r.inPlace = true;
    std::vector<char> old;
    int error = ReadAll(fd, old);
    bool truncated = false;
    if (!error) error = WriteAllAt(fd, data, size, 0, &r.written);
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
        WriteAllAt(fd, old.data(), touched, 0, &restored);
        if (ftruncate(fd, static_cast<off_t>(old.size())) == 0) fsync(fd);
    }
    if (close(fd) != 0 && !error) error = errno;
    return error;
}

}  // namespace

// The folders on the way are not resolved: a rename within a folder works
// through them.  A link to nothing yet gives the name the file is to have.
int FollowLinks(const char* target, std::string& file) {
    file = target;
    if (file.size() >= MAX_PATH) return ENAMETOOLONG;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        // Missing, or not to be looked at: the name itself, whose open or
        // rename then says why.
        if (lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        if (hops == MAX_LINKS) return ELOOP;
        char link[MAX_PATH];
        const ssize_t n = readlink(file.c_str(), link, sizeof link);
        if (n < 0) return errno;
        if (n == 0) return ENOENT;
        if (static_cast<size_t>(n) >= sizeof link) return ENAMETOOLONG;
        const size_t slash = file.rfind('/');
        const size_t folder = link[0] == '/' || slash == std::string::npos ? 0 : slash + 1;
        file.replace(folder, std::string::npos, link, static_cast<size_t>(n));
        if (file.size() >= MAX_PATH) return ENAMETOOLONG;
    }
}

bool IsWholeFileTemp(const std::string& name, const std::string& fileName) {
    const std::string pattern = fileName + WHOLE_FILE_TEMP_SUFFIX;
    if (name.size() != pattern.size() || name.compare(0, fileName.size(), fileName) != 0)
        return false;
    // mkostemp puts a letter or a digit for each X.
    for (size_t i = fileName.size(); i < name.size(); ++i) {
        const char c = name[i];
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (pattern[i] == 'X' ? !letterOrDigit : c != pattern[i]) return false;
    }
    return true;
}

int ReplaceWholeFile(const char* target, const void* data, size_t size, WholeFileReport* report) {
    WholeFileReport local;
    WholeFileReport& r = report ? *report : local;
    r = WholeFileReport{};
    const char* bytes = static_cast<const char*>(data);
    std::string file;
    if (const int error = FollowLinks(target, file)) return error;
    std::string temp = file + WHOLE_FILE_TEMP_SUFFIX;
    if (temp.size() >= MAX_PATH) return ENAMETOOLONG;

    struct stat old {};
    const mode_t mode =
        stat(file.c_str(), &old) == 0 ? old.st_mode & 07777 : 0664 & ~CreationMask();

    // Two runs rewriting one file at once each write a file of their own:
    // mkostemp opens with O_EXCL, which opens nothing that is there already
    // (another run's file, a link, a FIFO).
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A folder the user may not write into can still hold a file the
        // user may write: that file is written as it stands.
        if (error != EACCES || !S_ISREG(old.st_mode)) return error;
        WholeFileReport inPlace;
        const int placeError = WriteInPlace(file.c_str(), bytes, size, inPlace);
        if (!inPlace.created) return error;
        r = inPlace;
        return placeError;
    }
    r.created = true;
    // mkostemp makes the file private: the file's own bits are set.
    int error = fchmod(fd, mode) != 0 ? errno : 0;
    if (!error) error = WriteAllAt(fd, bytes, size, 0, &r.written);
    if (!error && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && !error) error = errno;
    if (!error && rename(temp.c_str(), file.c_str()) != 0) error = errno;
    if (error) unlink(temp.c_str());
    return error;
}
