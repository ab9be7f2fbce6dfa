// FileManager::replaceWhole: every file the client rewrites whole goes
// through here.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "FileManager.h"

namespace {

// Writes all of it, past interrupted and short writes; 0 or an errno value.
int writeAll(int fd, const M_BYTE* data, size_t size, size_t* written) {
    while (*written < size) {
        const ssize_t n = ::write(fd, data + *written, size - *written);
        if (n > 0)
            *written += static_cast<size_t>(n);
        else if (n == 0)
            return EIO;
        else if (errno != EINTR)
            return errno;
    }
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

}  // namespace

int FileManager::replaceWhole(const char* target, const void* data, size_t size, const char* caller,
                              int options, Replacement* report) {
    Replacement local;
    Replacement& r = report ? *report : local;
    r = Replacement{};
    const bool unique = (options & REPLACE_UNIQUE_TEMP) != 0;
    const int length = snprintf(r.temp, sizeof r.temp, unique ? "%s.XXXXXX" : "%s.new", target);
    if (length < 0 || length >= static_cast<int>(sizeof r.temp)) return ENAMETOOLONG;
    r.nameFits = true;

    struct stat old {};
    // A new file gets what creating it would give: the user's mask decides
    // who else may read it ("tw.cfg" holds the account's password).
    mode_t mode = stat(target, &old) == 0 ? old.st_mode & 07777 : 0666 & ~creationMask();
    if (options & REPLACE_OWNER_READ_WRITE) mode |= S_IRUSR | S_IWUSR;

    // mkostemp opens with O_EXCL, which opens nothing that is there already.
    const int fd =
        unique ? mkostemp(r.temp, O_CLOEXEC)
               : openRegular(r.temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, caller);
    if (fd < 0) return errno;
    r.created = true;
    // Set on every save: a temporary file left by an earlier crash keeps its
    // own bits through O_CREAT, and mkostemp makes the file private.
    int error = fchmod(fd, mode) != 0 ? errno : 0;
    if (!error) error = writeAll(fd, static_cast<const M_BYTE*>(data), size, &r.written);
    if (!error && fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && rename(r.temp, target) != 0) error = errno;
    if (error) unlink(r.temp);
    return error;
}
