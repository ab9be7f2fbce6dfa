// CRadarGump: the mini-map.  One pixel per map cell round the map centre,
// turned 45 degrees into the diamond of the world view and laid into the
// key-coloured pixels of its background art, with the centre pixel
// blinking.  Gump ids 5010 and 5011 open it (CGumpManager::OpenGump, the id
// is also the background art); CGumpManager::radarGump names the one open.
//
// The picture is built from the land of "map0.mul", the statics of
// "staidx0.mul"/"statics0.mul" and the items in the world, each cell taking
// the colour of its highest thing from "radarcol.mul" (65536 colours: land
// tiles by id, static and item art at 16384 + id), darkened by the light
// level.  The world asks for a new picture whenever something enters or
// leaves it, the light changes or the centre moves (RenderMap); a burst of
// such news costs one picture, built before it is next shown, hit-tested or
// blinked, so what is seen is the same as with a picture per call.  The
// gump manager's per-frame update renders at least every 500 ms.
#pragma once

#include <vector>

#include "TWTypes.h"
#include "gumps/ClickTiming.h"
#include "gumps/Gump.h"

class CRadarGump : public CGump {
public:
    static constexpr int kColourCount = 65536;
    static constexpr int kStaticColours = 16384;
    static constexpr int kRedrawInterval = 499;  // ms; renders after more than this
    static constexpr int kMinimizedWidth = 40;
    static constexpr int kMinimizedHeight = 20;
    static constexpr int kBlinkPeriod = 5;
    // How much of a dragged radar stays on the screen on each axis.
    static constexpr int kKeepOnScreen = 160;

    CRadarGump(int x, int y, int artId);
    ~CRadarGump() override;

    // The gump the gump manager opens; null, with a log line, when its
    // background art is missing.
    static CRadarGump* Create(int x, int y, int artId);

    // The key colour of the display's pixel format: grey 1, 1, 1 (5-5-5) or
    // 1, 2, 1 (5-6-5).
    static M_WORD KeyColour();

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    // Per frame: renders when the picture is out of date or older than the
    // redraw interval.
    void Update() override;
    void Animate() override;
    // The picture is out of date: it is rebuilt before it is next used.
    void RenderMap() override;
    BOOL IsRadarGump() override { return TRUE; }

    // Builds the picture now (RenderMap's work).
    void Render();
    // The radar size in cells, and one cell's colour and height byte of the
    // last picture (column c, row r; the rectangle's top-left cell is 0, 0).
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    M_WORD CellColour(int c, int r);
    int CellHeight(int c, int r);
    // The display picture (the background art with the map laid in).
    const M_WORD* Display();
    int ArtId() const { return art_; }
    const std::vector<M_WORD>& Colours() const { return colours_; }

private:
    void LoadColours();
    void DrawLand(int left, int top, bool eastArea);
    void DrawStatics(int left, int top, bool eastArea);
    void DrawItems(int left, int top);
    // Puts one static or item into its cell when it is not below what the
    // cell holds.
    void Plot(int c, int r, int z, int art, int hue);
    M_WORD Adjust(M_WORD colour) const;
    void Compose();
    void EnsureRendered();

    int art_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<M_WORD> colours_;
    // One entry per cell, row by row: the colour (before the light) and the
    // height byte (z + 128 of the highest thing drawn; 0 none).
    std::vector<M_WORD> cells_;
    std::vector<M_BYTE> heights_;
    // The darkness and the key colour the next picture is built with.
    int darkness_ = 0;
    M_WORD key_ = 0;
    BOOL stale_ = TRUE;
    M_DWORD renderTime_ = 0;
    int blinkCounter_ = 0;
    BOOL blinkSaved_ = FALSE;
    M_WORD savedPixel_ = 0;
    ClickTiming click_;
};
