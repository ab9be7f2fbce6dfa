// The resource tests' fixture as the world model's tests run it: what the
// world's objects reach above the world model, as recording doubles
// (support/doubles/WorldDoubles.h), installed before the fixture's own
// owners of patched data.  The world's objects go before the data-file
// cache.
#pragma once

#include "shared/base/resources/DataFileTestSupport.h"
#include "support/doubles/WorldDoubles.h"
#include "world/ObjectManager.h"

namespace tw::test {

// A base of its own, so that it is made before the resource fixture.
struct WorldDoublesBelowResources {
    WorldDoublesBelowResources() {
        static const bool registered = [] {
            AddServiceReset(CObjectManager::reset);
            return true;
        }();
        (void)registered;
    }

    // What the world objects of a test reach above the world model.
    tw::doubles::WorldDoubles world;
};

class WorldResourceTest : public WorldDoublesBelowResources, public ResourceTest {};

}  // namespace tw::test
