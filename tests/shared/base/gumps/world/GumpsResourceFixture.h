// The resource tests' fixture as the programs of the gump framework and
// above run it: what the world's objects reach above the world model, the
// real gump framework's side of the world and the real client messages with
// recording doubles of the rest (support/doubles/WorldServices.h), installed
// before the fixture's own owners of patched data, which go on to them.  The
// gumps a test listed are forgotten, then the world's objects go (they tell
// the open gumps), before the data-file cache.
#pragma once

#include "gumps/WorldGumps.h"
#include "shared/base/resources/DataFileTestSupport.h"
#include "support/doubles/WorldServices.h"
#include "world/ObjectManager.h"

namespace tw::test {

// A base of its own, so that it is made before the resource fixture.
struct WorldServicesBelowResources {
    WorldServicesBelowResources() {
        static const bool registered = [] {
            AddServiceReset([] {
                ResetGumpFramework();
                CObjectManager::reset();
            });
            return true;
        }();
        (void)registered;
    }

    // What the world objects of a test reach above the world model.
    tw::doubles::WorldServices world;
};

class GumpsResourceTest : public WorldServicesBelowResources, public ResourceTest {};

}  // namespace tw::test
