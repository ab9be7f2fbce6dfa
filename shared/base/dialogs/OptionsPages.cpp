/*
 * Builds and runs the fixed controls of the macro tab and the word-filter tab, each placed on its
 * own gump page of the options window. The macro page edits a working copy of the client's macros:
 * the add, delete, previous and next buttons move the selection, and ChildChanged writes the key
 * field, the modifier toggles and the action list into the selected macro. The filter page holds
 * two toggles, the ignore list and a word list that stays on a hidden page until its button is
 * pressed; the password pages change the filter password or unlock the tab. Apply hands everything
 * to the DialogButtonCallbacks service and reloads the lists whenever a save reports that it
 * merged entries.
 */
#include "dialogs/OptionsPages.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "FrameBuf.h"
#include "Platform.h"
#include "Service.h"
#include "TWReport.h"
#include "config/Config.h"
#include "dialogs/DialogLinks.h"
#include "dialogs/EditListGump.h"
#include "dialogs/MacroGumps.h"
#include "dialogs/OptionItems.h"
#include "dialogs/OptionsGump.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/SmallGumps.h"
#include "gumps/ToggleControlGump.h"
#include "resources/FontManager.h"
#include "resources/UnicodeFont.h"

namespace {

constexpr int kToggleOffArt = 2151, kToggleOnArt = 2153;
constexpr int kToggleHoverOffArt = 2152, kToggleHoverOnArt = 2154;
// An ignored name fills its 30 bytes in "ignore.lst": a row of 29
// characters would cut such a name at every Apply.
constexpr int kIgnoreArt = 2433, kMaxIgnored = 20, kIgnoredNameLength = 30;
constexpr int kPasswordArt = 2440, kPasswordLength = 29;
constexpr int kProfanityArt = 2431, kMaxWords = 80, kWordLength = 29;
constexpr int kFieldHue = 902;
// The last row of the ignore list, offered for a new name and never saved.
constexpr const char* kNewRow = "(new)";
constexpr const char* kProfanityPrompt = "Click to edit Profanity List";
constexpr int kProfanityPromptWidth = 152;

// The places of the filter tab's first four labels.
constexpr int kFilterLabels[][2] = {{162, 115}, {312, 115}, {162, 247}, {332, 247}};
// The password pages' fields are named by the next labels of the filter
// tab's layout, each over its field: the new password and the same again
// (items 5 and 6), and the password that unlocks the tab (item 7).
constexpr int kPasswordChangeLabels[][2] = {{213, 126}, {212, 174}};
constexpr int kPasswordEntryLabels[][2] = {{210, 152}};
// AddLabels skips this many of the filter tab's items before the password labels.
constexpr int kFirstPasswordLabel = 4;
constexpr int kMacroLabels[][2] = {{147, 135}, {212, 163}, {294, 135},
                                   {294, 163}, {294, 191}, {147, 215}};
constexpr int kKeyFieldArt = 2443;
// The modifier toggles, in the order of the macro's flags.
constexpr int kModifierY[3] = {186, 158, 130};
// This bit is masked off the stored key symbol before the key is named.
constexpr M_DWORD kKeySymBit = 0x40000000;

// The name a key is known by in "macros.txt" ("" without one).
std::string MacroKeyName(M_DWORD keysym) {
    char name[64] = "";
    // Without platform hooks every key has an empty name.
    if (tw::Service<PlatformHooks>::IsInstalled())
        KeyName(static_cast<int>(keysym), name, sizeof name);
    return name;
}

DialogButtonCallbacks* PagesApp() {
    // Null when no callback service is installed; every caller checks, and the pages then stay
    // empty.
    return tw::Service<DialogButtonCallbacks>::IsInstalled() ? &DialogButtonCallbacks::Get()
                                                             : nullptr;
}

}  // namespace

OptionsPages::OptionsPages(OptionsGump* gump) : gump_(gump) {}

// The controls are the window's children and go with it.
OptionsPages::~OptionsPages() = default;

void OptionsPages::Build() {
    BuildMacroPage();
    BuildFilterPage();
    BuildPasswordPages();
}

CToggleControlGump* OptionsPages::AddToggle(int x, int y, int state, int page) {
    auto* toggle = new CToggleControlGump(x, y, gump_, kToggleOffArt, kToggleOnArt, 0, 0, nullptr,
                                          state ? 1 : 0, kToggleOffArt, kToggleOnArt);
    toggle->hoverArtOff = kToggleHoverOffArt;
    toggle->hoverArtOn = kToggleHoverOnArt;
    toggle->page = static_cast<M_BYTE>(page);
    toggle->PutInGump(gump_);
    return toggle;
}

CButtonGump* OptionsPages::AddButton(int x, int y, int up, int pressed, int hover, int id,
                                     int page) {
    auto* button = new CButtonGump(x, y, gump_, CButtonGump::PUSH, CButtonGump::UP,
                                   &CGump::ForwardButtonPress, up, pressed, page);
    button->hoverArt = hover;
    button->ownerValue = id;
    button->setOwnerValue = TRUE;
    button->PutInGump(gump_);
    return button;
}

// Each label one line of Unicode font 0 in the items' text colour.
void OptionsPages::AddLabels(int tab, const int (*places)[2], int count, int page, int first) {
    // n starts at -first, so the tab's first `first` items are skipped. With first 4 and count 2,
    // the tab's items 4 and 5 take places[0] and places[1], and the loop stops when n reaches 2.
    int n = -first;
    for (const auto& item : gump_->Items()) {
        if (item->tab != tab) continue;
        if (n == count) break;
        if (n < 0) {
            ++n;
            continue;
        }
        const int* place = places[n++];
        OptionFontScope font;
        int w = 0, h = 0, base = 0;
        UnicodeCalcInfoLine(item->label.c_str(), &w, &h, &base);
        // A label with no size still uses up its place, because n was advanced first.
        if (w <= 0 || h <= 0) continue;
        // The width is rounded up to even: 13 becomes 14.
        w += w & 1;
        // The label is drawn into a buffer with frame pitch, so UnicodeDrawString's row stride
        // holds, and then copied into w-wide rows.
        std::vector<M_WORD> pixels(static_cast<size_t>(FramePitch(w)) * h, 0);
        UnicodeDrawString(BlitTarget(pixels.data(), FramePitch(w), w, h), item->label.c_str(), 0, 0,
                          OptionItem::kTextColour);
        // The picture's rows are w pixels apart.
        std::vector<M_WORD> packed(static_cast<size_t>(w) * h);
        for (int row = 0; row < h; ++row)
            std::copy_n(pixels.data() + static_cast<size_t>(row) * FramePitch(w), w,
                        packed.data() + static_cast<size_t>(row) * w);
        auto* label = new CDumbGump(place[0], place[1], 0, w, h, 0, packed.data(), -1);
        label->page = static_cast<M_BYTE>(page);
        label->PutInGump(gump_);
    }
}

// ---- The macro page ----

void OptionsPages::BuildMacroPage() {
    // The page edits a copy; the client's macros change only in Apply.
    if (DialogButtonCallbacks* app = PagesApp()) macros_ = app->Macros();
    selected_ = macros_.empty() ? -1 : 0;
    keyField_ =
        new CInputControlGump(CInputControlGump::SizedFromArt{}, 143, 163, gump_, kKeyFieldArt,
                              kKeyFieldArt, 0, 29, 1, kFieldHue, TRUE, FALSE, 0);
    keyField_->page = kMacroPage;
    keyField_->PutInGump(gump_);
    for (int i = 0; i < 3; ++i) modifiers_[i] = AddToggle(258, kModifierY[i], 0, kMacroPage);
    // Buttons 10 to 13 add, delete, select the previous and select the next macro.
    AddButton(162, 111, 2460, 2461, 2462, 10, kMacroPage);
    AddButton(215, 111, 2463, 2464, 2465, 11, kMacroPage);
    AddButton(283, 111, 2466, 2467, 2468, 12, kMacroPage);
    AddButton(367, 111, 2469, 2470, 2471, 13, kMacroPage);
    actions_ = new CMacroListGump(130, 220, 314, 70, 0, CMacroListGump::kMaxRows);
    actions_->page = kMacroPage;
    actions_->PutInGump(gump_);
    AddLabels(OptionsGump::kMacroTab, kMacroLabels, 6, kMacroPage);
    RefreshMacroPage();
}

void OptionsPages::RefreshMacroPage() {
    // With no selection the key field, the toggles and the list are cleared.
    const MacroRecord* macro = selected_ >= 0 ? &macros_[selected_] : nullptr;
    if (keyField_) {
        // The key field shows the selected macro's key by name, with the flag bit removed.
        keyField_->SetText(macro ? MacroKeyName(macro->keySym & ~kKeySymBit).c_str() : "");
        keyField_->RedrawText();
    }
    for (int i = 0; i < 3; ++i)
        if (modifiers_[i]) modifiers_[i]->SetState(macro && macro->modifiers[i] ? 1 : 0);
    if (actions_) {
        actions_->ClearRows();
        if (macro)
            for (const MacroRecord::Action& a : macro->actions)
                actions_->AddRow(a.action, a.argument, a.hasText ? a.text.c_str() : nullptr);
        // A full list has no room for the empty row.
        actions_->AddRow(0, 0, nullptr);
    }
}

void OptionsPages::SelectMacro(int index) {
    // An index of -1, as left after deleting the last macro, clears the page.
    selected_ = index;
    RefreshMacroPage();
}

// ---- The word-filter page ----

void OptionsPages::BuildFilterPage() {
    // Both toggles start from the settings as they stand when the window is built.
    obscenity_ = AddToggle(128, 110, ObscenityFilter, kFilterPage);
    passwordOn_ = AddToggle(128, 242, FilterPWOn, kFilterPage);

    ignore_ = CEditListGump::CreateLabelled(291, 141, kIgnoreArt, kMaxIgnored, kIgnoredNameLength);
    if (ignore_) {
        ignore_->page = kFilterPage;
        ignore_->PutInGump(gump_);
        // The list art's arrows stand 6 pixels left of where the list puts
        // them.
        for (CGump* c = ignore_->firstChild; c; c = c->next)
            if (c->IsButtonGump()) c->x -= 6;
        // The ignore list holds the service's names, each with its serial as the row's value, and
        // then the "(new)" row.
        if (DialogButtonCallbacks* app = PagesApp())
            for (const auto& entry : app->IgnoreList())
                ignore_->AddEntry(entry.name.c_str(), static_cast<int>(entry.serial));
        ignore_->AddEntry(kNewRow, 0);
    }

    // The word list waits on the hidden page behind its button.
    if (DialogButtonCallbacks* app = PagesApp()) {
        profanity_ = app->MakeWordEditList(122, 141, kProfanityArt, kMaxWords, kWordLength);
        if (profanity_) {
            profanity_->page = kHiddenPage;
            profanity_->PutInGump(gump_);
            for (const auto& word : app->WordList()) app->AddWordEntry(profanity_, word);
            // An empty word gives the list its empty row for a new word.
            app->AddWordEntry(profanity_, {});
        }
    }
    // Button 2, drawn over where the word list will appear, reveals the list.
    profanityButton_ = AddButton(122, 141, 210, 211, 0, 2, kFilterPage);
    int w = 0, h = 0;
    int base = 0;
    FontManager::CalcInfoWrap(1, kProfanityPrompt, kProfanityPromptWidth, &w, &h, &base, 0);
    if (w > 0 && h > 0) {
        // The lines are centred in the wrap width: a picture only as wide
        // as the widest line cut that line's end off.
        w = std::max(w, kProfanityPromptWidth);
        w += w & 1;
        std::vector<M_WORD> pixels(static_cast<size_t>(w) * h, 0);
        // The prompt is drawn with font 1, wrapped at 152 pixels, into a buffer whose row stride
        // is its width.
        FontManager::DrawstringBuf(0, 0, 1, kFieldHue, kProfanityPrompt, kProfanityPromptWidth,
                                   BlitTarget(pixels.data(), w, w, h), 0, 0, TRUE);
        auto* text = new CDumbGump(132, 160, 0, w, h, 0, pixels.data(), -1);
        text->page = kFilterPage;
        text->PutInGump(gump_);
        profanityText_ = text;
    }
    // Button 3 opens the password change page.
    AddButton(300, 242, 2472, 2473, 2474, 3, kFilterPage);
    AddLabels(OptionsGump::kFilterTab, kFilterLabels, 4, kFilterPage);
}

void OptionsPages::BuildPasswordPages() {
    auto field = [this](int x, int y, int page) {
        auto* f =
            new CInputControlGump(CInputControlGump::SizedFromArt{}, x, y, gump_, kPasswordArt,
                                  kPasswordArt, 0, kPasswordLength, 1, kFieldHue, TRUE, FALSE, 0);
        // Every password field shows masked text.
        f->masked = TRUE;
        f->page = static_cast<M_BYTE>(page);
        f->PutInGump(gump_);
        return f;
    };
    newPassword_[0] = field(213, 145, kPasswordChangePage);
    newPassword_[1] = field(212, 193, kPasswordChangePage);
    // Button 4 returns to the filter page without changing anything; button 5 stores the new
    // password.
    AddButton(234, 227, 2455, 2454, 2453, 4, kPasswordChangePage);
    AddButton(305, 226, 2450, 2451, 2452, 5, kPasswordChangePage);
    AddLabels(OptionsGump::kFilterTab, kPasswordChangeLabels, 2, kPasswordChangePage,
              kFirstPasswordLabel);
    // The entry page and its unlock button 1 are made only when the password filter is on as the
    // window is built, and Locked depends on that entry field.
    if (FilterPWOn) {
        entry_ = field(210, 171, kPasswordEntryPage);
        AddButton(272, 203, 2450, 2451, 2452, 1, kPasswordEntryPage);
        AddLabels(OptionsGump::kFilterTab, kPasswordEntryLabels, 1, kPasswordEntryPage,
                  kFirstPasswordLabel + 2);
    }
}

BOOL OptionsPages::Locked() const {
    // The filter password guards the page while one is set and the window
    // has not been unlocked.
    return entry_ && !unlocked_ && FilterPassword[0];
}

int OptionsPages::FilterPage() const {
    return Locked() ? kPasswordEntryPage : kFilterPage;
}

void OptionsPages::HandleButtonPress(int id) {
    switch (id) {
        case 1:
            // A match unlocks the tab for the rest of this window's life; a mismatch shows a
            // message and leaves the page as it is.
            if (entry_ && strcmp(entry_->text, FilterPassword) == 0) {
                unlocked_ = TRUE;
                gump_->page = kFilterPage;
            } else {
                CGumpManager::OpenWaitingGump("Password incorrect!", gump_, 1, 0, 0);
            }
            return;
        case 2:
            // The button and its prompt go to the hidden page and the word list takes their place
            // on the filter page.
            if (profanityButton_) profanityButton_->page = kHiddenPage;
            if (profanityText_) profanityText_->page = kHiddenPage;
            if (profanity_) profanity_->page = kFilterPage;
            return;
        case 3:
            gump_->page = kPasswordChangePage;
            // Both new password fields start empty each time the change page opens.
            for (CInputControlGump* f : newPassword_)
                if (f) {
                    f->SetText("");
                    f->RedrawText();
                }
            return;
        case 4:
            gump_->page = kFilterPage;
            return;
        case 5:
            if (newPassword_[0] && newPassword_[1] &&
                strcmp(newPassword_[0]->text, newPassword_[1]->text) == 0) {
                // The fields take 29 characters, what the setting holds.
                const size_t n = strnlen(newPassword_[0]->text, sizeof FilterPassword - 1);
                // n is at most sizeof FilterPassword minus 1, so the terminator written next stays
                // inside the array.
                memcpy(FilterPassword, newPassword_[0]->text, n);
                FilterPassword[n] = 0;
                gump_->page = kFilterPage;
            } else {
                CGumpManager::OpenWaitingGump("Passwords did not match!", gump_, 1, 0, 0);
            }
            return;
        case 10:
        case 11:
        case 12:
        case 13:
            // Focus is taken from the key field first, so it stops capturing keys for the macro
            // that is being left.
            if (keyField_ && g_focusGump == keyField_) CGumpManager::DeactivateGump();
            if (id == 10) {
                macros_.emplace_back();
                SelectMacro(static_cast<int>(macros_.size()) - 1);
            } else if (id == 11 && selected_ >= 0) {
                // Deleting selection 2 of 3 selects the new last, 1; deleting the only macro
                // selects -1.
                macros_.erase(macros_.begin() + selected_);
                // The next macro, else the one before, else none.
                SelectMacro(selected_ < static_cast<int>(macros_.size()) ? selected_
                                                                         : selected_ - 1);
            } else if (id == 12 && selected_ > 0) {
                SelectMacro(selected_ - 1);
            } else if (id == 13 && selected_ >= 0 &&
                       selected_ + 1 < static_cast<int>(macros_.size())) {
                SelectMacro(selected_ + 1);
            }
            return;
        default:
            return;
    }
}

void OptionsPages::ChildChanged(CGump* child) {
    // Changes arrive only while a macro is selected; otherwise they are dropped.
    if (selected_ < 0 || !child) return;
    MacroRecord& macro = macros_[selected_];
    if (child == keyField_) {
        // The key field's change means a key was captured; its code and symbol are taken from the
        // globals the capture filled.
        macro.keyCode = g_lastCapturedKey;
        macro.keySym = g_lastCapturedKeySym;
        RefreshMacroPage();
        return;
    }
    if (child == actions_) {
        // The actions are rebuilt from every row, in order, so deleted and reordered rows are
        // reflected.
        macro.actions.clear();
        for (int i = 0; i < actions_->RowCount(); ++i) {
            const CMacroCmdGump* row = actions_->Row(i);
            // An empty row is no action; a kept line is.
            const char* text = row ? row->Text() : nullptr;
            if (!row || (row->Action() == 0 && !text)) continue;
            macro.actions.push_back(
                {row->Action(), row->Argument(), text != nullptr, text ? text : ""});
        }
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (child == modifiers_[i]) macro.modifiers[i] = modifiers_[i]->State() ? 1 : 0;
}

void OptionsPages::Apply() {
    TWReport::print("OptionsGump::Apply: handle macros.\n");
    DialogButtonCallbacks* app = PagesApp();
    // The service gets the macros before it saves them, so what is written is this page's copy.
    if (app) app->SetMacros(macros_);
    TWReport::print("OptionsGump::Apply: save macros.\n");
    if (app && app->SaveMacros()) {
        // Macros written into the file meanwhile joined the client's: the
        // page shows them, and the next Apply keeps them.
        macros_ = app->Macros();
        // The selection is pulled back into the reloaded list, or set to the first macro if it was
        // empty before.
        if (selected_ >= static_cast<int>(macros_.size()))
            selected_ = static_cast<int>(macros_.size()) - 1;
        if (selected_ < 0 && !macros_.empty()) selected_ = 0;
        RefreshMacroPage();
    }
    TWReport::print("OptionsGump::Apply: handle filters.\n");
    if (obscenity_ && obscenity_->page == kFilterPage) {
        // The password switch is read from its toggle at each Apply; the password itself was
        // stored when it was changed.
        FilterPWOn = passwordOn_ && passwordOn_->State();
        if (ignore_ && app) {
            // The last row is the "(new)" row, never an entry; a full list
            // has none, and its last row is a name.
            std::vector<DialogButtonCallbacks::IgnoredName> names;
            for (int i = 0; i < ignore_->Count(); ++i) {
                const CInputControlGump* row = ignore_->Row(i);
                const bool last = i + 1 == ignore_->Count();
                // Rows "a", "b", "(new)" give the names a and b; an empty last row is dropped as
                // well.
                if (last && (!row->text[0] || strcmp(row->text, kNewRow) == 0)) break;
                names.push_back({row->text, static_cast<M_DWORD>(row->value)});
            }
            app->SetIgnoreList(names);
        }
        ObscenityFilter = obscenity_->State();
        // The empty row for a new word is never a word; a full list has
        // none, and its last row is a word.
        if (profanity_ && app) {
            std::vector<DialogButtonCallbacks::Word> words;
            // Empty words, the new-word row among them, are left out.
            for (auto& word : app->WordEntries(profanity_))
                if (!word.empty()) words.push_back(std::move(word));
            app->SetWordList(words);
        }
    }
    TWReport::print("OptionsGump::Apply: save filters.\n");
    if (app) {
        // Entries another client saved meanwhile joined the lists: the page
        // shows them, and the next Apply keeps them.
        if (app->SaveWordLists(0) && profanity_) {
            app->RemoveWordEntries(profanity_);
            for (const auto& word : app->WordList()) app->AddWordEntry(profanity_, word);
            app->AddWordEntry(profanity_, {});
        }
        if (app->SaveWordLists(1) && ignore_) {
            while (ignore_->Count() > 0) ignore_->RemoveEntry(ignore_->Row(0));
            for (const auto& entry : app->IgnoreList())
                ignore_->AddEntry(entry.name.c_str(), static_cast<int>(entry.serial));
            ignore_->AddEntry(kNewRow, 0);
        }
    }
}

void OptionsPages::ResetFilterPage() {
    // A locked tab is left alone. Reset clears only the obscenity toggle and the word list; the
    // ignore list and the password switch keep their values.
    if (Locked() || !obscenity_ || obscenity_->page != kFilterPage) return;
    obscenity_->SetState(0);
    DialogButtonCallbacks* app = PagesApp();
    if (profanity_ && app) {
        app->RemoveWordEntries(profanity_);
        app->AddWordEntry(profanity_, {});
    }
}
