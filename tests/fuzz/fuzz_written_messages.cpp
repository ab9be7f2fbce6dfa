// The messages of written matter and map pins (0x93, 0x66, 0x71, 0x8B,
// 0x56), with the open-container message that opens a spellbook (0x24) and
// the deletion of objects (0x1D), dispatched through the packet table into
// a world holding a book, a spellbook with spells, a board with messages
// and a map; between them the mouse and the keys on whatever is open.
// Serials in the messages name those objects when their bytes match; the
// seeds name them.
//
// Input: a flags byte, then operations, each a choice byte and its bytes:
// a message (as MessageFuzz.h reads it), a press, a release, a move, a
// frame after some milliseconds, a key to the active gump, or a right
// click.
#include <cstdint>
#include <optional>
#include <vector>

#include "comm/BBGump.h"
#include "comm/WrittenMessages.h"
#include "config/Config.h"
#include "dialogs/SpellBook.h"
#include "fuzz/DialogFuzz.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MessageFuzz.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "resources/FontManager.h"
#include "support/datafiles/DataFiles.h"
#include "support/datafiles/WrittenArt.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace {

namespace written = tw::datafiles::written;

const M_BYTE kWrittenIds[] = {0x93, 0x66, 0x71, 0x71, 0x8B, 0x56, 0x24, 0x1D};
constexpr M_DWORD kBook = 0x40000500, kSpellbook = 0x40000600, kBoard = 0x40000700,
                  kMap = 0x40000900;

M_DWORD g_writtenNow = 1000;
M_DWORD WrittenClock() {
    return g_writtenNow;
}

// A map gump that takes the pin edits.
class MapGump : public CGump {
public:
    void RenderMap() override { ++renders; }
    void SetPinEditState(BOOL editing) override { editState = editing; }
    int renders = 0;
    BOOL editState = FALSE;
};

void InstallWritten() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    tw::fuzz::EnterScratchDir();
    using namespace tw::datafiles;
    IndexedPair gumps;
    written::AddWrittenGumpArt(gumps);
    for (const auto& [id, image] : written::ParchmentArt()) AddGumpArt(gumps, id, image);
    tw::fuzz::WritePlaceholderCacheFiles();
    gumps.write("gumpidx.mul", "gumpart.mul");
    TileData tiles;
    WriteBytes("tiledata.mul", tiles.bytes());
    std::vector<std::optional<BitmapFont>> fonts(10);
    for (int font : {1, 2, 3, 6, 7, 8, 9}) fonts[font] = TextFont(Rgb555(128, 128, 128));
    fonts[4] = written::FixedWidthFont(6, 20, Rgb555(128, 128, 128));
    WriteBytes("fonts.mul", EncodeFonts(fonts));
    tw::fuzz::StartDialogWorld(WrittenClock);
    FontManager::startup();
}

CDynamicObj* Put(CContainerObj* in, M_DWORD serial, M_WORD graphic, int amount) {
    auto* item = new CItemObj(serial, graphic, 0, TRUE);
    item->amount = static_cast<M_WORD>(amount);
    item->ToContainer(in, Coords(5, 5, 0));
    return item;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstallWritten();
    CObjectManager::startup();
    PacketManager::reset();
    RegisterWorldHandlers();
    RegisterWrittenMessageHandlers();
    worldmsg::reset();
    ResetBoardState();
    LastSpellCast = -1;
    tw::fuzz::OpStream ops(data, size);
    const unsigned flags = ops.byte();
    g_bbReadPending = (flags & 1) ? TRUE : FALSE;

    pPlayerObject = new CPlayer(1, 400, 0);
    new CItemObj(kBook, written::kBook, 0, TRUE);
    auto* spellbook = new CContainerObj(kSpellbook, written::kSpellbook, 0, TRUE);
    for (int i = 0; i < 4; ++i) Put(spellbook, kSpellbook + 1 + i, written::kSpell, 1 + i * 17);
    auto* board = new CContainerObj(kBoard, written::kBoard, 0, TRUE);
    for (int i = 0; i < 4; ++i) Put(board, kBoard + 1 + i, written::kBoardMessage, 1);
    // The map's gump goes with the map when a message deletes it.
    auto* map = new CItemObj(kMap, 5355, 0, TRUE);
    auto* mapGump = new MapGump;
    map->pinGump = mapGump;

    std::vector<M_BYTE> message;
    for (int steps = 0; ops.more() && steps < 300; ++steps) {
        const unsigned op = ops.byte() % 8;
        const short x = static_cast<short>(ops.word() % 700);
        const short y = static_cast<short>(ops.word() % 520);
        switch (op) {
            case 0:
            case 1:
                tw::fuzz::DispatchNextMessage(ops, kWrittenIds, 1400, message);
                break;
            case 2:
                MouseManager::OnLButtonDown(x, y);
                break;
            case 3:
                MouseManager::OnLButtonUp(x, y);
                break;
            case 4:
                MouseManager::SetPos(x, y);
                break;
            case 5:
                g_writtenNow += static_cast<M_DWORD>(x);
                MouseManager::Update();
                CGumpManager::Update();
                break;
            case 6:
                if (g_focusGump) g_focusGump->HandleKey(x % 3 ? 32 + y % 95 : 0xE021 + y % 14);
                break;
            case 7:
                MouseManager::OnRButtonDown(x, y);
                MouseManager::OnRButtonUp(x, y);
                break;
        }
    }
    if (CObjectManager::FindObject(kMap) == map && map->pinGump == mapGump) {
        map->pinGump = nullptr;
        delete mapGump;
    }
    tw::fuzz::CloseDialogWorld();
    PacketManager::reset();
    return 0;
}
