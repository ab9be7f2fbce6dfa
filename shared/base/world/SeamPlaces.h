// Places by the world's seams.
//
// The surface of the world, x 0..5119 and y 0..4095, wraps in both
// directions; from x 5120 on lies a separate area that does not.  The
// client keeps the world round the player on the player's side of a seam:
// the land cells and statics past it stand at unwrapped places, and so do
// the objects the server places near it (x -3 for the world's x 5117 while
// the player stands at x 2; y 4098 for the world's y 2 while he stands at
// y 4093); a step across the seam carries all of it across with the view's
// centre (view/MapManager.h).  The map and the server know a place only as
// the world's.  So a place the server names is taken to the player's side
// (ViewPlaceOf) before the client keeps it, and a place the client keeps
// is taken back to the world's (WorldPlaceOf) wherever the map is read at
// it or it is sent to the server.  Main thread only.
#pragma once

struct SeamPlace {
    int x = 0;
    int y = 0;
    bool operator==(const SeamPlace&) const = default;
};

// Where the client keeps a place the server names, with the player at
// (playerX, playerY): a place within 17 cells beyond a seam of the surface
// is taken across it while the player stands within 17 cells of its west or
// north edge, or 18 of its east or south edge; other places, and every
// place while the player is in the separate area, stay as named.  Places
// the client keeps already stay as they are.
SeamPlace ViewPlaceOf(int x, int y, int playerX, int playerY);
// The same by the player in the world now; as named without one.
SeamPlace ViewPlaceOf(int x, int y);

// The world's place of a place the client keeps, with the view centred at
// x centreX: while the view is on the surface every place is one of the
// surface, wrapped into it; in the separate area each place is its own.
SeamPlace WorldPlaceOf(int x, int y, int centreX);
// The same with the view's centre (ViewMap) as it is now.
SeamPlace WorldPlaceOf(int x, int y);
