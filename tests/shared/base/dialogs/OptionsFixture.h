// The fixture of the options window's tests: the game dialogs' fixture with
// the window's art and language section, the fonts, the saved options and
// the configuration fresh, and short ways to open the window and click in
// it.
#pragma once

#include "ConfigurationManager.h"
#include "DialogTestSupport.h"
#include "config/Config.h"
#include "dialogs/OptionsGump.h"
#include "dialogs/SavedOptions.h"
#include "gumps/GumpManager.h"
#include "strings/LanguageManager.h"
#include "support/datafiles/ArtFormats.h"
#include "support/datafiles/ChatData.h"
#include "support/datafiles/LanguageFormats.h"
#include "support/datafiles/OptionsData.h"

namespace tw::test {

// The test file derives OptionsWindowTest from it, with the real services
// its program runs.
class OptionsWindowFixture : public DialogTest {
protected:
    void AddTestGumpArt(datafiles::IndexedPair& gumps) override {
        datafiles::options::AddOptionsGumpArt(gumps);
        // The scroll arrows and thumb every list of the installation draws.
        for (const auto& [id, image] : datafiles::chat::ChatGumpArt())
            if (id >= 250 && id <= 254) datafiles::AddGumpArt(gumps, id, image);
    }
    void SetUp() override {
        DialogTest::SetUp();
        LoadUnicodeFonts();
        LoadFonts();
        ResetConfigForTests();
        ResetSavedOptionsForTests();
        datafiles::LanguageSectionFile section;
        section.name = "options";
        section.texts = datafiles::options::OptionsTexts();
        ASSERT_TRUE(datafiles::WriteLanguageSection(section));
        LanguageManager::reset();
        LanguageManager::startup();
        // Apply also writes the configuration items.
        ConfigurationManager::startup();
    }
    void TearDown() override {
        DialogTest::TearDown();
        ConfigurationManager::shutdown();
        LanguageManager::reset();
        ResetSavedOptionsForTests();
        ResetConfigForTests();
    }
    OptionsGump* Open() {
        return static_cast<OptionsGump*>(CGumpManager::OpenGump(nullptr, 5000, nullptr, 0));
    }
    // A left click at a point of the window.
    void Click(CGump* gump, int gx, int gy) {
        int sx = 0, sy = 0;
        ScreenPoint(gump, gx, gy, &sx, &sy);
        MoveTo(sx, sy);
        Frame();
        Press(sx, sy);
        Frame();
        Release(sx, sy);
        Frame();
    }
};

}  // namespace tw::test
