// The base of a double that answers one part of what the resources ask of the
// view (resources/ResourcesToView.h): every operation it does not answer goes
// on to the implementation it is given (PassOnTo, usually what was installed
// before it; with none, nothing is done and 0, FALSE, null or an empty text
// is answered), so that a fixture may hold doubles of several parts, or one
// double over the real implementation, in either order.
#pragma once

#include "resources/ResourcesToView.h"

namespace tw::doubles {

class PassOnResourcesToView : public ResourcesToView {
public:
    void PassOnTo(ResourcesToView* next) { next_ = next; }

    void UpdateScreen() override {
        if (next_) next_->UpdateScreen();
    }
    void PatchTileDataGroup(int group, const M_BYTE* records, int length) override {
        if (next_) next_->PatchTileDataGroup(group, records, length);
    }
    void InvalidateTerrainOfTile(int landId) override {
        if (next_) next_->InvalidateTerrainOfTile(landId);
    }
    void ResortItemsOfTile(int itemId) override {
        if (next_) next_->ResortItemsOfTile(itemId);
    }

private:
    ResourcesToView* next_ = nullptr;
};

}  // namespace tw::doubles
