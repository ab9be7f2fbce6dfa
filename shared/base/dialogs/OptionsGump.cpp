/*
 * Builds the options window, fills its tabs from the layout lines, draws the current tab's title,
 * description and column of items, and routes mouse, scroll and button input to the items, the
 * macro and filter pages and the scroll bar. Construction loads the layout before Build, so the
 * items exist when SetTab(0) counts them and draws them. The column's contents depend on
 * currentTab_ and scrollOffset_, and WalkColumn is used by both drawing and hit testing, so a
 * click lands on exactly the item that was drawn there. Apply hands each item and then the pages
 * their turn before the configuration is saved. A colour item's picker reports back through
 * PickedHue and the statics pendingColour_ and huePicker_, which allow one picker at a time.
 */
#include "dialogs/OptionsGump.h"

#include <algorithm>
#include <cstring>

#include "ConfigurationManager.h"
#include "FrameBuf.h"
#include "TWReport.h"
#include "config/Config.h"
#include "dialogs/HueGump.h"
#include "dialogs/OptionItems.h"
#include "dialogs/OptionsPages.h"
#include "dialogs/SavedOptions.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/MouseManager.h"
#include "gumps/TiledDraw.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"
#include "resources/UnicodeFont.h"
#include "strings/LanguageManager.h"
#include "view/WorldView.h"

// Static, so a second picker stays blocked even if a second window were made; HueChosen and the
// destructor both clear it.
ColorOptionItem* OptionsGump::pendingColour_ = nullptr;
CHueGump* OptionsGump::huePicker_ = nullptr;

namespace {

constexpr int kFrameArt = 2600;
constexpr int kFrameX = 50, kFrameWidth = 550, kFrameHeight = 450;
constexpr int kLeftEdgeArt = 203, kRightEdgeArt = 202;
constexpr int kScrollArts[] = {255, 256, 257};
constexpr int kScrollX = 565, kScrollY = 45, kScrollHeight = 360;
constexpr int kOptionsGumpButtonY = 405;

// One bottom button: its x, its up, pressed and hover arts, and the id it sends to
// HandleButtonPress.
struct BottomButton {
    int x, up, pressed, hover, id;
};
// From left to right the ids are 20, 22, 23 and 21: close, apply, reset the tab, and apply and
// close.
constexpr BottomButton kBottomButtons[] = {
    {164, 243, 241, 242, 20},
    {258, 239, 240, 238, 22},
    {356, 246, 244, 245, 23},
    {453, 249, 248, 247, 21},
};

// Unselected and selected art of each tab.
constexpr int kTabArts[OptionsGump::NUM_OPTION_TABS][2] = {
    {218, 217}, {220, 219}, {222, 221}, {224, 223}, {237, 236},
    {226, 225}, {228, 227}, {230, 229}, {232, 231}, {235, 234},
};

// The only options window there is (gump id 5000 is opened once).
OptionsGump* s_open = nullptr;

// The picker's callback reaches the window through s_open, so a hue that arrives after the window
// is gone is dropped.
void PickedHue(int hue) {
    if (s_open) s_open->HueChosen(hue);
}

}  // namespace

OptionsGump* OptionsGump::Create() {
    return new OptionsGump();
}

// s_open is set before the layout is read, so a picker opened later can route back to this window.
OptionsGump::OptionsGump() : CGump(0, 0, nullptr, nullptr, 1, 0, 0) {
    name = "OptionsGump";
    s_open = this;
    LoadLayout();
    Build();
}

void OptionsGump::Build() {
    // The window spans the framed area plus both edge arts and 5 more pixels, and is centred on
    // the display.
    width = kFrameWidth + GumpArtWidth(kLeftEdgeArt) + GumpArtWidth(kRightEdgeArt) + 5;
    height = kHeight;
    x = (g_displayWidth - width) / 2;
    y = (g_displayHeight - height) / 2;
    pitch = FramePitch(width);
    NewFrameBlock(0, width, height);
    for (const BottomButton& b : kBottomButtons) {
        auto* button =
            new CButtonGump(b.x, kOptionsGumpButtonY, this, CButtonGump::PUSH, CButtonGump::UP,
                            &CGump::ForwardButtonPress, b.up, b.pressed, 0);
        button->hoverArt = b.hover;
        button->ownerValue = b.id;
        button->setOwnerValue = TRUE;
        button->PutInGump(this);
    }
    pages_ = std::make_unique<OptionsPages>(this);
    pages_->Build();
    // The scroll bar is made only if at least one of its three background arts has a size; without
    // it the column still scrolls through Scroll and ScrollTo, but nothing calls them from a bar.
    bool scrollArt = false;
    for (int art : kScrollArts) {
        int w = 0, h = 0;
        GetGumpArtSize(art, &w, &h);
        scrollArt = scrollArt || w > 0 || h > 0;
    }
    if (scrollArt) {
        scrollBar_ = new OptScrollBar(this);
        scrollBar_->Place(kScrollX, kScrollY, kScrollHeight);
    }
    // currentTab_ starts at -1, so SetTab(0) does not return early and it sets the scroll range
    // and draws the first tab.
    SetTab(0);
    Redraw();
}

void OptionsGump::SaveToDesktop(DesktopWriter& writer) {
    // Only the window the manager holds as its config gump writes a desktop record.
    if (this == CGumpManager::configGump) writer.AddPlaced(DSK_CLIENTCFG, *this);
}

OptionsGump::~OptionsGump() {
    pages_.reset();
    pendingColour_ = nullptr;
    // huePicker_ is cleared first and the callback detached, so the picker can no longer send a
    // hue through PickedHue while it is deleted.
    if (huePicker_) {
        CHueGump* picker = huePicker_;
        huePicker_ = nullptr;
        picker->optionCallback = nullptr;
        delete picker;
    }
    if (s_open == this) s_open = nullptr;
}

// ---- The layout ----

void OptionsGump::LoadLayout() {
    LanguageSection* section = LanguageManager::loadSection(
        "options", LanguageManager::getUserLanguageCode(), "options", FALSE, FALSE);
    if (!section || !section->isLoaded()) {
        TWReport::warning(
            "OptionsGump::LoadLayout: no 'options' section; the window has no items.\n");
        return;
    }
    std::vector<USimStr> lines;
    for (int i = 0; i < section->getNumStrings(); ++i) {
        const USimStr* line = section->getStr(i);
        // A missing string becomes an empty line, so the line numbers stay the same as the
        // section's.
        lines.push_back(line ? *line : USimStr());
    }
    LoadLayoutLines(lines);
}

void OptionsGump::LoadLayoutLines(const std::vector<USimStr>& lines) {
    OptionsLayout layout = ParseOptionsLayout(lines);
    // An empty list of lines leaves the notice, titles and items untouched.
    if (lines.empty()) return;
    notice_ = layout.notice;
    // Only a tab with a title or a description is given a group; the others keep empty strings.
    for (int tab = 0; tab < NUM_OPTION_TABS; ++tab)
        if (!layout.titles[tab].isEmpty() || !layout.descriptions[tab].isEmpty())
            AddGroup(tab, &layout.titles[tab], &layout.descriptions[tab]);
    for (const OptionsLayoutItem& entry : layout.items)
        items_.push_back(MakeOptionItem(entry, this));
}

void OptionsGump::AddGroup(int groupNum, const USimStr* title, const USimStr* description) {
    // A group number outside 0 to 9 is ignored, and a null title or description stores an empty
    // string.
    if (groupNum < 0 || groupNum >= NUM_OPTION_TABS) return;
    titles_[groupNum] = title ? *title : USimStr();
    descriptions_[groupNum] = description ? *description : USimStr();
}

// ---- Tabs, drawing and the column ----

int OptionsGump::TabArt(int tab, BOOL selected) {
    if (tab < 0 || tab >= NUM_OPTION_TABS) return 0;
    return kTabArts[tab][selected ? 1 : 0];
}

int OptionsGump::TabX(int tab) const {
    // Tabs 0 to 4 hang on the left edge and tabs 5 to 9 on the right edge, 57 pixels in from the
    // width; TabY repeats every five tabs.
    return tab < 5 ? 10 : width - 57;
}

int OptionsGump::TabCount(int tab) const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                          [tab](const auto& item) { return item->tab == tab; }));
}

template <class Visit>
void OptionsGump::WalkColumn(Visit visit) {
    // The first scrollOffset_ items of the tab are skipped, and the walk stops at the first item
    // that would cross kColumnBottom. For example, with items 30 high the first shown item stands
    // at 104, and nine fit, the last at 344, because a tenth at 374 would end at 404.
    int top = kColumnTop, skipped = 0;
    for (const auto& item : items_) {
        if (item->tab != currentTab_) continue;
        if (skipped++ < scrollOffset_) continue;
        const int h = item->GetHeight();
        if (top + h > kColumnBottom) break;
        if (!visit(item.get(), top, h)) break;
        top += h;
    }
}

void OptionsGump::SetTab(int tab) {
    if (tab == currentTab_ || tab < 0 || tab >= NUM_OPTION_TABS) return;
    // Leaving the macro or filter tab returns the window to page 0; on entering one, page is set
    // only after Redraw, to the macro page or to whichever filter page Locked selects.
    if (currentTab_ == kMacroTab || currentTab_ == kFilterTab) page = 0;
    currentTab_ = tab;
    scrollOffset_ = 0;
    // One scroll step per item, so the largest offset puts the tab's last item at the top; the
    // macro and filter tabs have fixed pages and do not scroll.
    scrollMax_ = tab == kMacroTab || tab == kFilterTab ? 0 : std::max(TabCount(tab) - 1, 0);
    if (scrollBar_) scrollBar_->SetThumb(0, scrollMax_);
    Redraw();
    if (tab == kMacroTab) page = kMacroTab;
    if (tab == kFilterTab) page = static_cast<M_BYTE>(pages_ ? pages_->FilterPage() : kFilterTab);
}

void OptionsGump::Redraw() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    // The whole frame is cleared to 0 before drawing, so nothing from the previous tab or scroll
    // position remains.
    memset(pixels, 0, sizeof(M_WORD) * FramePitch(width) * height);
    const BlitTarget frame(pixels, FramePitch(width), width, height);
    // The font scope covers the title, the description and every item's Draw in the column below.
    OptionFontScope font;
    DrawTiledFrameAt(kFrameX, 0, kFrameWidth, kFrameHeight, kFrameArt, pixels - 2, TRUE);
    for (int tab = 0; tab < NUM_OPTION_TABS; ++tab)
        DrawGumpArt(CopySpanTransparent, TabArt(tab, tab == currentTab_), TabX(tab), TabY(tab),
                    frame);
    if (currentTab_ >= 0) {
        const USimStr& title = titles_[currentTab_];
        const int titleWidth = UnicodeGetStringWidth(title.c_str());
        // The title is centred across the window at y 20; the description wraps at width minus
        // 150, from (70, 50).
        UnicodeDrawString(frame, title.c_str(), (width - titleWidth) / 2, 20,
                          OptionItem::kTextColour);
        UnicodeDrawStringBuf(frame, width - 150, descriptions_[currentTab_].c_str(), 70, 50,
                             OptionItem::kTextColour, FALSE);
    }
    WalkColumn([&](OptionItem* item, int top, int) {
        item->Draw(frame, top);
        return true;
    });
}

// ---- Mouse ----

void OptionsGump::HandleLButtonDown(int px, int py) {
    pressX_ = px;
    pressY_ = py;
    pressed_ = TRUE;
    BringToFront(this, 0);
    // The tab arts are hit tested first, on their own pixels, so a click on a tab never reaches
    // the column.
    for (int tab = 0; tab < NUM_OPTION_TABS; ++tab) {
        const int art = TabArt(tab, tab == currentTab_);
        if (GumpArtHitTest(art, px - TabX(tab), py - TabY(tab))) {
            SetTab(tab);
            return;
        }
    }
    WalkColumn([&](OptionItem* item, int top, int h) {
        // Returning true moves on to the next item; once the item under the point has seen the
        // click, false stops the walk, so only that one item gets it.
        if (py < top || py >= top + h) return true;
        if (item->HandleClick(px, py, top)) {
            // The item and its top are kept so every later drag goes to the same item, measured
            // from that top, even after the pointer leaves it.
            dragTarget_ = item;
            dragTop_ = top;
        }
        return false;
    });
}

void OptionsGump::HandleMouseDrag(int px, int py) {
    if (!pressed_) return;
    if (dragTarget_) {
        dragTarget_->HandleClick(px, py, dragTop_);
        return;
    }
    // A drag that began on nothing that wants it moves the whole window, relative to where the
    // button went down.
    DragMove(px, py, pressX_, pressY_);
}

void OptionsGump::HandleLButtonUp(int, int) {
    pressed_ = FALSE;
    dragTarget_ = nullptr;
    MouseManager::SetCapture(nullptr);
}

void OptionsGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    // A right button release closes the window; nothing uses this after the delete.
    delete this;
}

// ---- Scrolling ----

void OptionsGump::Scroll(int down) {
    const int before = scrollOffset_;
    if (down) {
        if (scrollOffset_ < scrollMax_) ++scrollOffset_;
    } else if (scrollOffset_ > 0) {
        --scrollOffset_;
    }
    // At either end the offset does not change, so neither the thumb nor the frame is redrawn.
    if (scrollOffset_ == before) return;
    if (scrollBar_) scrollBar_->SetThumb(scrollOffset_, scrollMax_);
    Redraw();
}

void OptionsGump::ScrollTo(int position, int range) {
    if (position == scrollOffset_ || range <= 0) return;
    // The thumb's position is scaled into item steps: position 30 of range 60 with scrollMax_ 8
    // gives offset 4; the clamp keeps rounding and overshoot inside 0 to scrollMax_.
    scrollOffset_ = std::clamp(position * scrollMax_ / range, 0, scrollMax_);
    Redraw();
}

// ---- Buttons, Apply and Reset ----

void OptionsGump::HandleButtonPress(int id) {
    TWReport::print("OptionsGump::HandleButtonPress: begin. param=%d\n", id);
    switch (id) {
        case 20:
            delete this;
            return;
        case 21:
            Apply();
            delete this;
            return;
        case 22:
            Apply();
            return;
        case 23:
            ResetTab();
            return;
        default:
            if (pages_) pages_->HandleButtonPress(id);
    }
}

CGump* OptionsGump::GetKeyCaptureField() {
    return pages_ ? pages_->KeyField() : nullptr;
}

void OptionsGump::HandleButton(CGump* child) {
    if (pages_) pages_->ChildChanged(child);
}

void OptionsGump::Apply() {
    TWReport::print("OptionsGump::Apply: begin.\n");
    TWReport::print("OptionsGump::Apply: handle generic items.\n");
    // The restart flag is cleared before the items and pages apply, so the notice opens only if
    // something during this Apply sets it.
    g_optionsNeedRestart = 0;
    for (const auto& item : items_) item->Apply();
    if (pages_) pages_->Apply();
    TWReport::print("OptionsGump::Apply: save config options.\n");
    SaveConfigOptions();
    InvalidateScreen();
    // The notice from the layout's first line is shown only after the settings have been saved.
    if (g_optionsNeedRestart) CGumpManager::OpenWaitingGump(notice_.c_str(), nullptr, 1, 0, 0, 1);
    ConfigurationManager::saveToFile();
}

void OptionsGump::ResetTab() {
    // Items whose Reset changes their value set changed through MarkChanged, so the frame is
    // redrawn once at most.
    changed = 0;
    for (const auto& item : items_)
        if (item->tab == currentTab_) item->Reset();
    if (changed) Redraw();
    // The filter page's own controls are reset apart from the column's items.
    if (currentTab_ == kFilterTab && pages_) pages_->ResetFilterPage();
}

// ---- The hue picker of the colour items ----

void OptionsGump::OpenHuePicker(ColorOptionItem* item) {
    // While a picker is open, further requests are ignored; HueChosen clears huePicker_ and opens
    // the way again.
    if (huePicker_) return;
    CHueGump* picker = CHueGump::Create(100, 100, 120, FALSE, "", 3);
    if (!picker) return;
    picker->optionCallback = &PickedHue;
    picker->PutInGump(nullptr);
    huePicker_ = picker;
    pendingColour_ = item;
}

void OptionsGump::HueChosen(int hue) {
    // A cancelled pick (-1) leaves the item's value unchanged, but the pending item and the picker
    // are released either way.
    if (pendingColour_ && hue != -1) pendingColour_->HueChosen(hue);
    pendingColour_ = nullptr;
    huePicker_ = nullptr;
}

// ---- The scroll bar ----

namespace {
constexpr int kScrollUpArt = 250, kScrollUpPressedArt = 251;
constexpr int kScrollDownArt = 252, kScrollDownPressedArt = 253;
constexpr int kScrollThumbArt = 254;
constexpr int kScrollTopArt = 257, kScrollMiddleArt = 256, kScrollBottomArt = 255;
}  // namespace

OptScrollBar::OptScrollBar(OptionsGump* owner)
    : CGump(0, 0, nullptr, nullptr, 1, 1, 1), owner_(owner) {
    name = "OptScrollBar";
    up_ = new CButtonGump(0, 0, this, CButtonGump::AUTO_REPEAT, CButtonGump::UP,
                          &CGump::ForwardButtonPress, kScrollUpArt, kScrollUpPressedArt, 0);
    // The arrows send 0 and 1, which HandleButtonPress turns into scrolling up and down.
    up_->ownerValue = 0;
    up_->setOwnerValue = TRUE;
    up_->PutInGump(this);
    down_ = new CButtonGump(0, 0, this, CButtonGump::AUTO_REPEAT, CButtonGump::UP,
                            &CGump::ForwardButtonPress, kScrollDownArt, kScrollDownPressedArt, 0);
    down_->ownerValue = 1;
    down_->setOwnerValue = TRUE;
    down_->PutInGump(this);
    PutInGump(owner);
}

void OptScrollBar::Place(int px, int py, int barHeight) {
    x = px;
    y = py;
    width = std::max(GumpArtWidth(kScrollTopArt), 1);
    height = std::max(barHeight, 1);
    pitch = FramePitch(width);
    M_WORD* pixels = NewFrameBlock(0, width, height);
    if (pixels) {
        const BlitTarget frame(pixels, FramePitch(width), width, height);
        int topHeight = 0, middleHeight = 0, bottomHeight = 0;
        GetGumpArtSize(kScrollTopArt, nullptr, &topHeight);
        GetGumpArtSize(kScrollMiddleArt, nullptr, &middleHeight);
        GetGumpArtSize(kScrollBottomArt, nullptr, &bottomHeight);
        DrawGumpArt(CopySpanTransparent, kScrollTopArt, 0, 0, frame);
        // The middle art is tiled down from under the top art through a target clipped above the
        // bottom art, so its last tile never draws over the bottom piece; a middle art with no
        // height draws nothing.
        const int bottomTop = height - std::max(bottomHeight, 0);
        const BlitTarget middle = frame.Clipped(RECT{0, 0, width, std::max(bottomTop, 0)});
        for (int row = std::max(topHeight, 0); middleHeight > 0 && row < bottomTop;
             row += middleHeight)
            DrawGumpArt(CopySpanTransparent, kScrollMiddleArt, 0, row, middle);
        DrawGumpArt(CopySpanTransparent, kScrollBottomArt, 0, bottomTop, frame);
    }
    // The down arrow sits at the bar's foot; the thumb then runs from under the up arrow to the
    // down arrow's top, and its end is kept at least one pixel below its start.
    down_->y = height - down_->height;
    // The old thumb is deleted, so mouse capture is released first if the thumb held it.
    if (MouseManager::GetCapture() == thumb_) MouseManager::SetCapture(nullptr);
    delete thumb_;
    thumb_ = new CThumbGump(0, up_->height, TRUE, std::max(down_->y, up_->height + 1), this,
                            kScrollThumbArt);
    thumb_->PutInGump(this);
}

void OptScrollBar::SetThumb(int position, int maximum) {
    // A maximum of 0 or less is passed as 1, so the thumb never gets an empty range.
    if (thumb_) thumb_->SetValue(position, maximum > 0 ? maximum : 1);
}

void OptScrollBar::HandleLButtonDown(int px, int py) {
    // Anything above the down arrow's top, the track included, presses the up arrow.
    pressed_ = py < down_->y ? up_ : down_;
    pressed_->HandleLButtonDown(px - pressed_->x, py - pressed_->y);
}

void OptScrollBar::HandleLButtonUp(int px, int py) {
    CButtonGump* button = pressed_;
    pressed_ = nullptr;
    MouseManager::SetCapture(nullptr);
    // The button is released after pressed_ is cleared, so Tick stops repeating it.
    if (button) button->HandleLButtonUp(px - button->x, py - button->y);
}

void OptScrollBar::Tick() {
    // Only the pressed auto-repeat arrow is ticked, which keeps it scrolling while held.
    if (pressed_) pressed_->Tick();
}

void OptScrollBar::HandleButtonPress(int id) {
    if (owner_) owner_->Scroll(id == 1);
}

void OptScrollBar::HandleScroll(int position, int range, CGump*) {
    if (owner_) owner_->ScrollTo(position, range);
}
