// The HTML window: its box, its title from the page, and Back.
#include "comm/HTMLGump.h"

#include <vector>

#include "TWReport.h"
#include "comm/ChatParts.h"
#include "comm/HTMLBox.h"
#include "gumps/ButtonGump.h"
#include "gumps/DesktopFile.h"
#include "gumps/GumpManager.h"
#include "net/GMSSock.h"
#include "net/PacketManager.h"

namespace {

// Shown until the service's page arrives. Its TITLE sets the window title.
constexpr const char* kLoadingPage =
    "<TITLE>LOADING</TITLE><BODY>Loading page, please wait...</BODY>";
// The frame buttons UpdateButtons enables every time.
constexpr int kFrameButtonsFirst = 3, kFrameButtonsLast = 13;

}  // namespace

// A second window is reported as an error but still takes over the manager's registration.
HTMLGump::HTMLGump(int px, int py, int w, int h) {
    if (CGumpManager::pHTMLGump) TWReport::error("HTMLGump::HTMLGump: !CGumpManager::pHTMLGump\n");
    name = "HTML gump";
    x = px;
    y = py;
    CGumpManager::pHTMLGump = this;
    DrawIcon(kIconArt);
    titleCentred = TRUE;
    mainBox = new HTMLBox(this, 0, HTMLBOX_READ_ONLY, FALSE);
    // An empty history gets the account page. Add leaves last at -1, so last is set to 0 to point
    // Back at that entry.
    if (VisitedLinks.count == 0) {
        const std::vector<M_WORD> page = Widen(kAccountPage);
        VisitedLinks.Add(page.data());
        VisitedLinks.last = 0;
    }
    AddFrameButton(2, 0);
    AddFrameButton(0, 0);
    AddFrameButton(kBackButton, 5);
    minWidth = 320;
    minHeight = 160;
    width = w;
    height = h;
    // SetText resizes with width and height, so those are set first.
    SetText(kLoadingPage);
    Resize(w, h);
    PutInGump(nullptr);
}

void HTMLGump::SaveToDesktop(DesktopWriter& writer) {
    if (this == CGumpManager::pHTMLGump)
        writer.AddKeptPlace(DSK_HTML, CGumpManager::htmlPlace, *this);
}

HTMLGump::~HTMLGump() {
    closing = TRUE;
    // Only the registered window clears the registration, so an older window closing leaves a
    // newer one registered.
    if (CGumpManager::pHTMLGump == this) CGumpManager::pHTMLGump = nullptr;
    if (g_pGMSSock && g_pGMSSock->IsConnected())
        PacketManager::SendMessageServiceCommand(kLeaveCommand, "leaving");
}

void HTMLGump::SetText(const M_WORD* html) {
    mainBox->SetText(html);
    // The window title follows the new document's title, or the default one when the page gives
    // none.
    if (HTMLDocument* doc = mainBox->Document()) SetTitle(doc->title);
    Resize(width, height);
}

void HTMLGump::SetText(const char* html) {
    const std::vector<M_WORD> wide = Widen(html);
    SetText(wide.data());
}

void HTMLGump::HandleButtonPress(int id) {
    if (id != kBackButton) return;
    VisitedLinkRing& history = VisitedLinks;
    if (history.last < 0) return;
    // The service gets the entry at last; the page shows only when its text comes back through
    // SetText.
    PacketManager::SendMessageServiceCommand(
        kPageCommand, history.slots[history.last % HTML_VISITED_SLOTS].data());
    if (history.last != history.count - 1)
        ++history.last;
    else
        history.last = history.count - 2;
}

void HTMLGump::UpdateButtons() {
    for (int n = kFrameButtonsFirst; n <= kFrameButtonsLast; ++n)
        if (CButtonGump* button = Button(n)) button->disabled = FALSE;
    // Back is disabled while the history index is below 0.
    if (CButtonGump* back = Button(kBackButton)) back->disabled = VisitedLinks.last < 0;
}
