// The base of a double that answers one part of what the resources ask of
// the view (resources/ResourcesToView.h): every operation it does not
// answer goes on to the implementation it is given (PassOnTo, what was
// installed before it; nothing when there is none), so that a fixture may
// hold doubles of both parts, or one double over the real view, in either
// order.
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
