// OptionsGump: the window in which the player edits the client's settings
// (gump id 5000).  Its ten tabs and their settings come from the language
// section "options", so that every language words and arranges them; the
// code knows only the option keys (SavedOptions.h).  A tab shows a title, a
// description and a scrollable column of items (OptionItems.h); tab 4 holds
// the macro page and tab 9 the word-filter page, fixed controls on gump
// pages (OptionsPages.cpp).  The bottom row closes, applies, resets the tab,
// or applies and closes.
//
// The options layout, one string per line:
//
//   line 0        the notice shown after an Apply that needs a restart
//   "##"          starts a tab block; then "#TAB<digit>", the title line
//                 and the description line
//   label line    an item: its label, then a keyword line "#CHECKBOX",
//   keyword line  "#COLOR", "#HUE", "#RADIO [a|b]", "#UNIFONT",
//                 "#SLIDER [min-max]" or "#DUMMY", the option's name after
//                 its first "%"
//   "#END"        ends the layout (letter case aside)
//
// A line that fits none of these ends the reading; what came before stays.
#pragma once

#include <memory>
#include <vector>

#include "TWTypes.h"
#include "gumps/Gump.h"
#include "strings/USimStr.h"

class CButtonGump;
class CEditListGump;
class CGump;
class CHueGump;
class CInputControlGump;
class CThumbGump;
class CToggleControlGump;
class ColorOptionItem;
class LanguageSection;
class OptionItem;
class OptionsGump;
class OptionsPages;

// The options window's scroll bar: arrows 250/251 and 252/253, thumb 254,
// background 257 (top), 256 (repeated) and 255 (bottom).
class OptScrollBar : public CGump {
public:
    OptScrollBar(OptionsGump* owner);
    void Place(int x, int y, int height);
    void SetThumb(int position, int maximum);
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void Tick() override;
    void HandleButtonPress(int id) override;
    void HandleScroll(int position, int range, CGump* thumb) override;
    CThumbGump* Thumb() const { return thumb_; }

private:
    OptionsGump* owner_;
    CButtonGump* up_ = nullptr;
    CButtonGump* down_ = nullptr;
    CThumbGump* thumb_ = nullptr;
    CButtonGump* pressed_ = nullptr;
};

class OptionsGump : public CGump {
public:
    static constexpr int NUM_OPTION_TABS = 10;
    static constexpr int kHeight = 480;
    static constexpr int kColumnTop = 104, kColumnBottom = 400;
    static constexpr int kMacroTab = 4, kFilterTab = 9;

    // Made and placed in the middle of the screen, not yet linked.
    static OptionsGump* Create();
    OptionsGump();
    ~OptionsGump() override;

    // Reads the "options" section of the user's language.
    void LoadLayout();
    // Reads a layout given as its lines (the section's, or a test's).
    void LoadLayoutLines(const std::vector<USimStr>& lines);
    void AddGroup(int groupNum, const USimStr* title, const USimStr* description);
    void SetTab(int tab);
    void Redraw();
    void Apply();
    void ResetTab();
    void Scroll(int down);
    void ScrollTo(int position, int range);
    // The picker of a colour item closed (hue -1 or all ones: cancelled).
    void HueChosen(int hue);
    // Asked by a colour item: opens the picker unless one is open.
    void OpenHuePicker(ColorOptionItem* item);

    void HandleButtonPress(int id) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleButton(CGump* child) override;
    BOOL IsOptionsGump() override { return TRUE; }
    // Its desktop record, for the options window the manager opened: its place.
    void SaveToDesktop(DesktopWriter& writer) override;
    // The macro page's key field takes the next key pressed while it has
    // the focus.
    BOOL CapturesKeys() override { return page == kMacroTab; }
    CGump* GetKeyCaptureField() override;

    int CurrentTab() const { return currentTab_; }
    int ScrollOffset() const { return scrollOffset_; }
    const std::vector<std::unique_ptr<OptionItem>>& Items() const { return items_; }
    const USimStr& Title(int tab) const { return titles_[tab]; }
    const USimStr& Description(int tab) const { return descriptions_[tab]; }
    const USimStr& Notice() const { return notice_; }
    OptScrollBar* ScrollBar() const { return scrollBar_; }
    OptionsPages* Pages() const { return pages_.get(); }
    // The tab button's art and place.
    static int TabArt(int tab, BOOL selected);
    int TabX(int tab) const;
    static int TabY(int tab) { return 45 + 66 * (tab % 5); }

    // Set by items whose Reset changed their value.
    M_BYTE changed = 0;

private:
    void Build();
    // Calls visit(item, top) for each item of the current tab shown in the
    // column, top to bottom; visit returns false to stop.
    template <class Visit>
    void WalkColumn(Visit visit);
    int TabCount(int tab) const;

    std::vector<std::unique_ptr<OptionItem>> items_;
    USimStr titles_[NUM_OPTION_TABS];
    USimStr descriptions_[NUM_OPTION_TABS];
    USimStr notice_;
    int currentTab_ = -1;
    int scrollOffset_ = 0;
    int scrollMax_ = 0;
    BOOL pressed_ = FALSE;
    int pressX_ = 0, pressY_ = 0;
    OptionItem* dragTarget_ = nullptr;
    int dragTop_ = 0;
    OptScrollBar* scrollBar_ = nullptr;
    std::unique_ptr<OptionsPages> pages_;

    // Only one picker of the options window is open at a time.
    static ColorOptionItem* pendingColour_;
    static CHueGump* huePicker_;
};
