// The fixture of the character creation's tests: the gump fixture over the
// real login screens (LoginGumpFixture.h) with the creation gumps' art, a
// profession file, the fonts, the login library's installation, a fresh
// login road, creation record and game connection, and what the creation
// gumps ask of the application (a double that answers nothing, unless the
// test gives the application's own).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "LoginGumpFixture.h"
#include "Service.h"
#include "login/CharCreation.h"
#include "login/CreationGumps.h"
#include "login/FrontEnd.h"
#include "login/LoginRoad.h"
#include "login/LoginToApp.h"
#include "login/ProfessionGump.h"
#include "net/ClientSock.h"
#include "resources/FontManager.h"
#include "support/datafiles/FontFormats.h"
#include "support/doubles/PassOnLoginToApp.h"
#include "support/doubles/RecordingConnection.h"

namespace tw::test {

// The test file derives CharCreationTest from it, with the real services
// its program runs.
class CharCreationFixture : public LoginGumpTest {
protected:
    static constexpr const char* kProfessions =
        "Begin\nName Fighter\nDesc 1\nGump 5500\nTopLevel true\nType Category\nChildren Knight\n"
        "End\n"
        "Begin\nName Knight\nDesc 2\nGump 5502\nStat Str 35\nStat Dex 20\nStat Int 10\n"
        "Skill Swordsmanship 50\nSkill Parrying 30\nSkill Healing 20\nEnd\n"
        "Begin\nName Squire\nTopLevel true\nStat Str 40\nSkill Tactics 50\nEnd\n";

    void SetUp() override {
        LoginGumpTest::SetUp();
        // The bodies and a hair, so that the preview draws them with their
        // hues.
        InstallGumpArt({{1888, datafiles::Image(20, 40, 0x4210)},
                        {1889, datafiles::Image(20, 40, 0x4210)},
                        {1877, datafiles::Image(10, 6, 0x2108)},
                        {1841, datafiles::Image(10, 6, 0x2108)}});
        WriteFile("prof.txt", kProfessions);
        // The fonts that measure the city names and the labels.
        std::vector<std::optional<datafiles::BitmapFont>> fonts(10);
        for (int f : {1, 3, 5, 9}) fonts[f] = datafiles::TextFont(datafiles::Rgb555(200, 200, 200));
        datafiles::WriteBytes("fonts.mul", datafiles::EncodeFonts(fonts));
        FontManager::startup();
        InstallLogin();
        upper_ = std::make_unique<tw::doubles::RecordingConnection>();
        app_ = std::make_unique<tw::ScopedService<LoginToApp>>(&Application());
        login::ResetLoginRoad();
        CharCreateInfo = CharCreateRecord{};
        ReplaceGameSocket(new CClientSock);
    }
    void TearDown() override {
        while (CGump* head = g_gumpList) delete head;
        ReplaceGameSocket(nullptr);
        app_.reset();
        upper_.reset();
        LoginGumpTest::TearDown();
    }

    // What the creation gumps ask of the application: nothing here.
    virtual LoginToApp& Application() { return application_; }

    ProfessionGump* OpenProfessions() {
        OpenCharacterCreation();
        return pProfessionGump;
    }

    std::unique_ptr<tw::doubles::RecordingConnection> upper_;
    tw::doubles::PassOnLoginToApp application_;
    std::unique_ptr<tw::ScopedService<LoginToApp>> app_;
};

}  // namespace tw::test
