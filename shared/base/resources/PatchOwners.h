// What the resources ask of the owners of what a data-file change touches.
//
// A "verdata.mul" group replaces tile data of the world model, which the
// view hands on, and art the server replaces must be redrawn or filed again
// in the draw lists: both live above the resources.  The view implements
// this interface (view/ViewServices.h) and InstallView installs it before
// the version file is read; tests install recording doubles.
#pragma once

#include "Service.h"
#include "TWTypes.h"

class PatchOwners {
public:
    static constexpr const char* kServiceName = "PatchOwners";
    // The installed implementation.
    static PatchOwners& Get() { return tw::Service<PatchOwners>::Get(); }
    virtual ~PatchOwners() = default;

    // A tile-data group of "verdata.mul": its records after the group header.
    virtual void PatchTileDataGroup(int group, const M_BYTE* records, int length) = 0;
    // Land art `landId` changed: every terrain cell drawn with it is redrawn.
    virtual void InvalidateTerrainOfTile(int landId) = 0;
    // Static art `itemId` changed: its objects are filed again in the draw
    // lists.
    virtual void ResortItemsOfTile(int itemId) = 0;
};
