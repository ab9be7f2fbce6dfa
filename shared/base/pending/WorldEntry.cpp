// Stand-in of what entering and leaving the world asks of dialogs not built
// yet: the saved desktop.  The popup help's text window is built and made
// here.
#include "app/SmallMessages.h"
#include "comm/ScrollTextGump.h"
#include "pending/Pending.h"
#include "pending/PendingServices.h"

namespace {

class WorldEntryStandIn : public WorldEntry {
public:
    void LoadDesktop() override { TW_PENDING("CGumpManager::LoadDesktop"); }
    void SaveDesktop() override { TW_PENDING("CGumpManager::SaveDesktop"); }
    CGump* OpenScrollText(int x, int y, int width, int height, const M_WORD* text) override {
        return new CScrollTextGump(x, y, width, height, text);
    }
};

}  // namespace

void InstallPendingWorldEntry() {
    InstallStandIn<WorldEntryStandIn, WorldEntry>();
}
