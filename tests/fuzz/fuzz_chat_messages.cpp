// The chat messages (0xB2 control, 0xB3 line, 0xB5 from the server),
// dispatched through the packet table into the real chat window and its
// prompts over the chat art and the "chat" language section, and between
// them the mouse, the keys and the passing of time on whatever is open.
//
// Input: a flags byte, then operations, each a choice byte and its bytes:
// a message (as MessageFuzz.h reads it), a press, a release, a move, a
// frame of the mouse manager after some milliseconds, a key, a right click,
// a resize of the chat window or of its split.
#include <cstdint>
#include <vector>

#include "Clock.h"
#include "FileManager.h"
#include "app/ClientServices.h"
#include "comm/Chat.h"
#include "comm/ChatGump.h"
#include "config/Config.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MessageFuzz.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/PacketManager.h"
#include "resources/DHDCache.h"
#include "resources/UnicodeFont.h"
#include "support/datafiles/ChatData.h"
#include "support/datafiles/DataFiles.h"
#include "support/datafiles/FontFormats.h"
#include "support/datafiles/LanguageFormats.h"

namespace {

const M_BYTE kChatIds[] = {0xB2, 0xB3, 0xB5};

M_DWORD g_chatNow = 1000;
M_DWORD ChatClock() {
    return g_chatNow;
}

// The data files the chat windows read, written once.
void InstallChat() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    tw::fuzz::EnterScratchDir();
    FileManager::startup();
    for (int i = 0; i < CDHDCache::NUM_FILES; ++i)
        tw::datafiles::WriteBytes(CDHDCache::GetFileName(i),
                                  tw::datafiles::Bytes(i == FN_MAP0 ? 196 : 12, 0xFF));
    tw::datafiles::IndexedPair gumps;
    tw::datafiles::chat::AddChatGumpArt(gumps);
    gumps.write("gumpidx.mul", "gumpart.mul");
    const tw::datafiles::Bytes font =
        tw::datafiles::EncodeUnicodeFont(tw::datafiles::TextUnicodeGlyphs());
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
        tw::datafiles::WriteBytes(name, font);
    tw::datafiles::LanguageSectionFile section;
    section.name = "chat";
    section.texts = tw::datafiles::chat::ChatTexts();
    tw::datafiles::WriteLanguageSection(section);
    InstallClientServices();
    hdConfig = MaxHD;
    CDHDCache::startup();
    CDHDCache::Init();
    SetTimeSourceForTests(ChatClock);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstallChat();
    PacketManager::reset();
    RegisterChatHandlers();
    tw::fuzz::OpStream ops(data, size);
    Display565 = (ops.byte() & 1) ? TRUE : FALSE;

    std::vector<M_BYTE> message;
    for (int steps = 0; ops.more() && steps < 300; ++steps) {
        const unsigned op = ops.byte() % 9;
        const short x = static_cast<short>(ops.word() % 700);
        const short y = static_cast<short>(ops.word() % 520);
        switch (op) {
            case 0:
            case 1:
                tw::fuzz::DispatchNextMessage(ops, kChatIds, 2400, message);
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
                g_chatNow += static_cast<M_DWORD>(x);
                MouseManager::Update();
                break;
            case 6:
                // Navigation keys, the characters below 128 (Enter, Escape and
                // backspace among them) or any other code.
                if (g_focusGump)
                    g_focusGump->HandleKey(x % 3 == 0 ? 0xE000 + y % 64 : x % 3 == 1 ? y % 128 : y);
                break;
            case 7:
                MouseManager::OnRButtonDown(x, y);
                MouseManager::OnRButtonUp(x, y);
                break;
            case 8:
                if (CGump* chat = CGumpManager::pChatGump) chat->Resize(x, y, x % 2);
                break;
        }
    }
    while (g_gumpList) delete g_gumpList;
    MouseManager::reset();
    PacketManager::reset();
    Display565 = FALSE;
    return 0;
}
