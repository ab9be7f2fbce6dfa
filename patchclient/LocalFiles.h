// The files the patch program opens in its folder: its version-info file,
// "patchlog", and the files the server lists.  Only a regular file is
// opened: a FIFO would hold the program until someone opened its other end
// (no time-out applies to an open), a folder or a device takes no download,
// and a link the program does not mean to follow takes its bytes somewhere
// else.
#pragma once

#include <sys/types.h>

#include <string>

// The names the program keeps for itself in its working directory.
inline constexpr char VERSION_FILE[] = "verinfo";
inline constexpr char ALTERNATE_VERSION_FILE[] = "versioninfo";
inline constexpr char LOG_FILE[] = "patchlog";

enum class Links { Follow, Refuse };

struct OpenedFile {
    int fd = -1;
    // Something other than a regular file is at the name (with Links::Refuse,
    // a link): nothing was opened, and nothing at the name was changed.
    bool notRegular = false;
    off_t size = 0;  // the file's size once opened
};

// True when localName (a listed name with the path prefix before it) is a
// file the program keeps for itself: "patchlog", "verinfo" and
// "versioninfo", the files these name through links, and the temporaries
// of their rewrites.  The name is compared in its folder, whichever way the
// folder is spelt, and an existing file by what it is, so that a hard link
// to one of them is one of them too.
bool IsOwnFile(const std::string& localName);

// open(2) of path with flags (O_CLOEXEC and O_NONBLOCK added, and
// O_NOFOLLOW unless links are followed), kept only when the descriptor is a
// regular file.  A failed open leaves errno set.
OpenedFile OpenRegularFile(const char* path, int flags, Links links);
