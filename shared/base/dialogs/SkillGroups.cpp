#include "dialogs/SkillGroups.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ByteReader.h"
#include "ByteWriter.h"
#include "FileManager.h"
#include "TWReport.h"
#include "dialogs/SkillGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"
#include "login/SkillList.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"

SkillGroupTable g_skillGroups;

namespace {

const char kSkillGroupFile[] = "skillgrp.mul";
// The identity of the next new group: above those a loaded table starts
// with, and never given twice.
int s_nextSkillGroupId = SkillGroupTable::kMaxGroups;
const char kNewGroupName[] = "New Group";
constexpr size_t kSkillGroupFixedBytes = 4 + 4 * SkillGroupTable::kSkills;

// The skill table before the data files are read.
const char* const kDefaultSkillNames[] = {"Magic Defense", "Battle Defense", "Stealing",
                                          "Hiding",        "First Aid",      "Peek",
                                          "Melee",         "Ranged Weapons", "Alchemy"};

void FillDefaultSkills() {
    SkillTextList& list = g_skillList;
    if (list.count > 0) return;
    list = SkillTextList{};
    for (const char* name : kDefaultSkillNames) {
        const int i = list.count;
        snprintf(list.names[i], sizeof list.names[i], "%s", name);
        list.present[i] = TRUE;
        list.order[list.count++] = static_cast<M_BYTE>(i);
    }
    std::sort(list.order, list.order + list.count,
              [&](M_BYTE a, M_BYTE b) { return strcmp(list.names[a], list.names[b]) < 0; });
}

// Names longer than a slot are cut, as the file's fixed field cuts them.
void SetName(char* slot, const char* name) {
    const char* from = name ? name : "";
    const size_t length = strnlen(from, SkillGroupTable::kNameSize - 1);
    memcpy(slot, from, length);
    slot[length] = '\0';
}

// The file's path: where the search paths find it, else the name itself
// (created in the working directory).
void SkillGroupPath(char* out, size_t size) {
    const char* actual = FileManager::getActualName(kSkillGroupFile);
    snprintf(out, size, "%s", actual ? actual : kSkillGroupFile);
}

}  // namespace

std::vector<M_BYTE> EncodeSkillGroups(const SkillGroupTable& table) {
    std::vector<M_BYTE> bytes;
    ByteWriter out(bytes);
    const int count = std::clamp(table.count, 1, SkillGroupTable::kMaxGroups);
    out.u32le(static_cast<M_DWORD>(count));
    for (int g = 1; g < count; ++g) {
        char slot[SkillGroupTable::kNameSize] = {};
        memcpy(slot, table.names[g], SkillGroupTable::kNameSize - 1);
        for (char c : slot) out.u8(static_cast<M_BYTE>(c));
    }
    for (int skill = 0; skill < SkillGroupTable::kSkills; ++skill)
        out.u32le(static_cast<M_DWORD>(table.groupOf[skill]));
    return bytes;
}

BOOL ParseSkillGroups(const M_BYTE* bytes, size_t size, SkillGroupTable* out, const char** why) {
    const char* unused = nullptr;
    const char*& reason = why ? *why : unused;
    ByteReader in(bytes, size);
    const int count = static_cast<std::int32_t>(in.u32le());
    if (!in.ok()) {
        reason = "it has no group count";
        return FALSE;
    }
    // The table has room for 12 groups; a count outside it would index
    // past the names.
    if (count < 1 || count > SkillGroupTable::kMaxGroups) {
        reason = "its group count is outside 1 to 12";
        return FALSE;
    }
    if (size <
        kSkillGroupFixedBytes + static_cast<size_t>(SkillGroupTable::kNameSize) * (count - 1)) {
        reason = "it is shorter than its group count requires";
        return FALSE;
    }
    SkillGroupTable table;
    table.count = count;
    for (int g = 1; g < count; ++g) {
        in.fixedString(table.names[g], SkillGroupTable::kNameSize, SkillGroupTable::kNameSize);
        table.names[g][SkillGroupTable::kNameSize - 1] = 0;
    }
    for (int skill = 0; skill < SkillGroupTable::kSkills; ++skill)
        table.groupOf[skill] = static_cast<std::int32_t>(in.u32le());
    if (!in.ok()) {
        reason = "it is cut short";
        return FALSE;
    }
    if (out) *out = table;
    return TRUE;
}

namespace {

// Process: the table as it was when the file was last read or written; a
// save makes this client's changes since on the file's table.  None before
// the file was read: the whole table is the client's own.
SkillGroupTable s_agreedSkillGroups;
bool s_skillGroupsAgreed = false;

}  // namespace

void LoadSkillGroups() {
    FillDefaultSkills();
    g_skillGroups = SkillGroupTable{};
    s_skillGroupsAgreed = true;
    M_BYTE* bytes = nullptr;
    const int size = FileManager::load(kSkillGroupFile, &bytes);
    // What the file held (nothing, when missing): a save tells a file that
    // someone changed since.
    char path[FileManager::MAX_FILENAME_LENGTH];
    SkillGroupPath(path, sizeof path);
    FileManager::rememberContents(path, bytes, bytes && size > 0 ? static_cast<size_t>(size) : 0);
    s_agreedSkillGroups = g_skillGroups;
    if (size < 0 || !bytes) return;
    const char* why = nullptr;
    if (!ParseSkillGroups(bytes, static_cast<size_t>(size), &g_skillGroups, &why))
        TWReport::warning("LoadSkillGroups: '%s' is not read: %s; the default group is kept.\n",
                          kSkillGroupFile, why);
    s_agreedSkillGroups = g_skillGroups;
    delete[] bytes;
}

namespace {

// The table a file holds when it is one this client writes: whole, and not
// a byte longer.
bool ReadWhole(const std::string& bytes, SkillGroupTable* table) {
    const auto* data = reinterpret_cast<const M_BYTE*>(bytes.data());
    return ParseSkillGroups(data, bytes.size(), table, nullptr) &&
           bytes.size() == EncodeSkillGroups(*table).size();
}

// Whether the tables write the same file (group 0's name, which lives only
// in memory, aside).
bool SameTable(const SkillGroupTable& a, const SkillGroupTable& b) {
    return EncodeSkillGroups(a) == EncodeSkillGroups(b);
}

}  // namespace

void SaveSkillGroups() {
    char target[FileManager::MAX_FILENAME_LENGTH];
    SkillGroupPath(target, sizeof target);
    // Another client of the folder saves between the look at the file and
    // the write no more.
    FolderTurn turn(target);
    // No client removes or empties the file: one that is gone holds
    // nobody's change, and gets the client's groups again.
    struct stat st {};
    const bool gone =
        stat(target, &st) != 0 ? errno == ENOENT : S_ISREG(st.st_mode) && st.st_size == 0;
    const bool changedHere =
        !s_skillGroupsAgreed || !SameTable(g_skillGroups, s_agreedSkillGroups) || gone;
    std::string now;
    const bool changedThere = !gone && FileManager::rememberedContents(target) &&
                              FileManager::changedSinceRemembered(target, &now);
    if (!changedHere && !changedThere) return;
    int options = FileManager::REPLACE_OWNER_READ_WRITE | FileManager::REPLACE_REMEMBER;
    SkillGroupTable theirs;
    if (changedThere && !ReadWhole(now, &theirs)) {
        // No table this client writes: it stays until this client changes
        // its groups, and is then kept beside.
        if (!changedHere) return;
        options = FileManager::REPLACE_OWNER_READ_WRITE | FileManager::REPLACE_KEEP_CHANGED;
    } else if (changedThere) {
        std::vector<std::string> told;
        const SkillGroupTable before = g_skillGroups;
        const SkillGroupTable identified =
            IdentifySkillGroups(s_agreedSkillGroups, theirs, &s_nextSkillGroupId);
        g_skillGroups = MergeSkillGroups(s_agreedSkillGroups, before, identified, &told);
        for (const std::string& line : told)
            TWReport::warning(
                "SaveSkillGroups: '%s' was saved by another client since it was read; %s.\n",
                kSkillGroupFile, line.c_str());
        for (const std::string& line : told)
            if (line == "Too many skill groups.")
                CGumpManager::OpenWaitingGump("Too many skill groups.", nullptr, 1, 0, 0);
        if (!SameTable(g_skillGroups, before)) SkillGroupsReplaced(before);
        // Whatever happens to the write, the file's table is what this
        // client has agreed with: should it fail, its own changes wait for
        // the next save.
        FileManager::rememberContents(target, now.data(), now.size());
        s_agreedSkillGroups = identified;
        if (!changedHere ||
            EncodeSkillGroups(g_skillGroups) == std::vector<M_BYTE>(now.begin(), now.end())) {
            s_agreedSkillGroups = g_skillGroups;
            return;
        }
    }
    const std::vector<M_BYTE> bytes = EncodeSkillGroups(g_skillGroups);
    // The owner may always read and write the file again.
    FileManager::Replacement r;
    const int error = FileManager::replaceWhole(target, bytes.data(), bytes.size(),
                                                "SaveSkillGroups", options, &r);
    if (error == 0) {
        s_agreedSkillGroups = g_skillGroups;
        s_skillGroupsAgreed = true;
        return;
    }
    if (!r.nameFits)
        TWReport::error("SaveSkillGroups: the path of '%s' is too long; not saved.\n",
                        kSkillGroupFile);
    else if (!r.created)
        TWReport::error("SaveSkillGroups: cannot create '%s' (%s); '%s' is kept as it was.\n",
                        r.temp, strerror(error), kSkillGroupFile);
    else
        TWReport::error("SaveSkillGroups: cannot replace '%s' (%s); it is kept as it was.\n",
                        kSkillGroupFile, strerror(error));
}

void ForgetSkillGroupFileForTests() {
    s_agreedSkillGroups = SkillGroupTable{};
    s_skillGroupsAgreed = false;
}

int AddSkillGroup() {
    SkillGroupTable& t = g_skillGroups;
    if (t.count >= SkillGroupTable::kMaxGroups) return -1;
    SetName(t.names[t.count], kNewGroupName);
    t.ids[t.count] = s_nextSkillGroupId++;
    return t.count++;
}

int RemoveSkillGroup(int group) {
    SkillGroupTable& t = g_skillGroups;
    if (group <= 0 || group >= t.count) return -1;
    int moved = 0;
    for (int& g : t.groupOf) {
        if (g == group) {
            g = 0;
            ++moved;
        } else if (g > group && g < t.count) {
            --g;
        }
    }
    for (int g = group; g + 1 < t.count; ++g) {
        memcpy(t.names[g], t.names[g + 1], sizeof t.names[g]);
        t.ids[g] = t.ids[g + 1];
    }
    memset(t.names[t.count - 1], 0, sizeof t.names[0]);
    t.ids[t.count - 1] = s_nextSkillGroupId++;
    --t.count;
    return moved;
}

void RenameSkillGroup(int group, const char* name) {
    if (group < 0 || group >= g_skillGroups.count || !name || !name[0]) return;
    SetName(g_skillGroups.names[group], name);
}

int SkillGroupId(int group) {
    return group >= 0 && group < g_skillGroups.count ? g_skillGroups.ids[group] : -1;
}

int SkillGroupNumber(int id) {
    if (id < 0) return -1;
    for (int g = 0; g < g_skillGroups.count && g < SkillGroupTable::kMaxGroups; ++g)
        if (g_skillGroups.ids[g] == id) return g;
    return -1;
}

// ---- CEditGroupGump --------------------------------------------------------------

namespace {

constexpr int kEditGroupFrameArt = 5100;
constexpr int kEditGroupFieldArt = 5210, kEditGroupFieldFocusArt = 5213;
constexpr int kEditGroupRenameArt = 5050, kEditGroupOtherArt = 5052;
constexpr int kEditGroupFont = 1, kEditGroupHue = 902;

CButtonGump* EditGroupButton(CGump* owner, int x, int art, GumpCallback callback) {
    auto* button = new CButtonGump(x, 80, owner, CButtonGump::PUSH, CButtonGump::UP, callback, art,
                                   art + 1, 0);
    button->PutInGump(owner);
    return button;
}

}  // namespace

CEditGroupGump::CEditGroupGump(int group)
    : CGump(GraphicManager::getGameplayWindowCenterX() - kWidth / 2,
            GraphicManager::getGameplayWindowCenterY() - kHeight / 2, nullptr, nullptr, 1, kWidth,
            kHeight),
      groupId_(SkillGroupId(group)) {
    name = "EditGroup gump";
    pitch = FramePitch(width);
    if (M_WORD* pixels = NewFrameBlock(0, width, height)) {
        // The frame routine takes the block with its size header.
        DrawTiledFrame(kEditGroupFrameArt, pixels - 2, FALSE);
        const BlitTarget frame(pixels, pitch, width, height);
        const struct {
            int x, y;
            const char* text;
        } labels[] = {
            {20, 20, "Group Name:"}, {16, 70, "Rename"}, {84, 70, "Delete"}, {140, 70, "Cancel"}};
        for (const auto& label : labels)
            FontManager::DrawString(label.x, label.y, kEditGroupFont, kEditGroupHue, label.text,
                                    frame);
    }
    nameField_ = new CInputControlGump(20, 28, 160, 20, this, kEditGroupFieldArt,
                                       kEditGroupFieldArt, CInputControlGump::TEXT, kMaxName,
                                       kEditGroupFont, kEditGroupHue, TRUE, FALSE, 0);
    nameField_->hoverArt = kEditGroupFieldFocusArt;
    if (group >= 0 && group < g_skillGroups.count) nameField_->SetText(g_skillGroups.names[group]);
    nameField_->PutInGump(this);
    nameField_->HandleKey(CInputControlGump::KEY_END);
    CGumpManager::SetActiveGump(nameField_);
    nameField_->RedrawText();
    EditGroupButton(this, 20, kEditGroupRenameArt, &CGump::RenameSkillGroup);
    EditGroupButton(this, 84, kEditGroupOtherArt, &CGump::DeleteSkillGroup);
    EditGroupButton(this, 144, kEditGroupOtherArt, &CGump::Close);
}

// An editor whose group was deleted meanwhile only closes: its number now
// names another group.
void CEditGroupGump::Rename() {
    const int group = Group();
    if (group >= 0 && nameField_ && nameField_->text[0]) {
        ::RenameSkillGroup(group, nameField_->text);
        RedrawOpenSkillGump();
        SaveSkillGroups();
    }
    delete this;
}

void CEditGroupGump::Delete() {
    const int group = Group();
    const int moved = group > 0 ? RemoveSkillGroup(group) : -1;
    if (moved >= 0) SkillGroupRemoved(group, moved, FALSE);
    delete this;
    if (moved >= 0) SaveSkillGroups();
}

BOOL CEditGroupGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CEditGroupGump::HandleLButtonDown(int px, int py) {
    BringToFront(this, 0);
    held_ = TRUE;
    pressX_ = px;
    pressY_ = py;
}

void CEditGroupGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

void CEditGroupGump::HandleRButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
    delete this;
}

void CEditGroupGump::HandleMouseDrag(int px, int py) {
    if (!held_) return;
    DragMove(px, py, pressX_, pressY_);
}

void CEditGroupGump::OnAccept() {
    Rename();
}

void CEditGroupGump::OnCancel() {
    delete this;
}
