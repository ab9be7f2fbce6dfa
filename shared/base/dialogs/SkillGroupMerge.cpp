// Two clients of one folder each change their skill groups and write
// "skillgrp.mul" after every change: a save makes this client's changes on
// the table the other client saved meanwhile (MergeSkillGroups).
//
// This client knows its own changes exactly: every group keeps its identity
// (SkillGroupTable::ids) through renames and deletions.  The other client's
// file has no identities; they are found by lining its groups up with the
// table both started from, keeping their order (a client only appends new
// groups and closes the gap of a deleted one): a group of the file stands
// for the old group whose name it has, else for the one whose skills it
// holds, else for the one in its place.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/SkillGroups.h"

namespace {

constexpr int kMax = SkillGroupTable::kMaxGroups;
constexpr int kSkills = SkillGroupTable::kSkills;

// The group number of the group with that identity in a table, -1 when it
// has none.
int NumberOf(const SkillGroupTable& table, int id) {
    for (int g = 0; g < table.count && g < kMax; ++g)
        if (table.ids[g] == id) return g;
    return -1;
}

// A skill's group as an identity (its number again when it names no group
// of the table, as kNoGroup does).
int IdOfGroup(const SkillGroupTable& table, int group) {
    return group >= 0 && group < table.count ? table.ids[group] : -1000 - group;
}

bool SameName(const char* a, const char* b) {
    return strncmp(a, b, SkillGroupTable::kNameSize) == 0;
}

// For each group of before, the group of after that stands for it (-1: it
// was deleted).  Group 0 is always group 0.
std::vector<int> LineUp(const SkillGroupTable& before, const SkillGroupTable& after) {
    const int nb = before.count, na = after.count;
    auto score = [&](int b, int a) {
        int shared = 0;
        for (int s = 0; s < kSkills; ++s)
            if (before.groupOf[s] == b && after.groupOf[s] == a) ++shared;
        return (SameName(before.names[b], after.names[a]) ? 10000 : 0) + 100 * shared + 1;
    };
    // best[i][j]: the best lining-up of groups 1..i-1 of before with
    // 1..j-1 of after.
    std::vector<std::vector<int>> best(nb + 1, std::vector<int>(na + 1, 0));
    for (int i = 2; i <= nb; ++i)
        for (int j = 2; j <= na; ++j)
            best[i][j] = std::max(
                {best[i - 1][j], best[i][j - 1], best[i - 1][j - 1] + score(i - 1, j - 1)});
    std::vector<int> map(nb, -1);
    map[0] = 0;
    for (int i = nb, j = na; i > 1 && j > 1;) {
        if (best[i][j] == best[i - 1][j - 1] + score(i - 1, j - 1)) {
            map[i - 1] = j - 1;
            --i;
            --j;
        } else if (best[i][j] == best[i - 1][j]) {
            --i;
        } else {
            --j;
        }
    }
    return map;
}

// Removes a group as a deletion does: its skills go to group 0, the later
// groups move down one place.
void Remove(SkillGroupTable& t, int group) {
    for (int& g : t.groupOf) {
        if (g == group)
            g = 0;
        else if (g > group && g < t.count)
            --g;
    }
    for (int g = group; g + 1 < t.count; ++g) {
        memcpy(t.names[g], t.names[g + 1], sizeof t.names[g]);
        t.ids[g] = t.ids[g + 1];
    }
    memset(t.names[t.count - 1], 0, sizeof t.names[0]);
    --t.count;
}

// Appends a group; FALSE when the table is full.
bool Append(SkillGroupTable& t, const char* name, int id) {
    if (t.count >= kMax) return false;
    memset(t.names[t.count], 0, sizeof t.names[0]);
    strncpy(t.names[t.count], name, SkillGroupTable::kNameSize - 1);
    t.ids[t.count++] = id;
    return true;
}

}  // namespace

SkillGroupTable IdentifySkillGroups(const SkillGroupTable& agreed, const SkillGroupTable& theirs,
                                    int* nextId) {
    const std::vector<int> map = LineUp(agreed, theirs);
    SkillGroupTable result = theirs;
    for (int g = 0; g < kMax; ++g) result.ids[g] = -1;
    for (int b = 0; b < agreed.count; ++b)
        if (map[b] >= 0) result.ids[map[b]] = agreed.ids[b];
    for (int g = 0; g < kMax; ++g)
        if (result.ids[g] < 0) result.ids[g] = (*nextId)++;
    return result;
}

SkillGroupTable MergeSkillGroups(const SkillGroupTable& agreed, const SkillGroupTable& mine,
                                 const SkillGroupTable& theirs, std::vector<std::string>* told) {
    auto tell = [told](std::string line) {
        if (told) told->push_back(std::move(line));
    };
    // For each agreed group, the group of theirs that stands for it.
    std::vector<int> map(agreed.count, -1);
    for (int b = 0; b < agreed.count; ++b) map[b] = NumberOf(theirs, agreed.ids[b]);
    SkillGroupTable result = theirs;
    // Group 0's name is this client's alone: the file never holds it.
    memcpy(result.names[0], mine.names[0], sizeof result.names[0]);

    // What this client did to each group it agreed on, by identity.
    auto movedHere = [&](int s) {
        return IdOfGroup(agreed, agreed.groupOf[s]) != IdOfGroup(mine, mine.groupOf[s]);
    };
    auto movedThere = [&](int s) {
        const int was = agreed.groupOf[s];
        const int expected = was >= 0 && was < agreed.count ? std::max(map[was], 0) : was;
        return theirs.groupOf[s] != expected;
    };
    // Groups kept or added here that find no room beside the other's.
    bool full = false;
    for (int b = 1; b < agreed.count; ++b) {
        const int id = agreed.ids[b];
        const int here = NumberOf(mine, id);
        if (here < 0 || map[b] >= 0) continue;
        // Deleted there, kept here: a group this client changed since
        // (renamed, or given skills) stays, the later change.
        bool changed = !SameName(mine.names[here], agreed.names[b]);
        for (int s = 0; s < kSkills && !changed; ++s)
            changed = mine.groupOf[s] == here && movedHere(s);
        if (!changed) continue;
        if (!Append(result, mine.names[here], id)) {
            full = true;
            continue;
        }
        tell("the group '" + std::string(mine.names[here]) +
             "', deleted by another client, is kept: this client changed it since");
        // With the skills the deletion took from it, where the other client
        // did not move them on.
        for (int s = 0; s < kSkills; ++s)
            if (mine.groupOf[s] == here && !movedThere(s)) result.groupOf[s] = result.count - 1;
    }
    for (int b = 1; b < agreed.count; ++b) {
        const int id = agreed.ids[b];
        const int here = NumberOf(mine, id), there = NumberOf(result, id);
        if (there < 0) continue;
        const bool renamedThere = !SameName(result.names[there], agreed.names[b]);
        if (here < 0) {
            if (renamedThere)
                tell("the group '" + std::string(result.names[there]) +
                     "', renamed by another client, is deleted as this client deleted it");
            Remove(result, there);
        } else if (!SameName(mine.names[here], agreed.names[b])) {
            if (renamedThere && !SameName(result.names[there], mine.names[here]))
                tell("the group '" + std::string(result.names[there]) +
                     "', so named by another client, is renamed '" + mine.names[here] +
                     "' as in this client");
            memcpy(result.names[there], mine.names[here], sizeof result.names[there]);
        }
    }
    for (int g = 1; g < mine.count; ++g) {
        if (NumberOf(agreed, mine.ids[g]) >= 0) continue;
        if (!Append(result, mine.names[g], mine.ids[g])) full = true;
    }
    if (full) tell("Too many skill groups.");
    for (int s = 0; s < kSkills; ++s) {
        if (!movedHere(s)) continue;
        const int group = mine.groupOf[s];
        int target = group;
        if (group >= 0 && group < mine.count) {
            target = NumberOf(result, mine.ids[group]);
            if (target < 0) target = 0;  // its group could not be kept
        }
        if (movedThere(s) && result.groupOf[s] != target)
            tell("skill " + std::to_string(s) + ", moved by another client, is moved as in " +
                 "this client");
        result.groupOf[s] = target;
    }
    return result;
}
