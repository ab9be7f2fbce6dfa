// The fixture of the paperdoll's tests: the game dialogs' fixture with the
// player dressed in the sample's hair, shirt and pants, figure points on
// them, and short ways to send the paperdoll message, open the own
// paperdoll, find a figure point on the screen, read a figure pixel and
// click.
#pragma once

#include <string>

#include "DialogTestSupport.h"
#include "dialogs/PaperdollGump.h"
#include "net/PacketManager.h"
#include "support/ServerMessage.h"
#include "support/datafiles/SampleWorld.h"

namespace tw::test {

// The test file derives PaperdollGumpTest from it, with the real services its
// program runs.
class PaperdollGumpFixture : public DialogTest {
protected:
    static constexpr M_DWORD kHair = 0x40000010;
    static constexpr M_DWORD kShirt = 0x40000011;
    static constexpr M_DWORD kPants = 0x40000012;
    static constexpr M_DWORD kGuard = 0x00000050;
    // Figure points (relative to the figure's corner) on the shirt, a leg, the
    // head, the backpack alone, and where a sleeve and the backpack overlap.
    static constexpr int kOnShirt[2] = {86, 100};
    static constexpr int kOnLeg[2] = {70, 190};
    static constexpr int kOnHead[2] = {86, 30};
    static constexpr int kOnBackpack[2] = {150, 110};
    static constexpr int kOnSleeveAndBackpack[2] = {130, 80};

    void SetUp() override {
        DialogTest::SetUp();
        Wear(kHair, datafiles::sample::kHair, 11, player);
        Wear(kShirt, datafiles::sample::kShirt, 5, player, 38);
        Wear(kPants, datafiles::sample::kPants, 4, player);
        PacketManager::reset();
    }
    // The paperdoll message 0x88 for a serial.
    static void Message88(M_DWORD serial, const std::string& title = "Wanderer") {
        const Bytes m = Msg(0x88).u32(serial).text(title, 60).u8(0);
        PacketManager::Dispatch(PacketIn(m.data(), m.size()));
    }
    CPaperdollGump* OpenOwn() {
        Message88(kPlayerSerial);
        EXPECT_TRUE(g_gumpList && g_gumpList->IsPaperdollGump());
        return static_cast<CPaperdollGump*>(g_gumpList);
    }
    // The screen point of a figure point.
    static void Figure(CGump* doll, const int (&at)[2], int* sx, int* sy) {
        DialogTest::ScreenPoint(doll, CPaperdollGump::kFigureX + at[0],
                                CPaperdollGump::kFigureY + at[1], sx, sy);
    }
    static M_WORD Pixel(CPaperdollGump* doll, const int (&at)[2]) {
        if (doll->NeedsRebuild()) doll->AssembleToBuffer();
        return doll->FramePixels(
            0)[(CPaperdollGump::kFigureY + at[1]) * doll->pitch + CPaperdollGump::kFigureX + at[0]];
    }
    void Click(int sx, int sy, int presses) {
        MoveTo(sx, sy);
        for (int i = 0; i < presses; ++i) {
            Press(sx, sy);
            Release(sx, sy);
        }
        Advance(300);
        Frame();
    }
};

}  // namespace tw::test
