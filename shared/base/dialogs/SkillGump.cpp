// The skill gump: its lines, drawing, mouse, scrolling and resizing; the
// skill table's names for the modules above; the skills message's opening.
#include "dialogs/SkillGump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Lifetime.h"
#include "TWReport.h"
#include "dialogs/DialogLinks.h"
#include "dialogs/SkillGroups.h"
#include "gumps/ArtColumn.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpDraw.h"
#include "gumps/GumpHandle.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "gumps/TextManager.h"
#include "login/SkillList.h"
#include "net/WorldMessageState.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/ResourceSettings.h"
#include "resources/SpanHandlers.h"

namespace {

constexpr int kSkillBackgroundArt = 2080, kSkillMiddlePieces = 2;
constexpr int kSkillScrollUpArt = 2084, kSkillScrollDownArt = 2085;
constexpr int kSkillExpandedArt = 2086, kSkillCollapsedArt = 2087;
constexpr int kSkillThumbArt = 2088, kSkillRuleArt = 2091, kSkillMinimizeArt = 2093;
constexpr int kSkillGripArt = 2094, kSkillGripHoverArt = 2095;
constexpr int kSkillTitleArt = 2100, kSkillLeaderArt = 2101, kSkillFootArt = 2102;
constexpr int kSkillUseArt = 2103, kSkillIconArt = 2105, kSkillNewGroupArt = 2106;
constexpr int kSkillFont = 9, kSkillHue = 648, kSkillHeaderFont = 6, kSkillHeaderHue = 0;
constexpr int kSkillScrollUp = -1, kSkillScrollDown = 1;
// The inline name field's text inset from its top, the input field's own.
constexpr int kEditorTopMargin = 2;
constexpr int kSkillKeyDelete = 0xE02E, kSkillKeyEnd = 0xE023;
constexpr int kSkillMaxName = 16;

// World state: a list asked for in the last world must not open the skill
// window when the next one's first list arrives.
BOOL g_skillListRequested = FALSE;

int SkillTextWidth(int font, const char* text) {
    int w = 0, h = 0, b = 0;
    FontManager::GetStringSize(font, text, &w, &h, &b);
    return w;
}

// The skills the gump lists: the skill list's present entries, in name
// order.
const M_BYTE* SkillOrder(int* count) {
    *count = g_skillList.count;
    return g_skillList.order;
}

M_BYTE SkillFlags(int skill) {
    if (skill >= 0 && skill < worldmsg::skillNames.nameCount &&
        worldmsg::skillNames.names[skill][0])
        return worldmsg::skillNames.nameFlags[skill];
    return skill >= 0 && skill < SkillTextList::kMaxSkills ? g_skillList.flags[skill] : 0;
}

int SkillValue(int skill) {
    return skill >= 0 && skill < SKILL_COUNT ? worldmsg::skills.values[skill] : 0;
}

int SkillsInGroup(int group) {
    int count = 0;
    const M_BYTE* order = SkillOrder(&count);
    int n = 0;
    for (int k = 0; k < count; ++k)
        if (g_skillGroups.GroupOf(order[k]) == group) ++n;
    return n;
}

CSkillGump* OpenSkillGump() {
    return CGumpManager::skillGump && CGumpManager::skillGump->IsSkillGump()
               ? static_cast<CSkillGump*>(CGumpManager::skillGump)
               : nullptr;
}

CButtonGump* SkillButton(CGump* owner, int x, int y, int art, int pressedArt, GumpCallback callback,
                         int type = CButtonGump::PUSH) {
    auto* button =
        new CButtonGump(x, y, owner, type, CButtonGump::UP, callback, art, pressedArt, 0);
    button->PutInGump(owner);
    return button;
}

}  // namespace

// ---- The skill table ---------------------------------------------------------------

int GetSkillNameCount() {
    return std::max(worldmsg::skillNames.nameCount, static_cast<int>(SkillTextList::kMaxSkills));
}

const char* GetSkillName(int index) {
    if (index >= 0 && index < worldmsg::skillNames.nameCount &&
        worldmsg::skillNames.names[index][0])
        return worldmsg::skillNames.names[index];
    if (index >= 0 && index < SkillTextList::kMaxSkills && g_skillList.present[index])
        return g_skillList.names[index];
    return nullptr;
}

void NoteSkillListRequested() {
    g_skillListRequested = TRUE;
}

void ForgetSkillListRequest() {
    g_skillListRequested = FALSE;
}
[[maybe_unused]] static const bool kForgetsSkillListRequest =
    tw::OnLifetimeEnd(tw::Lifetime::World, &ForgetSkillListRequest);

BOOL SkillListRequested() {
    return g_skillListRequested;
}

void SkillListArrived(int command) {
    if (command == 0) {
        // Servers push full lists unasked: only the player's own request
        // raises the window; every list redraws it.
        if (CSkillGump* open = OpenSkillGump()) {
            if (g_skillListRequested) {
                CGump::BringToFront(open, 0);
                if (open->minimized) CGump::Restore(open);
                // Answered: a later unasked list leaves the window be.
                g_skillListRequested = FALSE;
            }
            open->RedrawFrame(-1);
            return;
        }
        if (!g_skillListRequested) return;
        g_skillListRequested = FALSE;
    }
    // A list for a new window answers no request of the player's: the
    // full list asked for may still come after it.
    CSkillGump* gump = CSkillGump::Create(100, 100);
    if (!gump) return;
    // The window of the full list is the player's and is not counted; it
    // is named so before it is linked, where the count is taken.
    if (command == 0) {
        CGumpManager::skillGump = gump;
        gump->PutInGump(nullptr);
        return;
    }
    gump->PutInGump(nullptr);
    // The list was for this window alone: the stored values stay as the
    // full list left them.
    const SkillTables& skills = worldmsg::skills;
    gump->TakeListedValues(skills.listCount, skills.listSkills, skills.listValues);
}

static_assert(CSkillGump::kSkillSlots == SKILL_COUNT, "a list names the skills of the table");

int CSkillGump::ValueOf(int skill) const {
    if (skill >= 0 && skill < kSkillSlots && listedValues_[skill] >= 0) return listedValues_[skill];
    return SkillValue(skill);
}

void CSkillGump::TakeListedValues(int count, const M_WORD* skillNumbers, const M_WORD* values) {
    for (int i = 0; i < count && i < kSkillSlots; ++i) {
        const int skill = skillNumbers[i] - 1;
        if (skill >= 0 && skill < kSkillSlots) listedValues_[skill] = values[i];
    }
    RedrawFrame(-1);
}

void RedrawOpenSkillGump() {
    if (CSkillGump* open = OpenSkillGump()) open->RedrawFrame(-1);
}

void SkillGroupRemoved(int group, int moved, BOOL byKey) {
    // Every skill gump keeps its expanded groups by number, also one the
    // skills message opened beside the registered one.
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* g = walk.get()) {
        walk.set(g->next);
        if (g->IsSkillGump()) static_cast<CSkillGump*>(g)->GroupRemoved(group, moved, byKey);
    }
}

void SkillGroupsReplaced(const SkillGroupTable& before) {
    GumpHandle walk(g_gumpList, GumpHandle::OnClose::StepNext);
    while (CGump* g = walk.get()) {
        walk.set(g->next);
        if (g->IsSkillGump()) static_cast<CSkillGump*>(g)->GroupsReplaced(before);
    }
}

// ---- Construction ------------------------------------------------------------------

CSkillGump* CSkillGump::Create(int x, int y) {
    if (GumpArtWidth(kSkillIconArt) <= 0 || GumpArtWidth(kSkillBackgroundArt) <= 0) {
        TWReport::warning("CSkillGump::CSkillGump: its gump art is missing; not opened.\n");
        return nullptr;
    }
    return new CSkillGump(x, y);
}

CSkillGump::CSkillGump(int xIn, int yIn)
    : CGump(xIn, yIn, nullptr, nullptr, 2, GumpArtWidth(kSkillBackgroundArt), kDefaultHeight) {
    name = "skill gump";
    std::fill(std::begin(listedValues_), std::end(listedValues_), -1);
    LoadTextList();
    // A window the restored desktop waits for goes where it stood.
    PendingPlacement placement;
    const BOOL restored = PendingPlacements::Take(DSK_SKILLS, &placement);
    if (restored) {
        x = placement.x;
        y = placement.y;
        CGumpManager::skillGump = this;
    }
    pitch = FramePitch(width);
    const int gripHeight = GumpArtHeight(kSkillGripArt);
    listBottom_ = height - gripHeight - 70;
    minimizedWidth = GumpArtWidth(kSkillIconArt);
    minimizedHeight = GumpArtHeight(kSkillIconArt);
    if (M_WORD* icon = NewFrameBlock(1, minimizedWidth, minimizedHeight))
        DrawGumpArt(CopySpanTransparent, kSkillIconArt, 0, 0,
                    BlitTarget(icon, FramePitch(minimizedWidth), minimizedWidth, minimizedHeight));
    NewFrameBlock(0, width, height);

    minimize_ = SkillButton(this, 137, 0, kSkillMinimizeArt, kSkillMinimizeArt, &CGump::Minimize);
    scrollUp_ = SkillButton(this, 249, 56, kSkillScrollUpArt, kSkillScrollUpArt,
                            &CGump::ForwardButtonPress, CButtonGump::AUTO_REPEAT);
    scrollDown_ =
        SkillButton(this, 249, height - gripHeight - 66, kSkillScrollDownArt, kSkillScrollDownArt,
                    &CGump::ForwardButtonPress, CButtonGump::AUTO_REPEAT);
    scrollUp_->ownerValue = kSkillScrollUp;
    scrollDown_->ownerValue = kSkillScrollDown;
    scrollUp_->setOwnerValue = scrollDown_->setOwnerValue = TRUE;
    newGroup_ = SkillButton(this, 60, height - 56, kSkillNewGroupArt, kSkillNewGroupArt,
                            &CGump::NewSkillGroup);
    grip_ = SkillButton(this, 137, height - gripHeight - 3, kSkillGripArt, kSkillGripArt,
                        dialog_links::SkillCallback(DialogButtonCallbacks::Skill::Resize));
    grip_->hoverArt = kSkillGripHoverArt;
    thumb_ = new CThumbGump(width - 50, 72, TRUE, height - gripHeight - 70, this, kSkillThumbArt);
    thumb_->PutInGump(this);
    thumb_->SetValue(0, 1);
    // The list starts at its first line, the skills without a group above
    // the first header.
    SetTopIndex(Lines(), 0);
    RedrawFrame(-1);
    if (restored) {
        // The sizes come from a file: one no screen could show is not taken.
        if (placement.width > 0 && placement.width <= kDesktopMaxWidth && placement.height > 0 &&
            placement.height <= kDesktopMaxHeight)
            Resize(placement.width, placement.height, 0);
        if (placement.minimized) CGump::Minimize(this);
    }
}

WindowKind CSkillGump::CapKind() {
    return CGumpManager::skillGump == this ? WindowKind::Uncapped : WindowKind::SkillWindow;
}

void CSkillGump::SaveToDesktop(DesktopWriter& writer) {
    writer.AddSized(DSK_SKILLS, *this);
}

CSkillGump::~CSkillGump() {
    if (editor_) CommitGroupName();
    if (CGumpManager::skillGump == this) CGumpManager::skillGump = nullptr;
}

BOOL CSkillGump::Expanded(int group) const {
    return group >= 0 && group < SkillGroupTable::kMaxGroups && expanded_[group];
}

void CSkillGump::SetExpanded(int group, BOOL expanded) {
    if (group >= 0 && group < SkillGroupTable::kMaxGroups) expanded_[group] = expanded;
}

// ---- Lines -------------------------------------------------------------------------

std::vector<CSkillGump::Line> CSkillGump::Lines() const {
    std::vector<Line> lines;
    int count = 0;
    const M_BYTE* order = SkillOrder(&count);
    // While a skill is dragged it stands in its drop group.
    auto groupOf = [&](int skill) {
        return skill == dragSkill_ && dropGroup_ >= -1 ? dropGroup_ : g_skillGroups.GroupOf(skill);
    };
    for (int k = 0; k < count; ++k)
        if (groupOf(order[k]) == SkillGroupTable::kNoGroup) lines.push_back({FALSE, order[k]});
    for (int g = 0; g < g_skillGroups.count; ++g) {
        lines.push_back({TRUE, g});
        if (!Expanded(g)) continue;
        for (int k = 0; k < count; ++k)
            if (groupOf(order[k]) == g) lines.push_back({FALSE, order[k]});
    }
    return lines;
}

int CSkillGump::IndexOfTop(const std::vector<Line>& lines) const {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == top_) return static_cast<int>(i);
    return -1;
}

void CSkillGump::SetTopIndex(const std::vector<Line>& lines, int index) {
    if (lines.empty()) {
        top_ = {TRUE, 0};
        topNumber_ = 0;
        return;
    }
    topNumber_ = std::clamp(index, 0, static_cast<int>(lines.size()) - 1);
    top_ = lines[topNumber_];
}

void CSkillGump::SetThumb() {
    if (thumb_) thumb_->SetValue(topNumber_, static_cast<int>(Lines().size()));
}

BOOL CSkillGump::LineAt(int px, int py, Line* line) {
    if (px < kListLeft + 2 || px > kListRight - 2 || py < kListTop + 2 || py > listBottom_ - 2)
        return FALSE;
    const std::vector<Line> lines = Lines();
    int ly = kListTop + 2;
    for (int i = std::max(IndexOfTop(lines), 0);
         i < static_cast<int>(lines.size()) && ly + 15 <= listBottom_ - 2; ++i, ly += kLineHeight) {
        if (py < ly || py >= ly + kLineHeight) continue;
        const Line& at = lines[i];
        int left = 0, span = 0;
        if (at.header) {
            left = kListLeft + 2;
            span = SkillTextWidth(kSkillHeaderFont, g_skillGroups.names[at.index]) + 50;
        } else {
            char text[128];
            snprintf(text, sizeof text, "%s - %d%%",
                     GetSkillName(at.index) ? GetSkillName(at.index) : "", ValueOf(at.index));
            left = kListLeft + 22;
            span = SkillTextWidth(kSkillFont, text) + (SkillFlags(at.index) & 2 ? 30 : 0);
        }
        if (px < left || px >= left + span) return FALSE;
        if (at.header) editY_ = ly;
        if (line) *line = at;
        return TRUE;
    }
    return FALSE;
}

// ---- Drawing -----------------------------------------------------------------------

// The rectangle routine fills whole pixel pairs: its right edge is odd.
void CSkillGump::FillHighlight(M_WORD* block, int x1, int y1, int x2) {
    // The picture holds the display's pixels: a 5-6-5 display takes the
    // colour widened (unwidened it showed green).
    M_WORD colour = GraphicManager::MakeColor(169, 152, 99);
    if (resource_settings::Display565()) colour = To565(colour);
    OnPitchWide(block, [&] { FontManager::DrawRect(x1, y1, x2 | 1, y1 + 15, colour, block); });
}

void CSkillGump::RedrawFrame(int skill) {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    M_WORD* block = pixels - 2;
    if (skill < 0) {
        std::fill_n(pixels, static_cast<size_t>(pitch) * height, 0);
        const int top = GumpArtHeight(kSkillMinimizeArt), grip = GumpArtHeight(kSkillGripArt);
        DrawArtColumn(kSkillBackgroundArt, kSkillMiddlePieces, block, top - 1, grip);
        const BlitTarget frame(pixels, pitch, width, height);
        DrawGumpArt(CopySpanTransparent, kSkillTitleArt, 118, top + 10, frame);
        DrawGumpArt(CopySpanTransparent, kSkillFootArt, 30, height - grip - 56, frame);
        DrawGumpArt(CopySpanTransparent, kSkillRuleArt, 30, top + 36, frame);
        DrawGumpArt(CopySpanTransparent, kSkillRuleArt, 31, height - grip - 70, frame);
    }
    DrawLines(block);
    UpdateUseButtons();
}

void CSkillGump::DrawLines(M_WORD* block) {
    M_WORD* pixels = block + 2;
    const BlitTarget frame(pixels, pitch, width, height);
    int w = 0, h = 0, baseline = 0;
    FontManager::GetStringSize(kSkillFont, "Aq", &w, &h, &baseline);
    const std::vector<Line> lines = Lines();
    const int highlighted = Highlighted();
    int y = kListTop + 2;
    for (int i = std::max(IndexOfTop(lines), 0);
         i < static_cast<int>(lines.size()) && y + 15 <= listBottom_ - 2; ++i, y += kLineHeight) {
        const Line& line = lines[i];
        if (line.header) {
            const int g = line.index;
            const char* groupName = g_skillGroups.names[g];
            const int nameWidth = SkillTextWidth(kSkillHeaderFont, groupName);
            const bool editing = editor_ && highlighted == g;
            if (highlighted == g)
                FillHighlight(block, kListLeft + 16, y,
                              editing ? kListRight - 2 : kListLeft + 16 + nameWidth);
            else if (dragSkill_ >= 0 && dropGroup_ == g && !Expanded(g))
                FillHighlight(block, kListLeft + 16, y, kListLeft + 16 + nameWidth);
            if (SkillsInGroup(g) > 0)
                DrawGumpArt(CopySpanTransparent,
                            Expanded(g) ? kSkillExpandedArt : kSkillCollapsedArt, kListLeft, y - 1,
                            frame);
            // A name being edited has neither its old letters nor the leader
            // after them: the leader ran through the letters typed past the
            // old name's end.
            if (editing) continue;
            FontManager::DrawString(kListLeft + 16, y + baseline, kSkillHeaderFont, kSkillHeaderHue,
                                    groupName, frame);
            DrawArtRow(kListLeft + 20 + nameWidth, y + 4, kSkillLeaderArt, block,
                       RECT{0, 0, kListRight - 12, height});
            continue;
        }
        const int skill = line.index;
        if (skill == dragSkill_) FillHighlight(block, kListLeft + 22, y, width - 50);
        const char* skillName = GetSkillName(skill);
        FontManager::DrawStringBufEllips(kListLeft + 22, y + baseline, kSkillFont, kSkillHue,
                                         skillName ? skillName : "",
                                         frame.Clipped(RECT{0, 0, width - 90, height}));
        char value[16];
        const int shown = ValueOf(skill);
        snprintf(value, sizeof value, "%d.%d", shown / 10, shown % 10);
        FontManager::DrawString(width - SkillTextWidth(kSkillFont, value) - 74, y + baseline,
                                kSkillFont, kSkillHue, value, frame);
    }
}

// The use buttons follow the visible lines of usable skills.
void CSkillGump::UpdateUseButtons() {
    for (CButtonGump* button : useButtons_) delete button;
    useButtons_.clear();
    const std::vector<Line> lines = Lines();
    int y = kListTop + 2;
    for (int i = std::max(IndexOfTop(lines), 0);
         i < static_cast<int>(lines.size()) && y + 15 <= listBottom_ - 2; ++i, y += kLineHeight) {
        if (lines[i].header || !(SkillFlags(lines[i].index) & 1)) continue;
        CButtonGump* use =
            SkillButton(this, kListLeft + 8, y + 1, kSkillUseArt, kSkillUseArt + 1,
                        dialog_links::SkillCallback(DialogButtonCallbacks::Skill::Use),
                        CButtonGump::AUTO_REPEAT);
        use->ownerValue = lines[i].index;
        use->setOwnerValue = TRUE;
        use->visible = !minimized;
        useButtons_.push_back(use);
    }
}

void CSkillGump::DrawContents(const RECT& dirty) {
    currentFrame = minimized ? 1 : 0;
    for (CGump* c = firstChild; c; c = c->next) c->visible = !minimized;
    CGump::DrawContents(dirty);
}

BOOL CSkillGump::HitTest(int px, int py) {
    currentFrame = minimized ? 1 : 0;
    return CGump::HitTest(px, py);
}

// ---- Scrolling ---------------------------------------------------------------------

void CSkillGump::ScrollLines(int step) {
    CommitGroupName();
    const std::vector<Line> lines = Lines();
    const int index = IndexOfTop(lines) + step;
    if (index < 0 || index >= static_cast<int>(lines.size())) return;
    SetTopIndex(lines, index);
    RedrawFrame(-1);
    SetThumb();
}

void CSkillGump::HandleButtonPress(int id) {
    if (id == kSkillScrollUp || id == kSkillScrollDown) ScrollLines(id);
}

void CSkillGump::HandleScroll(int position, int range, CGump*) {
    CommitGroupName();
    const std::vector<Line> lines = Lines();
    const long long total = static_cast<long long>(lines.size());
    SetTopIndex(lines, range > 0 ? static_cast<int>(total * position / range) : 0);
    RedrawFrame(-1);
}

void CSkillGump::Resize(int newWidth, int newHeight, int) {
    // Never larger than the largest screen, as every saved window's size:
    // the frame is width x height pixels.
    newWidth = (std::clamp(newWidth, 8, kDesktopMaxWidth) + 7) & ~7;
    newHeight = std::clamp(newHeight, kListTop + 40, kDesktopMaxHeight);
    const int dx = newWidth - width, dy = newHeight - height;
    for (CGump* c = firstChild; c; c = c->next) {
        if (c == thumb_) continue;
        if (c->x > width / 2) c->x += dx;
        if (c->y > height / 2) c->y += dy;
    }
    if (thumb_) thumb_->maxY += dy;
    width = newWidth;
    height = newHeight;
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
    listBottom_ = height - GumpArtHeight(kSkillGripArt) - 70;
    RedrawFrame(-1);
    SetThumb();
}

// ---- Groups ------------------------------------------------------------------------

void CSkillGump::CommitGroupName() {
    if (editor_) {
        // The group the editor was opened on, wherever deletions moved it;
        // nothing when it was deleted itself.
        if (editor_->text[0] && Highlighted() >= 0)
            ::RenameSkillGroup(Highlighted(), editor_->text);
        CInputControlGump* editor = editor_;
        editor_ = nullptr;
        delete editor;
        highlightedId_ = -1;
        RedrawFrame(-1);
        SaveSkillGroups();
    } else if (highlightedId_ >= 0) {
        highlightedId_ = -1;
        RedrawFrame(-1);
    }
}

void CSkillGump::StartRename(int group, int headerY) {
    highlightedId_ = SkillGroupId(group);
    // The name being typed stands where the header's name stood: the field
    // writes at its margins from its top and on its own font's baseline,
    // the header on the skill font's baseline of its line.  A fixed 8
    // pixels above the line holds only for fonts whose baselines differ by
    // 6; with others the name jumped off its line.
    int w = 0, h = 0, lineBaseline = 0, nameBaseline = 0;
    FontManager::GetStringSize(kSkillFont, "Aq", &w, &h, &lineBaseline);
    FontManager::GetStringSize(kSkillHeaderFont, "Aq", &w, &h, &nameBaseline);
    const int top = headerY + lineBaseline - nameBaseline - kEditorTopMargin;
    editor_ = new CInputControlGump(kListLeft + 13, top, this, kListRight - kListLeft,
                                    std::max(headerY + kLineHeight - top, kLineHeight),
                                    CInputControlGump::TEXT, kSkillMaxName, kSkillHeaderFont,
                                    kSkillHeaderHue, TRUE, FALSE, 0);
    editor_->SetText(g_skillGroups.names[group]);
    editor_->PutInGump(this);
    startingEdit_ = TRUE;
    CGumpManager::SetActiveGump(editor_);
    startingEdit_ = FALSE;
    editor_->HandleKey(kSkillKeyEnd);
    RedrawFrame(-1);
}

void CSkillGump::NewGroup() {
    CommitGroupName();
    const int before = static_cast<int>(Lines().size());
    const int group = AddSkillGroup();
    if (group < 0) {
        CGumpManager::OpenWaitingGump("Too many skill groups.", nullptr, 1, 0, 0);
        return;
    }
    top_ = {TRUE, group};
    topNumber_ = before;
    RedrawFrame(-1);
    SetThumb();
    SaveSkillGroups();
}

void CSkillGump::DeleteHighlightedGroup() {
    const int group = Highlighted();
    if (group < 0) return;
    if (group == 0) {
        CGumpManager::OpenWaitingGump("Cannot delete this group.", nullptr, 1, 0, 0);
        return;
    }
    const int moved = RemoveSkillGroup(group);
    if (moved < 0) return;
    GroupRemoved(group, moved, TRUE);
    SaveSkillGroups();
}

void CSkillGump::GroupRemoved(int group, int moved, BOOL byKey) {
    // The expanded flags follow their groups down.
    for (int g = group; g + 1 < SkillGroupTable::kMaxGroups; ++g) expanded_[g] = expanded_[g + 1];
    expanded_[SkillGroupTable::kMaxGroups - 1] = FALSE;
    // So do a drag's drop group and a pressed header; a press on the deleted
    // group's header is no double click on its neighbour.
    auto follow = [group](int* g) {
        if (*g == group)
            *g = 0;
        else if (*g > group)
            --*g;
    };
    if (dragSkill_ >= 0 && dropGroup_ >= 0) follow(&dropGroup_);
    if (pressedOnLine_ && pressed_.header) {
        if (pressed_.index == group) pressedOnLine_ = FALSE;
        follow(&pressed_.index);
    }
    lastHeader_ = Line{FALSE, -1};
    // An inline edit of another group ends on that group (kept by its
    // identity); one of the deleted group renames nothing.
    if (editor_) CommitGroupName();
    highlightedId_ = -1;
    const std::vector<Line> lines = Lines();
    if (IndexOfTop(lines) < 0)
        SetTopIndex(lines, std::min(topNumber_, static_cast<int>(lines.size()) - 1));
    if (thumb_)
        HandleScroll(thumb_->Position(), thumb_->Range(), thumb_);
    else
        RedrawFrame(-1);
    SetThumb();
    if (byKey && moved > 0) TextManager::AddSystemMessage(0, 3, "Skills moved to Miscellaneous.");
}

void CSkillGump::GroupsReplaced(const SkillGroupTable& before) {
    // Expanded groups, the top line's group and a press on a header follow
    // their groups wherever the other client's table puts them; a group it
    // deleted takes them with it.
    auto follow = [&before](int group) {
        return group >= 0 && group < before.count ? SkillGroupNumber(before.ids[group]) : -1;
    };
    BOOL expanded[SkillGroupTable::kMaxGroups] = {};
    for (int g = 0; g < before.count && g < SkillGroupTable::kMaxGroups; ++g)
        if (follow(g) >= 0) expanded[follow(g)] = expanded_[g];
    std::copy(expanded, expanded + SkillGroupTable::kMaxGroups, expanded_);
    if (top_.header) top_.index = std::max(follow(top_.index), 0);
    if (pressedOnLine_ && pressed_.header) {
        pressed_.index = follow(pressed_.index);
        if (pressed_.index < 0) pressedOnLine_ = FALSE;
    }
    if (dropGroup_ >= 0) dropGroup_ = std::max(follow(dropGroup_), 0);
    lastHeader_ = Line{FALSE, -1};
    const std::vector<Line> lines = Lines();
    const int index = IndexOfTop(lines);
    SetTopIndex(lines,
                index >= 0 ? index : std::min(topNumber_, static_cast<int>(lines.size()) - 1));
    RedrawFrame(-1);
    SetThumb();
}

void CSkillGump::DropSkill(int skill, int group) {
    if (skill < 0 || skill >= SkillGroupTable::kSkills) return;
    if (group < SkillGroupTable::kNoGroup || group >= g_skillGroups.count) return;
    dragSkill_ = -1;
    dropGroup_ = -2;
    std::vector<Line> lines = Lines();
    // The dragged skill as the top line gives way to the line after it.
    if (!top_.header && top_.index == skill) {
        const int index = IndexOfTop(lines);
        if (index >= 0 && index + 1 < static_cast<int>(lines.size())) top_ = lines[index + 1];
    }
    g_skillGroups.groupOf[skill] = group;
    lines = Lines();
    const int index = IndexOfTop(lines);
    SetTopIndex(lines, index >= 0 ? index : topNumber_);
    SaveSkillGroups();
    RedrawFrame(-1);
    SetThumb();
}

// ---- Mouse and keys ------------------------------------------------------------------

int CSkillGump::DragTarget(int px, int py) {
    Line line{FALSE, -1};
    // Anywhere on a line's row counts, not only on its text.
    const int wide = kListLeft + 3;
    if (LineAt(wide, py, &line) || LineAt(px, py, &line)) {
        if (line.header) return line.index;
        if (line.index != dragSkill_) return g_skillGroups.GroupOf(line.index);
    }
    return g_skillGroups.GroupOf(dragSkill_);
}

void CSkillGump::BeginDrag() {
    click_.dragging = TRUE;
    CommitGroupName();
    if (pressedOnLine_ && !pressed_.header) {
        dragSkill_ = pressed_.index;
        dropGroup_ = g_skillGroups.GroupOf(dragSkill_);
        RedrawFrame(-1);
    }
}

void CSkillGump::HandleLButtonDown(int px, int py) {
    // Raised without taking the keyboard from the window itself: a second
    // click on the highlighted header renames it.
    BringToFront(this, 1);
    if (editor_) CommitGroupName();
    click_.Press(px, py);
    pressedOnLine_ = !minimized && LineAt(px, py, &pressed_);
    if (pressedOnLine_ && pressed_.header) {
        // A header acts at the release.  A second press on the same header
        // within the double-click time is a double click.
        const M_DWORD now = GetTimeMs();
        const bool twice = lastHeader_ == pressed_ && WithinDoubleClick(lastHeaderTime_, now);
        click_.state = twice ? 2 : 0;
        lastHeader_ = twice ? Line{FALSE, -1} : pressed_;
        lastHeaderTime_ = now;
    }
    MouseManager::SetCapture(this);
}

void CSkillGump::Tick() {
    if (click_.Expired()) {
        if (click_.held)
            BeginDrag();
        else
            SingleClick(click_.pressX);
    }
    if (dragSkill_ >= 0 && click_.held) {
        int px = 0, py = 0;
        MouseManager::GetMousePos(&px, &py);
        ScreenToGumpCoords(this, &px, &py);
        if (py < kListTop)
            ScrollLines(-1);
        else if (py > listBottom_)
            ScrollLines(1);
    }
}

void CSkillGump::HandleMouseMove(int, int) {}

void CSkillGump::HandleMouseDrag(int px, int py) {
    if (!click_.held) return;
    if (click_.state == 1 && click_.MovedFrom(px, py)) {
        click_.state = 0;
        BeginDrag();
    }
    if (!click_.dragging) return;
    if (dragSkill_ < 0) {
        if (!pressedOnLine_) {
            DragMove(px, py, click_.pressX, click_.pressY);
        }
        return;
    }
    const int drop = DragTarget(px, py);
    if (drop != dropGroup_) {
        dropGroup_ = drop;
        RedrawFrame(-1);
    }
}

void CSkillGump::HandleLButtonUp(int, int) {
    click_.held = FALSE;
    MouseManager::SetCapture(nullptr);
    if (click_.dragging) {
        click_.dragging = FALSE;
        click_.state = 0;
        const int skill = dragSkill_, group = dropGroup_;
        if (skill >= 0 && group >= SkillGroupTable::kNoGroup) {
            DropSkill(skill, group);
        } else if (skill >= 0) {
            dragSkill_ = -1;
            dropGroup_ = -2;
            RedrawFrame(-1);
        }
        return;
    }
    if (click_.state == 2) {
        click_.state = 0;
        DoubleClick();
    } else if (click_.state == 0 && pressedOnLine_ && pressed_.header) {
        SingleClick(click_.pressX);
    }
}

void CSkillGump::SingleClick(int px) {
    if (!pressedOnLine_) return;
    if (!pressed_.header) {
        CommitGroupName();
        return;
    }
    const int group = pressed_.index;
    if (px < kListLeft + 20) {
        CommitGroupName();
        if (SkillsInGroup(group) > 0) SetExpanded(group, !Expanded(group));
        const std::vector<Line> lines = Lines();
        SetTopIndex(lines, std::max(IndexOfTop(lines), 0));
        RedrawFrame(-1);
        SetThumb();
        return;
    }
    const BOOL wasHighlighted = Highlighted() == group && !editor_;
    const int headerY = editY_;
    CommitGroupName();
    if (wasHighlighted) {
        StartRename(group, headerY);
        return;
    }
    highlightedId_ = SkillGroupId(group);
    CGumpManager::SetActiveGump(this);
    RedrawFrame(-1);
}

void CSkillGump::DoubleClick() {
    if (minimized) {
        Restore(this);
        RedrawFrame(-1);
        return;
    }
    if (pressedOnLine_ && pressed_.header && pressed_.index != 0) {
        CommitGroupName();
        (new CEditGroupGump(pressed_.index))->PutInGump(nullptr);
    }
}

void CSkillGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    delete this;
}

int CSkillGump::HandleKey(int code) {
    if (code != kSkillKeyDelete) return 0;
    DeleteHighlightedGroup();
    return 1;
}

void CSkillGump::OnAccept() {
    CommitGroupName();
}

void CSkillGump::Deactivate() {
    // The inline editor taking the keyboard from the window ends nothing.
    if (startingEdit_) return;
    if (editor_ || highlightedId_ >= 0) CommitGroupName();
}

// The inline editor takes the keyboard from the window, so the manager's
// deactivation reaches the editor, not the window.  Once anything else has
// the keyboard (a click on another window or on the world, a box that
// opened), the window has lost its activation all the same: the name is
// stored as it stands.  A click into the editor itself gives it the
// keyboard back at once and ends nothing.
void CSkillGump::UpdateState() {
    if (editor_ && !startingEdit_ && g_focusGump != editor_) CommitGroupName();
}

// ---- The group buttons ---------------------------------------------------------------

void CSkillGump::RunCallback(DialogCallback which) {
    if (which == DialogCallback::NewSkillGroup) NewGroup();
}

void CEditGroupGump::RunCallback(DialogCallback which) {
    if (which == DialogCallback::RenameSkillGroup)
        Rename();
    else if (which == DialogCallback::DeleteSkillGroup)
        Delete();
}
