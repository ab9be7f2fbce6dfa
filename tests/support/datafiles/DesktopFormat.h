// "desktop.tw1" to "desktop.tw5": where a character's windows stood when it
// left the world; the client reopens them when the character enters again.
//   0  u32 the player's serial
//   4  records up to the end, each a type byte and its fields:
//        0 paperdoll, 1 status, 6 options, 7 fighting style:
//            i32 x, i32 y, u8 minimized
//        12 help chat, 13 HTML window, 14 mail window:
//            i32 x, y, width, height, minimized, open
// (the records of the other types have writers of their own when a fixture
// needs them).
#pragma once

#include <cstdint>

#include "support/datafiles/DataFile.h"

namespace tw::datafiles {

enum DesktopType : int {
    kDesktopPaperdoll = 0,
    kDesktopStatus = 1,
    kDesktopOptions = 6,
    kDesktopFighting = 7,
    kDesktopHelpChat = 12,
    kDesktopHTML = 13,
    kDesktopMail = 14,
};

class DesktopBuilder {
public:
    explicit DesktopBuilder(M_DWORD serial);
    // A record of type 0, 1, 6 or 7.
    DesktopBuilder& placed(DesktopType type, std::int32_t x, std::int32_t y, bool minimized);
    // A record of type 12, 13 or 14.
    DesktopBuilder& window(DesktopType type, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, bool minimized, bool open);
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

}  // namespace tw::datafiles
