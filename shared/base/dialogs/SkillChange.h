// The notice of a changed skill: the server reports each new value of one
// of the player's skills (message 0x3A), and once the changes of a skill
// have added up to the configured step (SkillReportDiff, tenths of a
// percent) a system message tells the player.
#pragma once

// Called with the skill's index and its new value (tenths of a percent)
// before the skill table stores the value.
void ShowSkillChange(int index, int value);

// Every skill's count of changes back to 0; the counts live for the world.
void ResetSkillChanges();
