// CPaperdollGump: a mobile shown as a dressed figure: the body art with each
// worn item's paperdoll art in a fixed layer order, the title text, the
// profile picture and, on the player's own paperdoll, the buttons of the
// main game functions.  The player picks worn items off the figure,
// single-clicks them for their names, double-clicks them to use them and
// double-clicks the profile picture for the character profile.
//
// The server's paperdoll message opens it (through the gump manager, id 10);
// the mobile keeps it in the chain of gumps it owns, so it closes with the
// mobile.  The world model marks it for a rebuild when the mobile's
// equipment changes (Invalidate); the figure is assembled again before the
// next draw.  Items are read from the mobile's layer table whenever they are
// needed, never kept.
#pragma once

#include "TWTypes.h"
#include "gumps/ClickTiming.h"
#include "gumps/Gump.h"

class CButtonGump;
class CDynamicObj;
class CMobile;
struct BlitTarget;

class CPaperdollGump : public CGump {
public:
    static constexpr int kLayers = 25;
    // Backgrounds of the own and another's paperdoll, the minimized picture,
    // the profile picture and where it stands.
    static constexpr int kOwnBackground = 2000;
    static constexpr int kOtherBackground = 2001;
    static constexpr int kMinimizedArt = 2030;
    static constexpr int kProfileArt = 2002;
    static constexpr int kProfileX = 27;
    static constexpr int kProfileY = 196;
    // The figure's top-left corner; paperdoll art is gump art 50000 (or,
    // for the second body, 60000) + the item's animation number.
    static constexpr int kFigureX = 8;
    static constexpr int kFigureY = 19;
    static constexpr int kItemArtBase = 50000;
    static constexpr int kSecondBodyArtBase = 60000;
    static constexpr int kTitleSize = 60;

    // The drawing orders (first drawn first); hit tests walk the alternate
    // one backwards.
    static const int kNormalOrder[kLayers];
    static const int kAlternateOrder[kLayers];

    // The background of a mobile's paperdoll: the own one for the player,
    // the other for any other mobile.  It gives the window its size.
    static int BackgroundArt(const CObj* mobile);

    // The three size arguments are ignored: the size comes from the art.
    CPaperdollGump(int x, int y, CGump* parent, CDynamicObj* mobile, int frames, int width,
                   int height, const char* title, M_BYTE warMode);
    ~CPaperdollGump() override;

    // The paperdoll the gump manager opens for an object: null, with one
    // log line, for an object that is not a mobile or when its art is
    // missing.
    static CPaperdollGump* Create(int x, int y, CGump* parent, CObj* object, const char* title,
                                  int warMode);
    // The player's war-mode button shows war or peace on every paperdoll of
    // the player.
    static void ShowWarMode(BOOL war);
    // The layer order used for drawing this mobile: the alternate one when
    // the layer-13 item has animation 538 or the layer-19 item 528.
    static const int* DrawOrder(CObj* const* layers);

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    BOOL AcceptsItems() override { return TRUE; }
    BOOL IsPaperdollGump() override { return TRUE; }
    // Its desktop record, for the player's own paperdoll only: its place.
    void SaveToDesktop(DesktopWriter& writer) override;
    WindowKind CapKind() override { return WindowKind::Paperdoll; }
    BOOL IsPlayersOwn() override { return own_; }

    // Marks the figure for a rebuild before the next draw.
    void Invalidate() override;
    // Rebuilds frame 1: background, title, profile picture, body, items and
    // the ghost of the held item on the hovered layer.
    void AssembleToBuffer();
    // The layer whose item is under a gump point, or -1; layer 21 counts
    // only with includeLayer21.
    int GetLayerAt(int x, int y, BOOL includeLayer21);
    // The drag gump marks the layer the held item would go to (0: none); the
    // held item's ghost is drawn there.
    void MarkLayer(int layer);

    CMobile* Mobile() const;
    int HoveredLayer() const { return hoveredLayer_; }
    BOOL NeedsRebuild() const { return rebuild_; }
    const char* Title() const { return title_; }

private:
    void AddButtons(BOOL warMode);
    CObj* ItemOn(int layer) const;
    void PickUp();
    void SingleClick(int x, int y);
    void DoubleClick(int x, int y);
    BOOL OnProfilePicture(int x, int y) const;
    void DrawBody(CMobile* mobile, const BlitTarget& target, int* bodyGump);
    void DrawLayer(CObj* const* layers, int layer, int bodyGump, const BlitTarget& target);

    BOOL own_ = FALSE;
    char title_[kTitleSize + 1] = {};
    CButtonGump* warButton_ = nullptr;
    int hoveredLayer_ = -1;
    BOOL rebuild_ = TRUE;
    ClickTiming click_;
};
