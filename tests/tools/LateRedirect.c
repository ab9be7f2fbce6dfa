/* Preloaded into the bash that runs a script under test: a background
 * job's redirection comes late, as it may on a busy machine.  A bash forked
 * from the one that loaded this (a background job, a subshell) opens a
 * file whose path ends in TW_LATE_FILE only TW_LATE_MS milliseconds after
 * it asked; the bash that loaded it, and the programs the script starts,
 * are left alone. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static pid_t loadedIn;
static char late[4096];
static long lateMs;

__attribute__((constructor)) static void Load(void) {
    loadedIn = getpid();
    const char* file = getenv("TW_LATE_FILE");
    const char* ms = getenv("TW_LATE_MS");
    if (file != NULL && strlen(file) < sizeof late) strcpy(late, file);
    lateMs = ms != NULL ? atol(ms) : 0;
    /* Read before the shell copies its environment: nothing it starts
     * loads this. */
    unsetenv("LD_PRELOAD");
}

static int IsLate(const char* path) {
    const size_t length = strlen(path), tail = strlen(late);
    return tail > 0 && length >= tail && strcmp(path + length - tail, late) == 0;
}

int open(const char* path, int flags, ...) {
    static int (*real)(const char*, int, ...);
    if (real == NULL) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = (mode_t)va_arg(arguments, int);
        va_end(arguments);
    }
    if (getpid() != loadedIn && IsLate(path)) usleep((useconds_t)lateMs * 1000);
    return real(path, flags, mode);
}
