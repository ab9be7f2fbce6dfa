// CFightingGump: the fighting style window.  Two style buttons (one is
// always on), two sliders that the second style alone enables, and Apply,
// Reset, OK and Close; Apply and OK store the style and the two values in
// the fight settings and send them (client message 0x72).  At most one is
// open; CGumpManager::fightingGump names it.
#pragma once

#include "TWTypes.h"
#include "gumps/ClickTiming.h"
#include "gumps/Gump.h"

class CButtonGump;
class CThumbGump;

class CFightingGump : public CGump {
public:
    static constexpr int kArt = 2110;
    static constexpr int kMinimizedArt = 2131;
    static constexpr int kRange = 100;

    // Null, with a log line, without its art; the settings shown are the
    // stored ones.  Not yet linked.
    static CFightingGump* Create(int x, int y);
    ~CFightingGump() override;

    CThumbGump* Slider(int n) const { return n == 1 ? slider1_ : slider2_; }
    CButtonGump* FirstStyle() const { return firstStyle_; }
    CButtonGump* SecondStyle() const { return secondStyle_; }
    BOOL SlidersEnabled() const;
    // A slider's value: its thumb's place on the track as 0 to 100.
    int Value(int n) const;
    // One step button: the slider (1 or 2) moves a pixel left (-1) or right.
    void Step(int slider, int direction);
    // Stores and sends the settings; OK also closes.
    void Apply();
    void Reset();

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    void HandleButton(CGump* child) override;
    BOOL IsFightingGump() override { return TRUE; }
    // A slider's step, apply, okay and reset.
    void RunCallback(DialogCallback which) override;
    // Its desktop record: its place.
    void SaveToDesktop(DesktopWriter& writer) override;

private:
    CFightingGump(int x, int y);
    void EnableSliders(BOOL on);

    CThumbGump* slider1_ = nullptr;
    CThumbGump* slider2_ = nullptr;
    CButtonGump* firstStyle_ = nullptr;
    CButtonGump* secondStyle_ = nullptr;
    ClickTiming click_;
};

// Client message 0x72 with the player's war flag and the three settings.
void SendFightMode(int style, int value1, int value2);
