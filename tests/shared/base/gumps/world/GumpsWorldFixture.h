// The world-model fixture as the gump framework's programs run it: the
// network core's (NetWorldTest) with the real framework's side of the world
// over it (its gump lists, WorldGumps) with a recording weather in place of
// its particles, recording doubles of the framework's
// installed parts and the dialog gumps' log, and plain drag gumps.  The
// world's objects go before the framework forgets its gumps.
#pragma once

#include "Service.h"
#include "gumps/WorldGumps.h"
#include "shared/base/net/NetWorldFixture.h"
#include "support/doubles/RecordingGumps.h"
#include "support/doubles/RecordingWorldRequests.h"
#include "world/ObjectManager.h"

namespace tw::test {

class GumpsWorldTest : public NetWorldTest {
protected:
    GumpsWorldTest() {
        static const bool registered = [] {
            AddServiceReset([] {
                CObjectManager::reset();
                ResetGumpFramework();
            });
            return true;
        }();
        (void)registered;
        view.dragGumpMaker = tw::doubles::PlainDragGump;
    }

private:
    WorldGumps objectGumps_;
    ScopedWorldGumps installedGumps_{&objectGumps_};

protected:
    tw::doubles::RecordingWeather weather;
    tw::doubles::RecordingGumpFramework gumps;
    tw::doubles::DialogLog dialogs;
};

}  // namespace tw::test
