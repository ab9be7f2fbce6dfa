// The macro list's key names, which come from the window system.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PlatformServices.h"
#include "Service.h"
#include "app/ClientServices.h"
#include "dialogs/MacroGumps.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/ListBoxGump.h"
#include "login/SkillList.h"
#include "shared/base/dialogs/MacroGumpFixture.h"

namespace {

// Every module's services, as the program installs them, and the window
// system's key names.
class MacroGumpTest : public tw::test::MacroGumpFixture {
protected:
    void InstallServices() override { InstallClientServices(); }

private:
    tw::ScopedService<PlatformHooks> keyNames_{&X11PlatformHooks()};
};

TEST_F(MacroGumpTest, KeyNamesComeFromTheWindowSystemAndFitTheBuffer) {
    char buffer[8];
    EXPECT_EQ(KeyName(0xFFBE, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "F1");
    EXPECT_EQ(KeyName(0xFF55, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Prior");
    EXPECT_EQ(KeyName(0xFF7F, buffer, 4), 3) << "cut to the buffer";
    EXPECT_STREQ(buffer, "Num");
    EXPECT_EQ(KeyName(0x7FFFFFF0, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
