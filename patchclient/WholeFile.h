// Rewriting a file whole, for the version-info file.
//
// The game client has a routine of its own that does the same; the two
// programs share no code, and both keep to this contract so that a file
// behaves alike whichever program rewrites it:
// - a name that is a symbolic link is followed to the file it names (a
//   relative link read from the link's own folder, through chains, to a
//   file not there yet), and that file is written: every link stays a link;
// - the file keeps its permission bits; a new one gets 0664 less the
//   process's file-creation mask, as open(2) would give it;
// - the bytes go to a file of their own beside the file, "<file>." and six
//   letters or digits, made anew with O_EXCL on every write (never opening
//   what lies at a name already: another run's file, a link, a FIFO), which
//   is on disk before it is renamed over the file, so a crash, a full disk
//   or a file-size limit leaves the old file or the whole new one, and two
//   runs rewriting the file at once each put a whole file in its place;
// - where the folder takes no new file (permission denied) but the file may
//   be written, the bytes go into the file itself; its old bytes are read
//   first and put back when that write fails.
#pragma once

#include <cstddef>
#include <string>

// What ReplaceWholeFile tells beyond its result.
struct WholeFileReport {
    // The file that takes the bytes was opened: the temporary file, or the
    // file itself when written in place.
    bool created = false;
    bool inPlace = false;  // the bytes went into the file itself
    size_t written = 0;    // bytes written into it
};

// Replaces `target` (a path, not searched for) with `size` bytes of `data`.
// Returns 0, or the errno value of the step that failed; then no temporary
// file of ours is left and the file is as it was.  Prints nothing: the caller
// says what was not written.
int ReplaceWholeFile(const char* target, const void* data, size_t size,
                     WholeFileReport* report = nullptr);

// The file ReplaceWholeFile writes for target: target with the symbolic
// links of its last part followed (a relative link read from the link's
// own folder), or the name itself where there is no link.  0 or an errno
// value.  Its temporaries are that file's name with WHOLE_FILE_TEMP_SUFFIX,
// whose X's mkostemp replaces (IsWholeFileTemp).
int FollowLinks(const char* target, std::string& file);
inline constexpr char WHOLE_FILE_TEMP_SUFFIX[] = ".XXXXXX";

// Whether name (a last part of a path, no folder) is one of the temporaries
// ReplaceWholeFile makes for the file whose last part is fileName.
bool IsWholeFileTemp(const std::string& name, const std::string& fileName);
