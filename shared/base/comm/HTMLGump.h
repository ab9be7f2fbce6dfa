// The one window that shows the web pages the message service delivers: a
// framed window (ButtonFrameGump.h) with one large read-only HTML box, a
// close button, a resize grip and a Back button that walks the page
// history.  The gump manager opens it and asks the service for a page; the
// page's text arrives later through SetText.  At most one is open, and it
// registers itself as CGumpManager::pHTMLGump.
//
// The page history is the HTML boxes' ring of visited links
// (VisitedLinks, HTMLBox.h): its entries, its count and its last index,
// which is the window's current index.
#pragma once

#include "comm/ButtonFrameGump.h"

class HTMLGump : public CButtonFrameGump {
public:
    static constexpr int kBackButton = 5;
    static constexpr int kPageCommand = 1;
    static constexpr int kLeaveCommand = 0;
    // The account web page of the message service's web server, the first
    // entry of an empty history.
    static constexpr const char* kAccountPage = "http://accounts.tarrowmere.example/";

    HTMLGump(int x, int y, int width, int height);
    ~HTMLGump() override;

    void SetText(const M_WORD* html);
    void SetText(const char* html);

    void HandleButtonPress(int id) override;
    void UpdateButtons() override;
    BOOL IsDisposable() override { return FALSE; }
    // Its desktop record, for the manager's HTML window: its kept place.
    void SaveToDesktop(DesktopWriter& writer) override;
};
