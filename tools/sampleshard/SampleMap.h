// SampleMap: the map the player carries in the backpack, and the shard's
// answers about it:
//   game 0x06  use       the map -> 0x90 its picture (the world picture, 1280
//                        x 1024 world cells round the sample world's corner
//                        in 240 x 192 pixels), then 0x56 command 1 for each
//                        pin of its course
//   game 0x56  map plot  commands 1-5 change the shard's pins as the client
//                        changed its own (nothing is sent back); 6 asks for
//                        or gives up editing -> 0x56 command 7 with index 1
//                        (granted) or 0 (ended)
// Pins are kept as they travel, 24 and 31 less than on the picture.  Entering
// the world starts the course over.
#pragma once

#include <mutex>
#include <vector>

#include "SampleSerials.h"
#include "support/ScriptedServer.h"

namespace sampleshard {

using tw::test::Bytes;

constexpr M_DWORD kMapSerial = kSerials.map;

class SampleMap {
public:
    void Reset();
    // The answers to using the map; empty for another serial.
    std::vector<Bytes> Use(M_DWORD serial);
    std::vector<Bytes> Plot(const Bytes& message);

private:
    struct Pin {
        int x;
        int y;
    };
    std::mutex mutex_;
    std::vector<Pin> pins_;
    bool editing_ = false;
};

}  // namespace sampleshard
