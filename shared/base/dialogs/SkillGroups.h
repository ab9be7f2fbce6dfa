// The player's skill groups: the group table, its file "skillgrp.mul", the
// group operations (new, rename, delete) and the group editor window
// (CEditGroupGump).  Group 0, "Miscellaneous", always exists and takes the
// skills of deleted groups.  The table lives for the process: loaded at
// start-up and written after every change.  Main thread only.
//
// "skillgrp.mul" (little-endian, no header):
//   offset            size            field
//   0                 4               group count N (signed, 1..12)
//   4                 17 x (N - 1)    names of groups 1..N-1, zero-terminated
//   4 + 17 x (N - 1)  4 x 50          group number of skills 0..49 (signed)
// The name of group 0 is never stored.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "TWTypes.h"
#include "gumps/Gump.h"

class CInputControlGump;

struct SkillGroupTable {
    static constexpr int kMaxGroups = 12;
    static constexpr int kNameSize = 17;  // 16 characters and the terminator
    static constexpr int kSkills = 50;
    // A skill listed above the first header, without a group.
    static constexpr int kNoGroup = -1;

    int count = 1;
    char names[kMaxGroups][kNameSize] = {"Miscellaneous"};
    int groupOf[kSkills] = {};
    // Each group's identity, which stays with the group while deletions
    // move it to another number, and which no later group takes: windows
    // that act on a group keep this, not its number.
    int ids[kMaxGroups] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

    // The group of skill (kNoGroup for a skill outside the table).
    int GroupOf(int skill) const {
        return skill >= 0 && skill < kSkills ? groupOf[skill] : kNoGroup - 1;
    }
};

extern SkillGroupTable g_skillGroups;

// The defaults (one group, every skill in it); the nine default skill
// names when the skill list is empty; then "skillgrp.mul" when it opens
// and is whole.
void LoadSkillGroups();
// Writes the table to "skillgrp.mul" through a temporary file, renamed
// over the old one only when it was written whole; a failure logs and
// keeps the old file.  Nothing is written when the table is as the file
// was last read or written.  Another client of the folder may have saved
// its groups meanwhile: this client's changes since are made on that
// table (MergeSkillGroups), which the client then takes, and the open skill
// gumps follow it.
void SaveSkillGroups();

// The table another client saved (theirs, read from the file) with the
// identities of the groups of agreed (this client's table when it last read
// or wrote the file) that its groups stand for, found by lining the two up
// in order by name, else by the skills they hold, else by place; its other
// groups get new identities from *nextId.
SkillGroupTable IdentifySkillGroups(const SkillGroupTable& agreed, const SkillGroupTable& theirs,
                                    int* nextId);
// The table after this client's changes since agreed (mine is its table
// now) are made on theirs (identified).  Where both clients changed one
// thing, this client's change is kept (the later one), and *told gets a
// line saying so; "Too many skill groups." when groups added here found no
// room.
SkillGroupTable MergeSkillGroups(const SkillGroupTable& agreed, const SkillGroupTable& mine,
                                 const SkillGroupTable& theirs, std::vector<std::string>* told);

std::vector<M_BYTE> EncodeSkillGroups(const SkillGroupTable& table);
BOOL ParseSkillGroups(const M_BYTE* bytes, size_t size, SkillGroupTable* out, const char** why);

// Test support: the table as if the file was never read or written: every
// group is the client's own.
void ForgetSkillGroupFileForTests();

// A new group "New Group" at the end: its number, or -1 with 12 groups.
int AddSkillGroup();
// Moves the group's skills to group 0 and the later groups down one place;
// the number of skills moved, or -1 for group 0 or no such group.
int RemoveSkillGroup(int group);
// A non-empty name (cut to 16 characters) for the group.
void RenameSkillGroup(int group, const char* name);
// A group's identity (-1 for no such group), and the number of the group
// with that identity now (-1 once it has been deleted).
int SkillGroupId(int group);
int SkillGroupNumber(int id);

// The window that renames or deletes one group (never group 0).
class CEditGroupGump : public CGump {
public:
    static constexpr int kWidth = 200, kHeight = 120;
    static constexpr int kMaxName = 12;

    // Centred in the play area.  Not yet linked.
    explicit CEditGroupGump(int group);

    // The number of its group now, -1 once the group has been deleted.
    int Group() const { return SkillGroupNumber(groupId_); }
    CInputControlGump* NameField() const { return nameField_; }
    void Rename();
    void Delete();

    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void OnAccept() override;
    void OnCancel() override;
    BOOL IsDisposable() override { return FALSE; }
    // The rename and delete buttons.
    void RunCallback(DialogCallback which) override;

private:
    // The group by its identity: a group deleted before it moves its number.
    int groupId_;
    CInputControlGump* nameField_ = nullptr;
    BOOL held_ = FALSE;
    int pressX_ = 0, pressY_ = 0;
};
