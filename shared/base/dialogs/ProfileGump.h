// CProfileGump: a character's profile, a title line and two Unicode texts
// in a scrolling, resizable window.  The player's own profile is editable:
// its second text is typed in place and sent (message 0xB8 mode 1) when
// the window closes, if it changed.  The server's 0xB8 opens it
// (HandleCharacterProfile) after the paperdoll asked (mode 0).
#pragma once

#include "TWTypes.h"
#include "gumps/ClickTiming.h"
#include "gumps/Gump.h"

class CThumbGump;
class PacketIn;

class CProfileGump : public CGump {
public:
    static constexpr int kTextSize = 1024;  // 1023 units and a 0
    static constexpr int kMaxTyped = 511;
    static constexpr int kArt = 2080, kMinimizedArt = 2516;
    static constexpr int kX = 170, kY = 90, kHeight = 300;

    // Null, with a log line, without its art.  Not yet linked.
    static CProfileGump* Create(const M_WORD* title, const M_WORD* text1, const M_WORD* text2,
                                BOOL editable, M_DWORD serial);
    ~CProfileGump() override;

    M_DWORD Serial() const { return serial_; }
    BOOL Editable() const { return editable_; }
    BOOL Editing() const { return editing_; }
    const M_WORD* EditedText() const { return edited_; }
    int Caret() const { return caret_; }
    int ScrollOffset() const { return scroll_; }
    void Redraw();

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    void HandleScroll(int position, int range, CGump* thumb) override;
    void Resize(int newWidth, int newHeight, int flag) override;
    int HandleKey(int code) override;
    void Deactivate() override;
    // The edited profile's update, once.
    void SendWhatWasWritten() override;
    BOOL IsProfileGump() override { return TRUE; }
    WindowKind CapKind() override { return WindowKind::Profile; }
    // The player's own profile is the editable one.
    BOOL IsPlayersOwn() override { return editable_; }

private:
    CProfileGump(const M_WORD* title, const M_WORD* text1, const M_WORD* text2, BOOL editable,
                 M_DWORD serial);
    // One pass of the layout; FALSE when the scroll changed and the layout
    // must start again.
    BOOL Layout();
    // The update with the edited text, while it differs from what the
    // server last has.
    void SendUpdate();

    BOOL editable_;
    M_DWORD serial_;
    CThumbGump* thumb_ = nullptr;
    ClickTiming click_;
    BOOL editing_ = FALSE;
    int scroll_ = 0;
    int maxScroll_ = 0;
    M_WORD title_[kTextSize] = {};
    M_WORD text1_[kTextSize] = {};
    M_WORD text1Received_[kTextSize] = {};
    M_WORD text2_[kTextSize] = {};
    M_WORD text2Received_[kTextSize] = {};
    M_WORD* edited_;
    int caret_ = 0;
};

// The server's 0xB8: u32 serial, an 8-bit title to its 0, two UTF-16 texts
// (big-endian units) each to its 0 unit.  Each field ends at its terminator
// or at the message's end and is cut to 1023; a profile already open for
// the serial is left as it is.
void HandleCharacterProfile(const PacketIn& packet);
