// Shared by the fuzz targets that drive the game and communication dialogs
// over a live world with the real gumps: the sample world the container
// windows show, the data-file cache's placeholder files, the services and
// managers the program starts, and the tear-down after each input.  Each
// target adds its own art, fonts and objects.
#pragma once

#include "TWTypes.h"

namespace tw::datafiles {
class IndexedPair;
}

namespace tw::fuzz {

// Writes the sample world's files with the carried items into the working
// directory, and placeholders of the sound, multi and skill files; adds the
// container windows' art and the dialogs' own to gumps, which the caller
// completes with its own art and writes.
void WriteSampleDialogWorld(tw::datafiles::IndexedPair& gumps);

// Writes placeholders of every file of the data-file cache into "cd/" and
// has the cache read them from there, one block at a time.
void WritePlaceholderCacheFiles();

// Installs the services the program installs round a live world (every
// module's, the gump framework's side of the world, the client messages,
// the application's and the view's own, a recording sound), then starts the
// data files, the graphics, the hues and the data-file cache over the files
// written, and takes its time from clock.  Called once, after the files are
// written.
void StartDialogWorld(M_DWORD (*clock)());

// Closes every gump, forgets the mouse's state and frees the objects with
// the view's lists that still name them; the object manager stops.
void CloseDialogWorld();

}  // namespace tw::fuzz
