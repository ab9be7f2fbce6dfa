// The fixture of the mobile tests: the world-model fixture of the test's
// program (World: WorldTest, or one with the real services of the libraries
// above the world model) with a light tile and the default body speeds,
// frames 50 ms apart and the slides they give.
#pragma once

#include <array>
#include <vector>

#include "WorldTestSupport.h"
#include "resources/GraphicManager.h"

namespace tw::test {

template <class World>
class MobileFixture : public World {
protected:
    void SetUp() override {
        World::SetUp();
        GraphicManager::reset();
        this->tiles.items[500].flags = TILE_LIGHT;
        this->StartWorld();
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
            this->Frame(now_ += 50);
            out.push_back({m->stepFramesLeft, m->slideX, m->slideY});
        }
        return out;
    }

    M_DWORD now_ = 1000;
};

}  // namespace tw::test
