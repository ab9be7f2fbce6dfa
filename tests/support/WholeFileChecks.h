// The checks every file rewritten whole goes through, in both programs.
//
// Each program has one routine that rewrites a file whole (the client's
// FileManager::replaceWhole, tidemend's ReplaceWholeFile); both keep one
// contract, and the same tables of cases check both: links followed to
// their file, permission bits kept (a new file's from the umask), nothing
// cut or left behind on a failed write, written in place where the folder
// takes no new file.  ExpectSavedWhole checks one writer of a program's
// own files, through whichever routine it uses.
//
// Everything runs in the test's working folder.  Cases that need a
// read-only folder or a file-size limit run in a child process that, as
// root, gives up root's rights first (root writes into any folder, which a
// player does not) and ignores SIGXFSZ, as both programs do.  The tables of
// replacing whole and of writing in place hold for root and for an
// ordinary user alike: run by root, they run again as nobody in a child
// process, in a folder of its own.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>

namespace tw::test {

// What a routine did.
struct WholeFileOutcome {
    int error = 0;  // 0 or an errno value below 64
    bool created = false;
    bool inPlace = false;
};

// Writes data over target through the routine under test.
using WholeFileRoutine =
    std::function<WholeFileOutcome(const char* target, const std::string& data)>;

// Runs the routine in a child process, unprivileged when asked and under a
// file-size limit when one is given.  error -1 when the child did not end
// as planned.
WholeFileOutcome ReplaceInChild(const WholeFileRoutine& replace, const char* target,
                                const std::string& data, bool unprivileged,
                                rlim_t sizeLimit = RLIM_INFINITY);

// How a routine names its temporary file: "<file>.new", or a name made
// anew with O_EXCL on every write, which leaves whatever lies at
// "<file>.new" alone.
enum class TempName { kFixedNew, kUnique };

// The whole new file or the old one, never a cut one, and nothing left
// beside it; a new file's bits are newFileBits less the umask.
void ExpectReplacesWholeOrNotAtAll(const WholeFileRoutine& replace, mode_t newFileBits,
                                   TempName temp = TempName::kFixedNew);
// A name that is a symbolic link is written into the file the link names.
void ExpectWritesThroughLinksToTheirFile(const WholeFileRoutine& replace);
// A folder that takes no new file: the file itself is written, or kept.
void ExpectWritesInPlaceWhereTheFolderTakesNoNewFile(const WholeFileRoutine& replace);
// The new bytes reach the disk before the rename puts them in the file's
// place: the routine's system calls, traced in a child, sync the temporary
// file after its last write and before the rename.
void ExpectSyncedBeforeTheRename(const WholeFileRoutine& replace);

// One writer of a program's own file `name`: save() rewrites it, with
// bytes of its own that differ from the old ones.  Checked: a plain file
// keeps its bits; a link to a file in another folder is written through and
// stays a link, the file keeping its bits; in a read-only folder the file
// is written in place; a failed write (a file-size limit) keeps the old
// file, in the folder and in place; no temporary file stays.
void ExpectSavedWhole(const std::string& name, const std::function<void()>& save);

}  // namespace tw::test
