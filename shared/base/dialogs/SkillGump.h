// The skill gump (CSkillGump): the player's skills with their values,
// grouped under collapsible headers of the player's skill groups
// (SkillGroups.h).  Groups expand and collapse, skills are dragged between
// groups and used with their buttons, the list scrolls, resizes and
// minimizes.  The skills message (0x3A) opens it at (100, 100); the gump
// manager's skillGump names the one it opened for the full list.
//
// A line of the list is a group header or a skill; lines are 17 pixels
// apart.  From the top: the skills without a group, then every group's
// header followed, while it is expanded, by its skills in name order.
//
// Skill names and flags are the skill data files' (login/SkillList.h),
// replaced by the server's names where it sent them; values are the
// server's (net/WorldMessageState.h).
#pragma once

#include <vector>

#include "TWTypes.h"
#include "dialogs/SkillGroups.h"
#include "gumps/ClickTiming.h"
#include "gumps/DialogCallbackList.h"
#include "gumps/Gump.h"

class CButtonGump;
class CInputControlGump;
class CThumbGump;

// The skill table: its number of entries and each one's name (the
// server's where it sent one, else the data files'; null for none).
int GetSkillNameCount();
const char* GetSkillName(int index);
// Notes that the skill list was asked for, so that the skill gump opens when
// it arrives; whether it was; forgetting it (when the world ends).
void NoteSkillListRequested();
BOOL SkillListRequested();
void ForgetSkillListRequest();
// The skills message: command 0 (the full list) opens the skill gump when
// it was asked for, or raises and redraws the open one; command 1 opens a
// new one.
void SkillListArrived(int command);
// A full redraw of the skill gump of the full list, when one is open.
void RedrawOpenSkillGump();
// A group was deleted (moved skills went to group 0): the open skill gump
// adjusts its lines.
void SkillGroupRemoved(int group, int moved, BOOL byKey);
// The group table took what another client saved (it was before): the
// skill gumps follow their groups by identity.
void SkillGroupsReplaced(const SkillGroupTable& before);

class CSkillGump : public CGump {
public:
    static constexpr int kLineHeight = 17;
    static constexpr int kListLeft = 28, kListTop = 74, kListRight = 255;
    static constexpr int kDefaultHeight = 300;
    // The skills a list can name (numbers 1 to 50).
    static constexpr int kSkillSlots = 50;

    // One line: a header (index = group) or a skill (index = skill).
    struct Line {
        BOOL header;
        int index;
        bool operator==(const Line& o) const { return header == o.header && index == o.index; }
    };

    // Reloads the skill table and builds the window at (x, y); null, with a
    // log line, when its art is missing.  Not yet linked.
    static CSkillGump* Create(int x, int y);
    ~CSkillGump() override;

    // Every line of the list, top to bottom (the dragged skill in its drop
    // group).
    std::vector<Line> Lines() const;
    // The line at a point (gump coordinates), or FALSE.
    BOOL LineAt(int x, int y, Line* line);
    int TopLineNumber() const { return topNumber_; }
    Line TopLine() const { return top_; }
    BOOL Expanded(int group) const;
    void SetExpanded(int group, BOOL expanded);
    // The highlighted group's number now (-1: none, or it was deleted).
    int Highlighted() const { return SkillGroupNumber(highlightedId_); }
    BOOL Editing() const { return editor_ != nullptr; }
    CInputControlGump* Editor() const { return editor_; }
    int ListBottom() const { return listBottom_; }

    // The value a skill's line shows: the one the window's own list gave
    // (TakeListedValues), else the stored one.
    int ValueOf(int skill) const;
    // A window the skills message opened with its own list (command 1)
    // shows that list's values, the rest of its lines the stored ones.
    void TakeListedValues(int count, const M_WORD* skillNumbers, const M_WORD* values);

    // Full redraw (-1) or the line of one skill.
    void RedrawFrame(int skill);
    void RedrawFrame() override { RedrawFrame(-1); }
    void ScrollLines(int step);
    void CommitGroupName();
    void StartRename(int group, int headerY);
    void NewGroup();
    void DeleteHighlightedGroup();
    void GroupRemoved(int group, int moved, BOOL byKey);
    void GroupsReplaced(const SkillGroupTable& before);
    // Moves the dragged skill into the drop group (the drop's end).
    void DropSkill(int skill, int group);

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    void HandleScroll(int position, int range, CGump* thumb) override;
    void Resize(int newWidth, int newHeight, int flag) override;
    int HandleKey(int code) override;
    void HandleButtonPress(int id) override;
    void OnAccept() override;
    void Deactivate() override;
    // Ends an inline rename once its editor no longer has the keyboard.
    void UpdateState() override;
    BOOL IsSkillGump() override { return TRUE; }
    // A window of another list (0x3A command 1) is capped; the window of
    // the full list, the player's, is not.
    WindowKind CapKind() override;
    // The new-group button.
    void RunCallback(DialogCallback which) override;
    // Its desktop record: its place and size.
    void SaveToDesktop(DesktopWriter& writer) override;

private:
    CSkillGump(int x, int y);
    void DrawLines(M_WORD* block);
    void UpdateUseButtons();
    void SetThumb();
    int IndexOfTop(const std::vector<Line>& lines) const;
    void SetTopIndex(const std::vector<Line>& lines, int index);
    void BeginDrag();
    void SingleClick(int x);
    void DoubleClick();
    void FillHighlight(M_WORD* block, int x1, int y1, int x2);
    int DragTarget(int x, int y);

    CThumbGump* thumb_ = nullptr;
    CInputControlGump* editor_ = nullptr;
    int listBottom_ = 0;
    Line top_{TRUE, 0};
    BOOL expanded_[12] = {};
    Line pressed_{FALSE, -1};
    BOOL pressedOnLine_ = FALSE;
    int dragSkill_ = -1;
    int dropGroup_ = -2;
    int topNumber_ = 0;
    // The highlighted group (the inline editor's group) by its identity:
    // the group editor may delete a group before it.
    int highlightedId_ = -1;
    int editY_ = 0;
    ClickTiming click_;
    Line lastHeader_{FALSE, -1};
    M_DWORD lastHeaderTime_ = 0;
    BOOL startingEdit_ = FALSE;
    CButtonGump* minimize_ = nullptr;
    CButtonGump* scrollUp_ = nullptr;
    CButtonGump* scrollDown_ = nullptr;
    CButtonGump* newGroup_ = nullptr;
    CButtonGump* grip_ = nullptr;
    std::vector<CButtonGump*> useButtons_;
    // The values of this window's own list by skill index; -1 where the
    // list named none.
    int listedValues_[kSkillSlots];
};
