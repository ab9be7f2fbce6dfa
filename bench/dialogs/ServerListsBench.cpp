// Messages whose work grows with what the client already holds, at a small
// and at the largest holding, the small one the baseline in the same run:
//   0x74, prices laid onto a vendor's stock of 125 or 4,096 objects (every
//   object's old price is cleared);
//   a container window of 125 or 4,096 objects repainted whole, as its
//   first frame after 0x24 opens it does;
//   0xB2, a name set in the chat window's user list of 10 or 3,000 names
//   (the list is searched for the name, and the list box redrawn).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ByteWriter.h"
#include "DialogWorld.h"
#include "comm/ChatGump.h"
#include "dialogs/ContainerGump.h"
#include "gumps/GumpManager.h"
#include "net/Packet.h"
#include "net/PacketManager.h"
#include "support/datafiles/DataFiles.h"
#include "support/datafiles/DialogArt.h"
#include "world/Obj.h"
#include "world/ObjectManager.h"

namespace {

namespace items = tw::datafiles::dialogs;
using Bytes = std::vector<M_BYTE>;

// A variable-length message with its length filled in.
Bytes Sealed(Bytes m) {
    m[1] = static_cast<M_BYTE>(m.size() >> 8);
    m[2] = static_cast<M_BYTE>(m.size());
    return m;
}

void Dispatch(const Bytes& m) {
    PacketManager::Dispatch(PacketIn(m.data(), m.size()));
}

// A container of count objects on the ground, made once per count.
CContainerObj* Stock(int count) {
    tw::bench::StartDialogWorld();
    const M_DWORD serial = 0x40500000 + static_cast<M_DWORD>(count);
    if (CDynamicObj* made = CObjectManager::FindObject(serial))
        return static_cast<CContainerObj*>(made);
    auto* container = new CContainerObj(serial, items::kBackpack, 0, TRUE);
    for (int i = 0; i < count; ++i)
        CObjectManager::HandleAddToContainer(serial + 0x10000 + static_cast<M_DWORD>(i),
                                             items::kBottle, 0, 1, 44 + i % 130, 65 + i % 80,
                                             serial, 0);
    return container;
}

void BM_ShopPricesMessage(benchmark::State& state) {
    CContainerObj* stock = Stock(static_cast<int>(state.range(0)));
    Bytes m;
    ByteWriter w(m);
    w.u8(0x74).u16be(0).u32be(stock->GetSerial()).u8(100);
    for (int i = 0; i < 100; ++i)
        w.u32be(static_cast<M_DWORD>(i)).u8(5).raw(std::string("Item", 5));
    m = Sealed(m);
    for (auto _ : state) Dispatch(m);
}
BENCHMARK(BM_ShopPricesMessage)->ArgName("objects")->Arg(125)->Arg(4096);

void BM_ContainerFirstPicture(benchmark::State& state) {
    CContainerObj* box = Stock(static_cast<int>(state.range(0)));
    // Made once: closing the window lets its contents go.
    if (!box->containerGump) CContainerGump::Create(0, 0, nullptr, box, 60);
    CGump* window = box->containerGump;
    if (!window) return state.SkipWithError("the window did not open");
    for (auto _ : state) {
        window->AddContents(RECT{0, 0, window->width, window->height});
        benchmark::DoNotOptimize(window->FramePixels(0));
    }
}
BENCHMARK(BM_ContainerFirstPicture)->ArgName("objects")->Arg(125)->Arg(4096);

// 0xB2 with a number and two texts.
Bytes ChatControl(int number, const std::string& first) {
    Bytes m;
    ByteWriter w(m);
    w.u8(0xB2).u16be(0).u16be(static_cast<M_WORD>(number)).raw(std::string("ENU", 4));
    for (char c : first) w.u16be(static_cast<M_BYTE>(c));
    w.u16be(0).u16be(0);
    return Sealed(m);
}

void BM_ChatUserMessage(benchmark::State& state) {
    tw::bench::StartDialogWorld();
    // The chat window's text is drawn in the Unicode fonts, loaded when
    // first drawn.
    static const bool fonts = [] {
        const tw::datafiles::Bytes font =
            tw::datafiles::EncodeUnicodeFont(tw::datafiles::TextUnicodeGlyphs());
        for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
            tw::datafiles::WriteBytes(name, font);
        return true;
    }();
    benchmark::DoNotOptimize(fonts);
    delete CGumpManager::pChatGump;
    Dispatch(ChatControl(1005, "Me"));
    const int names = static_cast<int>(state.range(0));
    for (int i = 0; i < names; ++i) Dispatch(ChatControl(1006, "1User" + std::to_string(i)));
    // A name the list holds, its first: the search goes through the list.
    const Bytes again = ChatControl(1006, "1User0");
    for (auto _ : state) Dispatch(again);
    delete CGumpManager::pChatGump;
}
BENCHMARK(BM_ChatUserMessage)->ArgName("names")->Arg(10)->Arg(3000);

}  // namespace
