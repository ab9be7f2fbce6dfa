// FileManager: every file of the client is opened, read, written and closed
// through here.
//
// A bare name is tried as given on each search path in order ("./",
// "/mnt/cdrom/Client/", "/usr/games/TW/", "/home/tw/", then the paths the
// configuration adds), and when that fails on all of them, by a case-blind
// scan of each search-path directory, so that data files installed in another
// letter case are still found.  Every opened file keeps a record in a fixed
// table; opening a known name again reuses its record (and closes the earlier
// stream), so a file is open at most once through the manager.
//
// Names, modes and composed paths are bounded by their fields: one that does
// not fit is refused with a log line, and so is a search path beyond the
// nine the table holds.  An overflow of the open-file table is fatal.
//
// Only regular files are opened or found: a directory, FIFO, device or
// socket under a file's name is refused with a log line naming it, and is
// never opened in a way that could block (a FIFO would hold start-up for
// ever, a directory reads as nonsense sizes).
#pragma once

#include <cstdio>
#include <string>

#include "TWTypes.h"

struct SearchPathInfo {
    static constexpr int MAX_PATH_LENGTH = 512;
    static constexpr int MAX_ACCESS_MODE_LENGTH = 8;

    char path[MAX_PATH_LENGTH];
    M_BYTE flagA;
    M_BYTE flagB;
};

class FileManager {
public:
    static constexpr int MAX_SEARCH_PATHS = 10;
    static constexpr int MAX_OPEN_FILES = 1000;
    static constexpr int MAX_NAME_LENGTH = 1024;  // given and actual names, with terminator
    static constexpr int MAX_FILENAME_LENGTH = 4096;

    static void startup();
    static void shutdown();

    static FILE* open(const char* name, const char* mode);
    static FILE* openAbsolute(const char* fullName, const char* mode);
    // Reads a whole file into a buffer that load allocates with new[] (one
    // byte longer than the file, holding 0); the caller deletes it with
    // delete[].  Returns the bytes read; 0 leaves *buffer null.
    static int load(const char* name, M_BYTE** buffer);
    static void close(FILE* stream);
    static size_t read(void* buf, size_t size, size_t count, FILE* stream);
    static size_t write(const void* buf, size_t size, size_t count, FILE* stream);
    static int seek(FILE* stream, long offset, int whence);

    // The composed full name (valid until the next call that composes one),
    // or null.
    static const char* exists(const char* path, const char* file);
    static const char* fuzzyFind(const char* directory, const char* name);

    // open(2) of a regular file, for the readers that need a descriptor (the
    // memory-mapped files): the open never blocks, anything but a regular
    // file is refused with an error line naming `caller` and the path, and
    // the descriptor returned is blocking.  O_CREAT makes files 0666 less
    // the umask, as fopen does.  -1 on failure, with errno set.
    static int openRegular(const char* path, int flags, const char* caller);

    // What replaceWhole tells beyond its result, for the caller's own log
    // line.
    struct Replacement {
        bool nameFits = false;  // the temporary file's name fitted
        // The file that takes the bytes was opened: the temporary file, or
        // the target itself when written in place.
        bool created = false;
        bool inPlace = false;                 // the bytes went into the target itself
        size_t written = 0;                   // bytes written into it
        char temp[MAX_FILENAME_LENGTH] = {};  // its name (cut short when it did not fit)
    };
    // Options of replaceWhole.
    static constexpr int REPLACE_OWNER_READ_WRITE = 1;  // the owner may always read and write it
    // Kept for callers that ask for it: every temporary name is unique now.
    static constexpr int REPLACE_UNIQUE_TEMP = 2;
    static constexpr int REPLACE_REMEMBER = 4;      // the bytes written are remembered
    static constexpr int REPLACE_KEEP_CHANGED = 8;  // see replaceWhole; remembers as well

    // Replaces the file `target` (a path, not searched for) with `size`
    // bytes of `data`.  A target that is a symbolic link is followed to the
    // file it names, which is written; the link stays a link.  The bytes go
    // to a temporary file beside that file, "<file>.XXXXXX", a name made
    // anew with O_EXCL on every save (never one in use, never through a
    // link, never shared with another client saving the same file), which
    // is on disk before it is renamed over the file: a crash, a full disk
    // or a file-size limit leaves the old file or the whole new one, never
    // a cut one, and a failed save leaves no temporary file.  The look at
    // the file (REPLACE_KEEP_CHANGED below) and the rename are made under
    // the folder's turn (FolderTurn): two clients saving the same file at
    // once never lose a save that reported success.  The new file takes
    // the old one's permission bits; a new file those that creating it
    // under the process's file-creation mask gives.  Where the folder takes
    // no new file (permission denied) but the file itself may be written,
    // the bytes are written into it (Replacement::inPlace); a failed write
    // there puts the old bytes back, and a file is made shorter there only
    // while no other program has it open or mapped (a write lease): a
    // program that maps it would die touching the cut pages.  Otherwise the
    // save fails with EBUSY, said in the log.  Returns 0, or the errno
    // value of the step that failed; then the temporary file is gone and
    // the target as it was.  The only other log lines are openRegular's
    // refusal and those of REPLACE_KEEP_CHANGED: the caller says what was
    // not saved.
    //
    // With REPLACE_KEEP_CHANGED a target that no longer holds the bytes
    // last remembered for it (below) was changed by someone else since the
    // program read or wrote it: before it is replaced, those bytes are kept
    // beside it as "<target>.changed" (itself replaced whole), with a
    // warning naming caller and both files.  When they cannot be kept the
    // target is not replaced either (the copy's errno value is returned).
    //
    // With copyOf, the bytes are (taken from) that file's: the new file's
    // permission bits are no wider than copyOf's, and a file written in
    // place loses the bits that copyOf lacks before it is written.
    static int replaceWhole(const char* target, const void* data, size_t size, const char* caller,
                            int options = 0, Replacement* report = nullptr,
                            const char* copyOf = nullptr);

    // What the program last read from or wrote to each file it rewrites
    // whole from memory, by the path the rewrite uses, so that the rewrite
    // can tell a file someone changed in between (a player's editor, a
    // copy) from its own.  Those files are small: their bytes are kept
    // until reset.
    static void rememberContents(const char* path, const void* data, size_t size);
    // The bytes last remembered for path; null when none were.
    static const std::string* rememberedContents(const char* path);
    // TRUE when path was remembered and now holds other bytes (a missing or
    // unreadable file holds none); *now then receives them.
    static bool changedSinceRemembered(const char* path, std::string* now);
    // Forgets every file (reset does too).
    static void forgetRememberedContents();

    static void addSearchPath(const char* path, M_BYTE flagA, M_BYTE flagB);
    static const SearchPathInfo* getSearchPath(int index);
    static int getNumSearchPaths();

    static const char* getHDPath();
    static const char* getCDPath();
    static const char* getNetworkPath();
    static void setHDPath();
    static void setCDPath();
    static void setPathSeparator();

    static M_DWORD getOpenFileSize(FILE* stream);
    // Actual name of the first record whose given name matches (case-blind).
    static const char* getActualName(const char* givenName);
    // Actual name of the first record holding this stream.
    static const char* getNameOfStream(FILE* stream);
    static void reportOpenFiles();

    // Test support: forget every record and path.
    static void reset();
};

// Two clients may share one folder: while a FolderTurn lives, this process
// has the folder that holds `path` to itself for a read-modify-write of a
// file there (reading "tw.cfg", changing one key, writing it back), and
// another client waits for its own turn.  The turn is an exclusive lock on
// the folder (the file itself is replaced by a rename, so a lock on it
// would go with it).  A turn taken while this process already has the
// folder's turn (a save inside a read-modify-write) is that same turn.
// Where none can be had (a folder that cannot be opened, a file system that
// takes no locks, or another client that keeps its turn past a few
// seconds), the work goes on without, said once in the log: held() tells.
class FolderTurn {
public:
    explicit FolderTurn(const char* path);
    ~FolderTurn();
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

    bool held() const { return held_; }

    // Test support: the next turn that cannot be had is said again.
    static void reset();

private:
    bool held_ = false;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

// The steps of a save at which another process saving in the same folder
// matters.  A test installs a watcher to hold one save at a step while
// another process runs; the program installs none.
class SaveSteps {
public:
    virtual ~SaveSteps() = default;
    // Another process has the folder's turn; this one now waits for it.
    virtual void WaitingForTurn(const char* folder) = 0;
    // A save has looked at `file` under its folder's turn and is about to
    // put its new bytes in place (rename, or write into the file).
    virtual void BeforeReplacing(const char* file) = 0;

    // Null removes the watcher.
    static void Install(SaveSteps* steps);
    static SaveSteps* Installed();
};
