/* Preloaded into the client by the tests of a folder whose file system
 * takes no locks (an NFS mount whose lock service does not run): every
 * flock answers ENOLCK.  No file system that refuses locks can be mounted
 * by a test without root's tricks, and the client reads no setting that
 * would make its own calls fail. */
#define _GNU_SOURCE
#include <errno.h>
#include <sys/file.h>

int flock(int fd, int operation) {
    (void)fd;
    (void)operation;
    errno = ENOLCK;
    return -1;
}
