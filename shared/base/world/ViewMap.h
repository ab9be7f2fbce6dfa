// What the world model asks of the world view's map manager: the map
// around the player, its centre and distances on it, the land's corner
// heights and tiles and the line of sight.
// The view implements it (ViewForWorld, view/ViewServices.h) and
// InstallView installs it; tests install recording doubles.  The
// operations keep the names of the view's own functions.
#pragma once

#include "Service.h"
#include "TWTypes.h"
#include "world/Coords.h"

class ViewMap {
public:
    static constexpr const char* kServiceName = "ViewMap";
    // The installed implementation.
    static ViewMap& Get() { return tw::Service<ViewMap>::Get(); }
    virtual ~ViewMap() = default;

    // The distance in cells: 9999 when one side lies at x >= 5120 and the
    // other not, else the larger of |dx| and |dy|.
    virtual int GetDistance(Coords location, int x, int y) = 0;
    // The width in cells of the current map: the column constant of screen
    // positions (x - y + width).
    virtual int GetMapWidth() = 0;
    // The land at a place the world model keeps (world/SeamPlaces.h): past
    // a seam of the surface, the cell of the other edge it stands for.
    virtual void GetLandCornerZ(int x, int y, signed char corners[4]) = 0;
    virtual int GetLandTile(int x, int y) = 0;
    // Non-zero when the line between two positions is clear within limit.
    virtual int LineOfSight(Coords from, Coords to, int limit) = 0;
    // TRUE when |z0 - z2| <= |z1 - z3|: the cell is folded along the
    // diagonal from corner 0 to corner 2.
    virtual BOOL CompareCornerDiagonals(const signed char corners[4]) = 0;

    // The map centre: with x other than -1 stores (x, y, z); a new map
    // number recomputes the visible blocks; invalidates the screen.  Shift
    // moves it by one cell and sets its z.
    virtual void SetCenter(int x, int y, int z, int mapNumber) = 0;
    virtual void ShiftCenter(int dx, int dy, int z) = 0;
    // The stored centre and map number.
    virtual int GetCenterX() = 0;
    virtual int GetCenterY() = 0;
    virtual int GetCenterZ() = 0;
    virtual int GetMapNumber() = 0;
};
