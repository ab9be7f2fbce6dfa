// What the resources ask of the world view above them.
//
// The per-frame screen update (GraphicManager::UpdateScreen) paints the play
// area and draws every gump: the view's work, which the frame tick and the
// network's lost-connection loop reach through the graphic manager.  A
// data-file change touches what the view owns: a "verdata.mul" group
// replaces tile data of the world model, which the view hands on, and art
// the server replaces must be redrawn or filed again in the draw lists.  The
// view implements this interface and main installs it at start-up, before
// the version file is read.
#pragma once

#include "Service.h"
#include "TWTypes.h"

class ResourcesToView {
public:
    static constexpr const char* kServiceName = "ResourcesToView";
    // The installed implementation.
    static ResourcesToView& Get() { return tw::Service<ResourcesToView>::Get(); }
    virtual ~ResourcesToView() = default;

    // ---- The screen update --------------------------------------------------
    virtual void UpdateScreen() = 0;

    // ---- The owners of what a data-file change touches ----------------------
    // A tile-data group of "verdata.mul": its records after the group header.
    virtual void PatchTileDataGroup(int group, const M_BYTE* records, int length) = 0;
    // Land art `landId` changed: every terrain cell drawn with it is redrawn.
    virtual void InvalidateTerrainOfTile(int landId) = 0;
    // Static art `itemId` changed: its objects are filed again in the draw
    // lists.
    virtual void ResortItemsOfTile(int itemId) = 0;
};
