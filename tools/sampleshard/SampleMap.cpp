/*
 * Keeps the pins plotted on the one map item and answers the client's map messages. Use sends the
 * map's frame followed by a message for each stored pin. Plot edits the pin list or toggles an
 * editing flag. Reset seeds four pins and clears that flag; the list and the flag are both guarded
 * by the mutex.
 */
#include "SampleMap.h"

#include "support/ServerMessage.h"

namespace sampleshard {

namespace {

using tw::test::Msg;

constexpr M_WORD kDensityArt = 5021;
constexpr M_WORD kWorldRight = 1280, kWorldBottom = 1024;
constexpr M_WORD kMapWidth = 240, kMapHeight = 192;
// Appending and inserting stop at this many pins; moving, removing and clearing still work.
constexpr size_t kPinLimit = 50;

// One shape serves both Use's pins and Plot's edit-state answer: map serial, command byte, index
// byte and a 16-bit point.
Bytes PlotMessage(int command, int index, int x, int y) {
    return Msg(0x56)
        .u32(kMapSerial)
        .u8(static_cast<unsigned>(command))
        .u8(static_cast<unsigned>(index))
        .u16(static_cast<M_WORD>(x))
        .u16(static_cast<M_WORD>(y));
}

}  // namespace

void SampleMap::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Round the continent's coast from the north-west, wire coordinates.
    pins_ = {{36, 49}, {106, 19}, {166, 69}, {176, 139}};
    editing_ = false;
}

std::vector<Bytes> SampleMap::Use(M_DWORD serial) {
    if (serial != kMapSerial) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Bytes> answer = {Msg(0x90)
                                     .u32(kMapSerial)
                                     .u16(kDensityArt)
                                     .u16(0)
                                     .u16(0)
                                     .u16(kWorldRight)
                                     .u16(kWorldBottom)
                                     .u16(kMapWidth)
                                     .u16(kMapHeight)};
    // Each pin goes out as command 1 at index 0, the same command that Plot treats as an append.
    for (const Pin& pin : pins_) answer.push_back(PlotMessage(1, 0, pin.x, pin.y));
    return answer;
}

std::vector<Bytes> SampleMap::Plot(const Bytes& message) {
    // Eleven bytes: serial at 1, command at 5, index at 6, and big-endian x and y at 7 and 9.
    if (message.size() < 11) return {};
    const M_DWORD serial = M_DWORD(message[1]) << 24 | M_DWORD(message[2]) << 16 |
                           M_DWORD(message[3]) << 8 | message[4];
    if (serial != kMapSerial) return {};
    const int command = message[5];
    const size_t index = message[6];
    const Pin at{message[7] << 8 | message[8], message[9] << 8 | message[10]};
    std::lock_guard<std::mutex> lock(mutex_);
    switch (command) {
        case 1:
            if (pins_.size() < kPinLimit) pins_.push_back(at);
            break;
        case 2:
            // An index equal to the size inserts at the end.
            if (pins_.size() < kPinLimit && index <= pins_.size())
                pins_.insert(pins_.begin() + static_cast<long>(index), at);
            break;
        case 3:
            // Moves and removals at an index past the end are ignored without an answer.
            if (index < pins_.size()) pins_[index] = at;
            break;
        case 4:
            if (index < pins_.size()) pins_.erase(pins_.begin() + static_cast<long>(index));
            break;
        case 5:
            pins_.clear();
            break;
        case 6:
            // Only this command answers. The first toggle after Reset replies with command 7 and
            // index 1, and the next with index 0.
            editing_ = !editing_;
            return {PlotMessage(7, editing_ ? 1 : 0, 0, 0)};
        default:
            break;
    }
    return {};
}

}  // namespace sampleshard
