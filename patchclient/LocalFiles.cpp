#include "LocalFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "WholeFile.h"

namespace {

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The folder part of a path ("." for none) and its last part.
void Split(const std::string& path, std::string& folder, std::string& last) {
    const size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    last = slash == std::string::npos ? path : path.substr(slash + 1);
}

// One name in one folder, the folder found by what it is: a file not there
// yet has no identity of its own.
bool SameName(const std::string& a, const std::string& b) {
    std::string folderA, lastA, folderB, lastB;
    Split(a, folderA, lastA);
    Split(b, folderB, lastB);
    return lastA == lastB && SameFile(folderA, folderB);
}

}  // namespace

bool IsOwnFile(const std::string& localName) {
    std::vector<std::string> own = {LOG_FILE};
    std::vector<std::string> rewritten;
    for (const char* name : {VERSION_FILE, ALTERNATE_VERSION_FILE}) {
        rewritten.push_back(name);
        std::string file;
        if (FollowLinks(name, file) == 0 && file != name) rewritten.push_back(file);
    }
    own.insert(own.end(), rewritten.begin(), rewritten.end());
    for (const std::string& file : own)
        if (SameName(localName, file) || SameFile(localName, file)) return true;
    // A temporary of a rewrite may be another run's, being written now.
    std::string folder, last;
    Split(localName, folder, last);
    for (const std::string& file : rewritten) {
        std::string fileFolder, fileLast;
        Split(file, fileFolder, fileLast);
        if (IsWholeFileTemp(last, fileLast) && SameFile(folder, fileFolder)) return true;
    }
    return false;
}

OpenedFile OpenRegularFile(const char* path, int flags, Links links) {
    OpenedFile opened;
    // O_NONBLOCK: a FIFO opens at once (or, for writing, fails with ENXIO)
    // instead of waiting for its other end; a regular file ignores it.
    flags |= O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = open(path, flags, 0664);
    if (fd < 0) {
        opened.notRegular = errno == ELOOP || errno == ENXIO || errno == EISDIR;
        return opened;
    }
    struct stat st {};
    const bool known = fstat(fd, &st) == 0;
    if (known && S_ISREG(st.st_mode)) {
        opened.fd = fd;
        opened.size = st.st_size;
        return opened;
    }
    const int error = known ? EINVAL : errno;
    close(fd);
    opened.notRegular = known;
    errno = error;
    return opened;
}
