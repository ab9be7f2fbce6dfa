// The fixture of the tests that run the login road against the real login
// screens: the gump framework's fixture (../gumps/GumpTestSupport.h), with
// the program's services and the login library's installation, the art of
// the front end's boxes and dialogs, and the main menu with its account
// login open; and what the screens show, in words a test compares.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "LoginGumpFixture.h"
#include "gumps/ChoiceGump.h"
#include "gumps/GumpManager.h"
#include "gumps/WaitingGump.h"
#include "login/CreationFlow.h"
#include "login/CreationGumps.h"
#include "login/FrontEnd.h"
#include "login/LoginRoad.h"
#include "login/LoginScreens.h"
#include "login/ProfessionGump.h"
#include "resources/GraphicManager.h"

namespace tw::test {

class LoginScreenTest : public LoginGumpTest {
protected:
    void SetUp() override {
        LoginGumpTest::SetUp();
        std::vector<std::pair<int, datafiles::Image>> art;
        for (int id : {1140, 1141, 1150, 2070})
            art.push_back({id, datafiles::Image(40, 20, 0x1234)});
        for (int id = 2600; id <= 2608; ++id) art.push_back({id, datafiles::Image(10, 10, 0x0421)});
        InstallGumpArt(art);
        login::ResetLoginRoad();
        GraphicManager::pMainMenuGump = new CMainMenuGump();
        GraphicManager::pMainMenuGump->PutInGump(nullptr);
    }
    void TearDown() override {
        // As the road closes them: a shard list closed by itself would go
        // back to a new main menu.
        login::CloseScreens(~0u);
        CGumpManager::CloseAllGumps();
        if (GraphicManager::pMainMenuGump) delete GraphicManager::pMainMenuGump;
        while (CGump* head = g_gumpList) delete head;
        frontend::requestWait.set(nullptr);
        LoginGumpTest::TearDown();
    }

    // Which front-end gump a box stands over.
    static std::string Over(const CGump* gump) {
        if (!gump) return "none";
        if (gump == pAcctLoginGump) return "account";
        if (gump == pShardGump) return "shards";
        if (gump == pLGump) return "selection";
        if (gump == pCityGump) return "map";
        return "another";
    }
    // The open box: "box <over> <logout> <text>" for a message box with its
    // button, "wait <over> <text>" for the wait of a request, "" for none.
    static std::string Box() {
        CGump* open = CGumpManager::pWaitingGump;
        if (!open || !CGumpManager::IsGumpOpen(open) || !open->IsWaitingGump()) return "";
        auto* box = static_cast<CWaitingGump*>(open);
        const std::string text(reinterpret_cast<const char*>(box->text));
        if (box == frontend::requestWait.get())
            return "wait " + Over(box->ownerGump.get()) + " " + text;
        return "box " + Over(box->ownerGump.get()) + " " + (box->logout ? "1 " : "0 ") + text;
    }
    // The open shard list's lines (the shard choice gump's or the
    // server-mode list's), "<id> <hue> <text>" in the order shown.
    static std::vector<std::string> ShardLines() {
        std::vector<std::string> lines;
        CScrollChoiceGump* list = pShardGump ? pShardGump->GetList() : pServerListGump;
        for (int i = 0; list && i < list->count; ++i)
            lines.push_back(std::to_string(list->ids[i]) + " " + std::to_string(list->hues[i]) +
                            " " + list->texts[i]);
        return lines;
    }
    // The character selection's slots, "<slot> <name>" top down.
    static std::vector<std::string> SlotLines() {
        std::vector<std::string> lines;
        for (int i = 0; pLGump && i < pLGump->count; ++i)
            lines.push_back(std::to_string(pLGump->slotIds[i]) + " " + pLGump->slots[i]->text);
        return lines;
    }
    // A gump's state: "closed", or its visibility and input ("shown input").
    static std::string State(const CGump* gump) {
        if (!gump) return "closed";
        return std::string(gump->visible ? "shown" : "hidden") +
               (gump->inputEnabled ? " input" : " no-input");
    }
    // Everything the screens show, for a test that expects no change.
    static std::string Screens() {
        std::string s = "box[" + Box() + "] account[" + State(pAcctLoginGump) + "] shards[" +
                        State(pShardGump ? static_cast<CGump*>(pShardGump) : pServerListGump);
        for (const std::string& line : ShardLines()) s += "; " + line;
        s += "] selection[" + State(pLGump);
        for (const std::string& line : SlotLines()) s += "; " + line;
        return s + "] creation[" + State(pProfessionGump) + "]";
    }
    // A shard choice of one line and a shown character selection of the
    // given names (slots 0 up), as the road opens them.
    static void OpenShardChoice() {
        const ShardChoiceLine line{1, "Open", 0};
        login::ShowShardChoice(&line, 1);
    }
    static void OpenSelection(const std::vector<std::string>& names) {
        login::NewCharacterList();
        for (size_t k = 0; k < names.size(); ++k)
            login::AddCharacter(names[k].c_str(), "", static_cast<int>(k));
        login::ShowCharacterList();
    }
};

}  // namespace tw::test
