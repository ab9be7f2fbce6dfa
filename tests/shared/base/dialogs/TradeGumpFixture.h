// The fixture of the trade, fighting style and profile windows' tests: the
// game dialogs' fixture with the fonts, the player named, and short ways to
// open a trade with a partner, click a gump and write the trade message.
#pragma once

#include <cstdio>

#include "DialogTestSupport.h"
#include "dialogs/TradeGump.h"
#include "login/FrontEnd.h"
#include "support/datafiles/DialogArt.h"
#include "world/Mobile.h"
#include "world/Obj.h"

namespace tw::test {

// The test file derives TradeGumpTest from it, with the real services its
// program runs.
class TradeGumpFixture : public DialogTest {
protected:
    static constexpr M_DWORD kTradeGumpPartner = 0x00000060;
    static constexpr M_DWORD kTradeGumpOwnBox = 0x40000600, kTradeGumpPartnerBox = 0x40000601;

    void SetUp() override {
        DialogTest::SetUp();
        LoadFonts();
        snprintf(frontend::currentCharName, sizeof frontend::currentCharName, "Wanderer");
    }
    CTradeGump* OpenTrade() {
        partner = new CMobile(kTradeGumpPartner, 0x190, 0);
        partner->ToWorld(Coords(static_cast<short>(player->locX + 1), player->locY, 0));
        new CContainerObj(kTradeGumpOwnBox, datafiles::dialogs::kPouch, 0, TRUE);
        new CContainerObj(kTradeGumpPartnerBox, datafiles::dialogs::kPouch, 0, TRUE);
        CTradeGump* trade =
            CTradeGump::Create(partner, kTradeGumpOwnBox, kTradeGumpPartnerBox, "Tamsin");
        trade->PutInGump(nullptr);
        return trade;
    }
    static void Click(CGump* gump) {
        gump->HandleLButtonDown(1, 1);
        gump->HandleLButtonUp(1, 1);
    }
    static Bytes TradeMessage(M_BYTE action, M_DWORD a, M_DWORD b, M_DWORD c) {
        return {0x6F,
                0x00,
                0x11,
                action,
                static_cast<M_BYTE>(a >> 24),
                static_cast<M_BYTE>(a >> 16),
                static_cast<M_BYTE>(a >> 8),
                static_cast<M_BYTE>(a),
                static_cast<M_BYTE>(b >> 24),
                static_cast<M_BYTE>(b >> 16),
                static_cast<M_BYTE>(b >> 8),
                static_cast<M_BYTE>(b),
                static_cast<M_BYTE>(c >> 24),
                static_cast<M_BYTE>(c >> 16),
                static_cast<M_BYTE>(c >> 8),
                static_cast<M_BYTE>(c),
                0};
    }
    CMobile* partner = nullptr;
};

}  // namespace tw::test
