#include "dialogs/SkillChange.h"

#include <cstdio>
#include <cstdlib>

#include "Lifetime.h"
#include "config/Config.h"
#include "gumps/TextManager.h"
#include "net/WorldMessageState.h"

namespace {

constexpr int kNoticeHue = 88;
constexpr int kNoticeFont = 3;

// The changes of each skill since its last notice, in tenths.  An int: a
// single gain of 12.8 % or more must still count as a gain.
int s_counters[SKILL_COUNT] = {};

}  // namespace

void ShowSkillChange(int index, int value) {
    if (index < 0 || index >= SKILL_COUNT) return;
    const SkillTables& skills = worldmsg::skills;
    const int change = value - static_cast<int>(skills.values[index]);
    if (change == 0) return;
    int& counter = s_counters[index];
    counter += change;
    // Gains and losses each report once they reach the step; below it in
    // either direction nothing is shown.
    const int step = SkillReportDiff;
    if (counter < step && counter > -step) return;
    counter = 0;
    const SkillNames& names = worldmsg::skillNames;
    const char* name = index < names.nameCount ? names.names[index] : "";
    char text[256];
    snprintf(text, sizeof text,
             change > 0 ? "Your skill in %.*s has increased by %.1f%%.  It is now %.1f%%."
                        : "Your skill in %.*s has decreased by %.1f%%.  It is now %.1f%%.",
             SKILL_NAME_LENGTH, name, std::abs(change) / 10.0, value / 10.0);
    TextManager::AddSystemMessage(kNoticeHue, kNoticeFont, text);
}

void ResetSkillChanges() {
    for (int& c : s_counters) c = 0;
}
// The counts are one character's: the next world starts from none.
[[maybe_unused]] static const bool kForgetsSkillChanges =
    tw::OnLifetimeEnd(tw::Lifetime::World, &ResetSkillChanges);
