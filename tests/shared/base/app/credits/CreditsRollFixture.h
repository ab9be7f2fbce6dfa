// The fixture of the credits roll's tests: the configuration, the
// application, the roll, the Unicode fonts and the data-file cache fresh for
// every test, the text fixture's Unicode fonts, and a way to install the
// roll's two gump-art pictures (its background and the menu's) with the
// cache over them.
#pragma once

#include "FileManager.h"
#include "app/App.h"
#include "app/CreditsRoll.h"
#include "config/Config.h"
#include "resources/DHDCache.h"
#include "resources/UnicodeFont.h"
#include "support/TwTest.h"
#include "support/datafiles/DataFiles.h"

namespace tw::test {

class CreditsRollFixture : public TwTest {
protected:
    static constexpr M_WORD kBackground = 0x0123;
    static constexpr M_WORD kMenu = 0x0456;
    static constexpr int kRollWidth = 640, kRollHeight = 480;

    void SetUp() override {
        static bool registered = false;
        if (!registered) {
            registered = true;
            AddServiceReset(ResetConfigForTests);
            AddServiceReset(CApp::reset);
            AddServiceReset(CCreditsRoll::reset);
            AddServiceReset(ResetUnicodeFontsForTests);
            AddServiceReset(CDHDCache::reset);
        }
        TwTest::SetUp();
        FileManager::startup();
        const datafiles::Bytes font = datafiles::EncodeUnicodeFont(datafiles::TextUnicodeGlyphs());
        for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
            datafiles::WriteBytes(name, font);
    }

    // The data files with the two gump-art pictures, and the cache over them.
    void InstallGumpArt() {
        for (int i = 0; i < CDHDCache::NUM_FILES; ++i)
            datafiles::WriteBytes(CDHDCache::GetFileName(i),
                                  datafiles::Bytes(i == FN_MAP0 ? 196 : 12, 0xFF));
        datafiles::IndexedPair gumps;
        datafiles::AddGumpArt(gumps, CCreditsRoll::BACKGROUND_GUMP,
                              datafiles::Image(kRollWidth, kRollHeight, kBackground));
        datafiles::AddGumpArt(gumps, CCreditsRoll::MENU_GUMP,
                              datafiles::Image(kRollWidth, kRollHeight, kMenu));
        gumps.write("gumpidx.mul", "gumpart.mul");
        hdConfig = MaxHD;
        CDHDCache::startup();
        CDHDCache::Init();
    }
};

}  // namespace tw::test
