// The skill-change notice through the skills message: changes add up per
// skill until they reach the configured step, and then one system message
// says so.
#include <gtest/gtest.h>

#include <memory>

#include "StatusTestSupport.h"
#include "config/Config.h"
#include "dialogs/SkillChange.h"
#include "net/WorldMessageState.h"
#include "support/doubles/RecordingGumps.h"
#include "support/doubles/RecordingTextManager.h"

namespace {

using namespace tw::test;

// The fixture's skill names are dispatched in SetUp, so later reports of a bare index and value
// can be turned into notices that name the skill.
class SkillChangeTest : public StatusDialogTest {
protected:
    void SetUp() override {
        StatusDialogTest::SetUp();
        // The names the server sent: index 0 Alchemy, 1 Anatomy.
        Msg names(0x3A);
        names.u8(254).u16(2);
        names.u8(0).u8(8).text("Alchemy", 8);
        names.u8(0).u8(8).text("Anatomy", 8);
        // The names go in before any Report; the notices in the cases name Alchemy and Anatomy by
        // indices 0 and 1.
        Dispatch(names);
    }
    // One change of one skill, as the server reports it.
    void Report(int index, int value) { Dispatch(Msg(0x3A).u8(255).u16(index).u16(value)); }
    // Collects the pending system messages and checks that each one carries hue 88 and font 3.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const auto& m : texts->systemMessages) {
            EXPECT_EQ(m.hue, 88);
            EXPECT_EQ(m.font, 3);
            shown.push_back(m.text);
        }
        // Clearing the messages makes each call see only the notices raised since the previous
        // call, which is what a step's expectation needs.
        texts->systemMessages.clear();
        return shown;
    }
};

TEST_F(SkillChangeTest, ChangesAddUpToTheStepBeforeTheyAreShown) {
    struct Step {
        int index, value;
        const char* shown;  // null: nothing
    };
    struct Case {
        const char* name;
        int reportDiff;
        std::vector<Step> steps;
    } cases[] = {
        {"twenty gains of 0.1 show one notice, at the twentieth", 20,
         [] {
             std::vector<Step> steps;
             for (int v = 501; v <= 520; ++v) steps.push_back({0, v, nullptr});
             // The notice gives the last change, not the sum: 501 to 520 adds 20 tenths and
             // reaches the step, yet the text says 0.1%. The loss case below works the same way:
             // 510, 505, 519, 524 make 10, 5, 19, 24, and the notice says 0.5%.
             steps.back().shown = "Your skill in Alchemy has increased by 0.1%.  It is now 52.0%.";
             // The count starts again from 0.
             steps.push_back({0, 521, nullptr});
             return steps;
         }()},
        {"a single gain of 2.5 shows at once",
         20,
         {{1, 525, "Your skill in Anatomy has increased by 2.5%.  It is now 52.5%."}}},
        {"a single gain of 12.8 or more is still a gain",
         20,
         {{0, 628, "Your skill in Alchemy has increased by 12.8%.  It is now 62.8%."},
          {0, 1000, "Your skill in Alchemy has increased by 37.2%.  It is now 100.0%."}}},
        {"losses add up the same way and say so",
         20,
         {{0, 490, nullptr},
          {0, 480, "Your skill in Alchemy has decreased by 1.0%.  It is now 48.0%."}}},
        {"a loss takes back what gains had counted",
         20,
         {{0, 510, nullptr},
          {0, 505, nullptr},
          {0, 519, nullptr},
          {0, 524, "Your skill in Alchemy has increased by 0.5%.  It is now 52.4%."}}},
        {"the same value is no change", 20, {{0, 500, nullptr}}},
        {"a step of 0 shows every change",
         0,
         {{1, 501, "Your skill in Anatomy has increased by 0.1%.  It is now 50.1%."}}},
        {"skills count apart", 20, {{0, 510, nullptr}, {1, 510, nullptr}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Accumulated changes are cleared so that a count left over from one case cannot set off
        // or hold back a notice in the next.
        ResetSkillChanges();
        SkillReportDiff = c.reportDiff;
        // Values are in tenths of a percent, so 500 shows as 50.0%; both skills start there in
        // every case.
        worldmsg::skills.values[0] = worldmsg::skills.values[1] = 500;
        for (const Step& s : c.steps) {
            Report(s.index, s.value);
            EXPECT_EQ(Shown(),
                      s.shown ? std::vector<std::string>{s.shown} : std::vector<std::string>{})
                << "at " << s.value;
            // The new value is stored whether or not a notice was shown.
            EXPECT_EQ(worldmsg::skills.values[s.index], s.value) << "stored after the notice";
        }
    }
}

}  // namespace
