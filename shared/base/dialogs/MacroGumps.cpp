/*
 * Builds the macro editor's rows and the list that holds them. Each CMacroCmdGump row has an
 * action field and, depending on the action, a text field, a choice field or no argument field.
 * OpenListBox pops up a list box under a field, filled with the action names or with the current
 * action's choices. CMacroListGump stacks rows kRowStep apart, hides those outside its height, and
 * shows its up and down arrows when rows lie above or below the view. While room remains, it keeps
 * an empty row after the lowest row that has an action. Changes travel upward: a row tells its
 * list through HandleButton, and the list tells its parent.
 */
#include "dialogs/MacroGumps.h"

#include <cstdio>
#include <cstring>

#include "Platform.h"
#include "TWReport.h"
#include "config/Color.h"
#include "dialogs/SpellBook.h"
#include "gumps/ButtonGump.h"
#include "gumps/InputControlGump.h"
#include "gumps/ListBoxGump.h"
#include "gumps/MouseManager.h"
#include "login/SkillList.h"

namespace {

// The actions as the editor names them, from 1; the macro file's table of
// the application layer holds the same names.
const char* const kMacroActionNames[kMacroActionCount + 1] = {
    "",           "Say",         "Emote",      "Whisper",    "Yell",       "Walk",
    "War/Peace",  "Paste",       "Open",       "Close",      "Minimize",   "Maximize",
    "OpenDoor",   "UseSkill",    "LastSkill",  "CastSpell",  "LastSpell",  "LastObject",
    "Bow",        "Salute",      "QuitGame",   "AllNames",   "LastTarget", "TargetSelf",
    "Arm/Disarm", "WaitForTarg", "TargetNext", "AttackLast", "Delay",      "CircleTrans",
    "Command",    "CloseGumps"};
// Action numbers index kMacroActionNames; only the actions the code below tests are named here.
enum {
    kMacroActSay = 1,
    kMacroActEmote = 2,
    kMacroActWhisper = 3,
    kMacroActYell = 4,
    kMacroActWalk = 5,
    kMacroActOpen = 8,
    kMacroActClose = 9,
    kMacroActMinimize = 10,
    kMacroActMaximize = 11,
    kMacroActUseSkill = 13,
    kMacroActCastSpell = 15,
    kMacroActArmDisarm = 24,
    kMacroActDelay = 28,
    kMacroActCommand = 30
};

// Walk's eight choices, indexed by direction id 0 to 7.
const char* const kMacroDirectionNames[8] = {"NW (top)",        "N (topright)", "NE (right)",
                                             "E (bottomright)", "SE (bottom)",  "S (bottomleft)",
                                             "SW (left)",       "W (topleft)"};
struct MacroMacroGumpName {
    const char* name;
    bool minimizable;
};
// Open and Close offer ids 0 to 9, while the Minimize and Maximize lists offer only the entries
// marked true.
const MacroMacroGumpName kMacroGumpNames[10] = {
    {"Configuration", true}, {"Paperdoll", true}, {"Status", true}, {"Journal", true},
    {"Skills", true},        {"Spellbook", true}, {"Chat", true},   {"Backpack", true},
    {"Overview", false},     {"Mail", false}};
// Arm/Disarm choices 1 and 2 map to entries 0 and 1.
const char* const kMacroHands[2] = {"Left Hand", "Right Hand"};

constexpr int MacrokActionArt = 2445, MacrokArgumentArt = 2446;
constexpr int MacrokActionListArt = 2480, MacrokArgumentListArt = 2485;
constexpr int kMacroFieldFont = 1;
constexpr int kMacroTextMax = 80;
constexpr int MacrokListUpArt = 2435, MacrokListDownArt = 2437;
constexpr int MacrokLongListRows = 10;

enum class MacroArgumentKind { None, Text, Choice };

// Text actions take a typed argument, and choice actions take an id picked from a list; all other
// actions have no argument.
MacroArgumentKind MacroKindOf(int action) {
    switch (action) {
        case kMacroActSay:
        case kMacroActEmote:
        case kMacroActWhisper:
        case kMacroActYell:
        case kMacroActDelay:
        case kMacroActCommand:
            return MacroArgumentKind::Text;
        case kMacroActWalk:
        case kMacroActOpen:
        case kMacroActClose:
        case kMacroActMinimize:
        case kMacroActMaximize:
        case kMacroActUseSkill:
        case kMacroActCastSpell:
        case kMacroActArmDisarm:
            return MacroArgumentKind::Choice;
        default:
            return MacroArgumentKind::None;
    }
}

// A skill is offered only when it is present and bit 0 of its flags is set.
bool MacroUsableSkill(int index) {
    return index >= 0 && index < SkillTextList::kMaxSkills && g_skillList.present[index] &&
           (g_skillList.flags[index] & 1);
}

const char* MacroSpellName(int spell) {
    const SpellTableRow* row = GetSpellRow(spell);
    // A spell without a table row names nothing; other names are passed through StripParenthesis.
    return row ? StripParenthesis(row->name) : nullptr;
}

// The name an argument choice shows, null when the id names nothing.
const char* MacroChoiceName(int action, int id) {
    switch (action) {
        case kMacroActWalk:
            return id >= 0 && id < 8 ? kMacroDirectionNames[id] : nullptr;
        case kMacroActOpen:
        case kMacroActClose:
        case kMacroActMinimize:
        case kMacroActMaximize:
            return id >= 0 && id < 10 ? kMacroGumpNames[id].name : nullptr;
        case kMacroActUseSkill:
            // Names any present skill, whether or not its flag makes it usable.
            return id >= 0 && id < SkillTextList::kMaxSkills && g_skillList.present[id]
                       ? g_skillList.names[id]
                       : nullptr;
        case kMacroActCastSpell:
            return MacroSpellName(id);
        case kMacroActArmDisarm:
            return id == 1 || id == 2 ? kMacroHands[id - 1] : nullptr;
        default:
            return nullptr;
    }
}

// The choice a new argument field starts with.
int MacroFirstChoice(int action) {
    // UseSkill starts on the lowest-index usable skill, or 0 when none is usable. Arm/Disarm
    // starts on choice 1, and every other action on 0.
    switch (action) {
        case kMacroActUseSkill:
            for (int i = 0; i < SkillTextList::kMaxSkills; ++i)
                if (MacroUsableSkill(i)) return i;
            return 0;
        case kMacroActArmDisarm:
            return 1;
        default:
            return 0;
    }
}

CInputControlGump* MacroMakeChoiceField(CGump* owner, int x, int art, BOOL editable, int mode,
                                        int max) {
    // Each field is sized from its art, sits 4 pixels down in the row, and is put straight into
    // its owner.
    auto* field = new CInputControlGump(CInputControlGump::SizedFromArt{}, x, 4, owner, art, art,
                                        mode, max, kMacroFieldFont, CMacroCmdGump::kHue, editable,
                                        mode == CInputControlGump::LIST, 0);
    field->PutInGump(owner);
    return field;
}

int MacroArtWidthOf(const CGump* gump) {
    return gump ? gump->width : 0;
}

}  // namespace

// Writes the platform's name for the key into buffer, cut to size, and returns its length. A null
// buffer or a size of 0 returns 0 without writing, and an unnamed key leaves the buffer empty and
// returns 0.
int KeyName(int keysym, char* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    buffer[0] = 0;
    const char* name = PlatformHooks::Get().KeySymName(static_cast<M_DWORD>(keysym));
    if (!name) return 0;
    snprintf(buffer, size, "%s", name);
    return static_cast<int>(strlen(buffer));
}

// ---- CMacroCmdGump ------------------------------------------------------------

CMacroCmdGump::CMacroCmdGump(int xIn, int yIn, int widthIn, int heightIn, int action, int argument,
                             const char* text)
    : CGump(xIn, yIn, nullptr, nullptr, 1, widthIn, heightIn) {
    name = "macro cmd gump";
    // The action field is a list the player cannot type into. A known action number fills in its
    // name, and any other number leaves value 0.
    actionField_ =
        MacroMakeChoiceField(this, 4, MacrokActionArt, FALSE, CInputControlGump::LIST, 40);
    if (action >= 1 && action <= kMacroActionCount) {
        actionField_->value = action;
        actionField_->SetText(kMacroActionNames[action]);
        actionField_->RedrawText();
    }
    // BuildArgument also runs for action 0, which leaves the row with no argument field.
    BuildArgument(actionField_->value, argument, text);
    // An unknown line's text goes into kept_, and Text then returns it unchanged.
    if (actionField_->value == 0 && text && *text) {
        // A line whose action is unknown shows as it was written.
        kept_ = text;
        hasKept_ = true;
        actionField_->SetText(text);
        actionField_->RedrawText();
    }
}

CMacroCmdGump::~CMacroCmdGump() = default;

int CMacroCmdGump::Action() const {
    return actionField_ ? actionField_->value : 0;
}

int CMacroCmdGump::Argument() const {
    // Only a list field gives an argument; a text field, or no field, gives 0.
    return argumentField_ && argumentField_->mode == CInputControlGump::LIST ? argumentField_->value
                                                                             : 0;
}

const char* CMacroCmdGump::Text() const {
    // Kept text takes precedence over the field, so such a line is saved as it was written.
    if (hasKept_) return kept_.c_str();
    return argumentField_ && argumentField_->mode == CInputControlGump::TEXT ? argumentField_->text
                                                                             : nullptr;
}

void CMacroCmdGump::BuildArgument(int action, int argument, const char* text) {
    // Any old argument field is deleted first. argumentFor_ records which action the new field
    // belongs to, so HandleButton rebuilds only when the action changes.
    delete argumentField_;
    argumentField_ = nullptr;
    argumentFor_ = action;
    hasKept_ = false;
    // The argument field starts 4 pixels right of the action field.
    const int x = actionField_->x + MacroArtWidthOf(actionField_) + 4;
    switch (MacroKindOf(action)) {
        case MacroArgumentKind::None:
            return;
        case MacroArgumentKind::Text: {
            argumentField_ = MacroMakeChoiceField(this, x, MacrokArgumentArt, TRUE,
                                                  CInputControlGump::TEXT, kMacroTextMax);
            // The field shows a text past its typing limit whole; one past
            // what it can hold at all is kept as written and shown as far as
            // it goes, but not edited here: an edit would save the shown
            // part alone.
            const char* line = text ? text : "";
            // A text longer than MAX_TEXT goes whole into kept_, and the field is made read-only,
            // so Text returns the full string and not the shown part.
            if (strlen(line) > static_cast<size_t>(CInputControlGump::MAX_TEXT)) {
                kept_ = line;
                hasKept_ = true;
                argumentField_->readOnly = TRUE;
                TWReport::notice(
                    "CMacroCmdGump::BuildArgument: the %s text of %zu characters is longer than "
                    "its field holds; it is kept as written and not edited here.\n",
                    kMacroActionNames[action], strlen(line));
            }
            argumentField_->SetText(line);
            break;
        }
        case MacroArgumentKind::Choice: {
            argumentField_ = MacroMakeChoiceField(this, x, MacrokArgumentArt, FALSE,
                                                  CInputControlGump::LIST, 40);
            // A stored argument that names nothing shows the first choice,
            // unless it was kept as the player wrote it.
            const char* name = MacroChoiceName(action, argument);
            // A negative argument that comes with text keeps that text as the shown choice. Any
            // other id that names nothing falls back to the action's first choice.
            if (!name && argument < 0 && text && *text) {
                kept_ = text;
                hasKept_ = true;
                name = text;
            } else if (!name) {
                argument = MacroFirstChoice(action);
                name = MacroChoiceName(action, argument);
            }
            argumentField_->value = argument;
            argumentField_->SetText(name ? name : "");
            break;
        }
    }
    argumentField_->RedrawText();
}

void CMacroCmdGump::OpenListBox(CGump* field) {
    const bool forAction = field == actionField_;
    // Only this row's two fields may open a list; any other field is logged and ignored.
    if (!forAction && field != argumentField_) {
        TWReport::error(
            "shared/base/cfggump.cxx: void CMacroCmdGump::OpenListBox(class CGump *): "
            "assertion '0' failed.\n");
        return;
    }
    auto* input = static_cast<CInputControlGump*>(field);
    const int action = Action();
    // Skills, spells and hands get a list box capped at 10 rows, and the other lists pass 0.
    const bool longList =
        !forAction && (action == kMacroActUseSkill || action == kMacroActCastSpell ||
                       action == kMacroActArmDisarm);
    int sx = 0, sy = 0;
    GumpToScreenCoords(field, &sx, &sy);
    // Placed 2 pixels left of the field and just below it, and 4 pixels wider than the field.
    auto* list = new CListBoxControlGump(
        sx - 2, sy + field->height + 1, forAction ? MacrokActionListArt : MacrokArgumentListArt,
        field->width + 4, 0, kMacroFieldFont, kHue, longList ? MacrokLongListRows : 0);
    if (forAction) {
        // Command is never offered, although a stored Command line still shows its name. (NONE)
        // comes last and removes the row.
        for (int a = 1; a <= kMacroActionCount; ++a)
            if (a != kMacroActCommand) list->AddItem(a, kMacroActionNames[a]);
        list->AddItem(kMacroNoneChoice, "(NONE)");
    } else {
        switch (action) {
            case kMacroActWalk:
                for (int d = 0; d < 8; ++d) list->AddItem(d, kMacroDirectionNames[d]);
                break;
            case kMacroActOpen:
            case kMacroActClose:
                for (int g = 0; g < 10; ++g) list->AddItem(g, kMacroGumpNames[g].name);
                break;
            case kMacroActMinimize:
            case kMacroActMaximize:
                for (int g = 0; g < 10; ++g)
                    if (kMacroGumpNames[g].minimizable) list->AddItem(g, kMacroGumpNames[g].name);
                break;
            case kMacroActUseSkill:
                // Skills appear in g_skillList.order, with unusable ones skipped.
                for (int k = 0; k < g_skillList.count; ++k) {
                    const int index = g_skillList.order[k];
                    if (MacroUsableSkill(index)) list->AddItem(index, g_skillList.names[index]);
                }
                break;
            case kMacroActCastSpell:
                // Every spell number that has a row is listed.
                for (int s = 0; s < SPELL_TABLE_SIZE; ++s)
                    if (const char* spell = MacroSpellName(s)) list->AddItem(s, spell);
                break;
            case kMacroActArmDisarm:
                list->AddItem(1, kMacroHands[0]);
                list->AddItem(2, kMacroHands[1]);
                break;
            default:
                break;
        }
    }
    // The list box is tied to the field it fills, takes mouse capture, and is given the current
    // mouse position at once, so its hover starts under the pointer.
    list->inputField.set(input);
    list->hovered = -1;
    list->visible = TRUE;
    list->PutInGump(nullptr);
    MouseManager::SetCapture(list);
    int mx = 0, my = 0;
    MouseManager::GetMousePos(&mx, &my);
    ScreenToGumpCoords(list, &mx, &my);
    list->HandleMouseDrag(mx, my);
}

void CMacroCmdGump::HandleButton(CGump* field) {
    CMacroListGump* list = list_;
    if (field == actionField_) {
        // RemoveRow deletes this row, hence the immediate return.
        if (actionField_->value == kMacroNoneChoice) {
            // The row goes; the list tells its own parent.  Nothing here
            // may touch the row afterwards.
            if (list) list->RemoveRow(this);
            return;
        }
        // A new action's field starts on its first choice: for UseSkill the
        // first usable skill, which need not be skill 0.
        const int action = actionField_->value;
        // Choosing the same action again keeps the argument as it is.
        if (action != argumentFor_) BuildArgument(action, MacroFirstChoice(action), nullptr);
    }
    // Every change is passed on, so the list can add a trailing empty row.
    if (list) list->HandleButton(this);
}

BOOL CMacroCmdGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CMacroCmdGump::HandleLButtonDown(int px, int py) {
    // A press raises the whole dialog (the list's parent) and makes ready to drag it.
    if (CGump* dialog = list_ ? list_->parent : nullptr) BringToFront(dialog, 0);
    held_ = TRUE;
    pressX_ = px;
    pressY_ = py;
}

void CMacroCmdGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

void CMacroCmdGump::HandleRButtonUp(int px, int py) {
    // Right clicks go to the parent, converted to its coordinates by adding this row's position.
    if (parent) parent->HandleRButtonUp(px + x, py + y);
}

void CMacroCmdGump::HandleMouseDrag(int px, int py) {
    CGump* dialog = list_ ? list_->parent : nullptr;
    if (!held_ || !dialog) return;
    dialog->DragMove(px, py, pressX_, pressY_);
}

// ---- CMacroListGump -----------------------------------------------------------

CMacroListGump::CMacroListGump(int xIn, int yIn, int widthIn, int heightIn, int art, int maxRows)
    : CGump(xIn, yIn, nullptr, nullptr, 1, widthIn, heightIn),
      art_(art),
      maxRows_(maxRows < 1          ? 1
               : maxRows > kMaxRows ? kMaxRows
                                    : maxRows) {
    name = "macro list gump";
    // The arrows carry owner values -1 and 1, the directions ScrollRows takes. Both start hidden
    // until UpdateArrows finds rows outside the view.
    up_ = new CButtonGump(widthIn - 8, 4, this, CButtonGump::PUSH, CButtonGump::UP,
                          &CGump::ForwardButtonPress, MacrokListUpArt, MacrokListUpArt + 1, 0);
    down_ =
        new CButtonGump(widthIn - 8, heightIn - 14, this, CButtonGump::PUSH, CButtonGump::UP,
                        &CGump::ForwardButtonPress, MacrokListDownArt, MacrokListDownArt + 1, 0);
    up_->ownerValue = -1;
    down_->ownerValue = 1;
    for (CButtonGump* button : {up_, down_}) {
        button->setOwnerValue = TRUE;
        button->visible = FALSE;
        button->PutInGump(this);
    }
}

CMacroListGump::~CMacroListGump() = default;

CMacroCmdGump* CMacroListGump::Row(int index) const {
    return index >= 0 && index < rowCount_ ? rows_[index] : nullptr;
}

// The row with the greatest y, or null when there are no rows.
CMacroCmdGump* CMacroListGump::Lowest() const {
    CMacroCmdGump* lowest = nullptr;
    for (int i = 0; i < rowCount_; ++i)
        if (!lowest || rows_[i]->y > lowest->y) lowest = rows_[i];
    return lowest;
}

// Up shows when a row sits above the first row slot, and down when a row would end past the
// height.
void CMacroListGump::UpdateArrows() {
    bool above = false, below = false;
    for (int i = 0; i < rowCount_; ++i) {
        if (rows_[i]->y < kFirstRowY) above = true;
        if (rows_[i]->y + kRowStep > height) below = true;
    }
    up_->visible = above;
    down_->visible = below;
}

CMacroCmdGump* CMacroListGump::AddRow(int action, int argument, const char* text) {
    // Returns null once maxRows_ rows exist.
    if (rowCount_ >= maxRows_) return nullptr;
    const CMacroCmdGump* lowest = Lowest();
    // A new row goes one step below the lowest row, or at kFirstRowY when there are none.
    const int rowY = lowest ? lowest->y + kRowStep : kFirstRowY;
    auto* row = new CMacroCmdGump(kRowX, rowY, CMacroCmdGump::kWidth, CMacroCmdGump::kHeight,
                                  action, argument, text);
    // A row is visible only when all of it lies in the view: its top past 7 and its bottom within
    // the height.
    row->visible = rowY > 7 && rowY + kRowStep <= height;
    row->list_ = this;
    row->PutInGump(this);
    rows_[rowCount_++] = row;
    UpdateArrows();
    return row;
}

void CMacroListGump::RemoveRow(CMacroCmdGump* row) {
    int index = -1;
    for (int i = 0; i < rowCount_; ++i)
        if (rows_[i] == row) index = i;
    if (index < 0) return;
    // Both tests run before removal. When the lowest row goes, or a full list's last row has an
    // action, an empty row is added at the end.
    const bool wasLowest = row == Lowest();
    const bool fullWithAction = rowCount_ == kMaxRows && rows_[rowCount_ - 1]->Action() != 0;
    for (int i = 0; i < rowCount_; ++i) {
        CMacroCmdGump* other = rows_[i];
        // Rows below the removed one move up a step. Only those that were inside the view have
        // their visibility recomputed.
        if (other->y <= row->y) continue;
        const bool wasInside = other->y > 7 && other->y < height;
        other->y -= kRowStep;
        if (wasInside) other->visible = other->y > 7 && other->y + kRowStep <= height;
    }
    for (int i = index; i + 1 < rowCount_; ++i) rows_[i] = rows_[i + 1];
    rows_[--rowCount_] = nullptr;
    delete row;
    // Example: removing the empty trailing row, which is the lowest, adds a fresh empty row below
    // the new lowest.
    if (wasLowest || fullWithAction) AddRow(0, 0, nullptr);
    UpdateArrows();
    if (parent) parent->HandleButton(this);
}

// Deletes the rows from the end of the array; the arrows are then updated.
void CMacroListGump::ClearRows() {
    while (rowCount_ > 0) {
        delete rows_[--rowCount_];
        rows_[rowCount_] = nullptr;
    }
    UpdateArrows();
}

void CMacroListGump::ScrollRows(int direction) {
    // Scrolling is refused in a direction whose arrow is hidden. Direction -1 moves every row down
    // a step to reveal those above.
    if (direction < 0 ? !up_->visible : !down_->visible) return;
    const int step = direction < 0 ? kRowStep : -kRowStep;
    for (int i = 0; i < rowCount_; ++i) {
        CMacroCmdGump* row = rows_[i];
        row->y += step;
        row->visible = row->y > 7 && row->y + kRowStep <= height;
    }
    UpdateArrows();
}

void CMacroListGump::HandleButton(CGump* child) {
    for (int i = 0; i < rowCount_; ++i) {
        if (rows_[i] != child) continue;
        // When the lowest row is given an action, an empty row is added below it while fewer than
        // kMaxRows rows exist, and AddRow still applies maxRows_.
        if (child == Lowest() && rowCount_ <= kMaxRows - 1 && rows_[i]->Action() != 0)
            AddRow(0, 0, nullptr);
        break;
    }
    if (parent) parent->HandleButton(this);
}

void CMacroListGump::HandleButtonPress(int id) {
    ScrollRows(id);
}

BOOL CMacroListGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CMacroListGump::HandleLButtonDown(int px, int py) {
    // Presses and drags on the list move its parent dialog.
    if (parent) BringToFront(parent, 0);
    held_ = TRUE;
    pressX_ = px;
    pressY_ = py;
}

void CMacroListGump::HandleLButtonUp(int, int) {
    held_ = FALSE;
    MouseManager::SetCapture(nullptr);
}

void CMacroListGump::HandleRButtonUp(int px, int py) {
    if (parent) parent->HandleRButtonUp(px + x, py + y);
}

void CMacroListGump::HandleMouseDrag(int px, int py) {
    if (!held_ || !parent) return;
    parent->DragMove(px, py, pressX_, pressY_);
}
