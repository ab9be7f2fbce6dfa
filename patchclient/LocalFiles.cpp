#include "LocalFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
