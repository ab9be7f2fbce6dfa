// The fixture of the mobile tests: the world-model fixture with a light tile
// and the default body speeds, frames 50 ms apart and the slides they give.
#pragma once

#include <array>
#include <vector>

#include "WorldTestSupport.h"
#include "resources/GraphicManager.h"

namespace tw::test {

class MobileTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GraphicManager::reset();
        tiles.items[500].flags = TILE_LIGHT;
        StartWorld();
    }

    static void SetSpeed(int body, int walk, int run) {
        GraphicManager::animInfo[body][0] = static_cast<M_BYTE>(walk);
        GraphicManager::animInfo[body][1] = static_cast<M_BYTE>(run);
    }

    // Runs frames 50 ms apart from now on and collects (frames left, slide
    // x, slide y) after each.
    std::vector<std::array<int, 3>> Slide(CMobile* m, int frames) {
        std::vector<std::array<int, 3>> out;
        for (int i = 0; i < frames; ++i) {
            Frame(now_ += 50);
            out.push_back({m->stepFramesLeft, m->slideX, m->slideY});
        }
        return out;
    }

    M_DWORD now_ = 1000;
};

}  // namespace tw::test
