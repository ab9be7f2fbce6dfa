// CCourseGump: a map item shown to the player, a picture of a rectangle of
// the world with the map's course, a numbered chain of pins joined by lines.
// Server message 0x90 opens it for a map item (one gump per item: the item's
// pin-gump link names it); the picture is the gump art of the message, or,
// for art 5021, a density map of the world's land from "multimap.rle"
// inside a framed border.
//
// The pins belong to the item (CItemObj::pins, in the picture's
// coordinates).  When the server grants editing (0x56 command 7), the player
// adds, inserts, moves and removes pins with the mouse; every change is
// sent as map-plot message 0x56 and applied to the item's list at once.
// The server's own 0x56 reaches the gump through the written-matter
// messages' handler: RenderMap after a pin edit, SetPinEditState after a
// grant or end of editing.  Both only mark the picture out of date, as
// every change of the gump's own does: a stream of edits costs one
// picture, built before the picture is next drawn, hit-tested or drawn
// over, so what is seen is the same as with a picture per change.
//
// On the wire a pin's point is 24 and 31 smaller than in the picture, in
// both directions: WireToPicture and WireX/WireY are the one place that
// says so, for the messages sent and received alike.
//
// "multimap.rle" (little-endian):
//   0   u32 W, columns spanning the world's x 0..5120
//   4   u32 H, rows spanning its y 0..4096
//   8   runs, row by row from row 0: a byte n = b & 0x7F cells, land when
//       bit 7 is set, none otherwise; the runs end after W x H cells or at
//       the end of the file.
#pragma once

#include <vector>

#include "TWTypes.h"
#include "gumps/ClickTiming.h"
#include "gumps/Gump.h"

class CButtonGump;
class CItemObj;

class CCourseGump : public CGump {
public:
    static constexpr int kDensityArt = 5021;
    static constexpr int kPinArt = 5020;
    static constexpr int kClearArt = 5018;
    static constexpr int kEditArt = 5016;
    static constexpr int kEditOnArt = 5017;
    static constexpr int kFrameArt = 5170;
    static constexpr int kRampHue = 348;
    static constexpr int kMapLeft = 24;
    static constexpr int kMapTop = 31;
    static constexpr int kMaxPins = 50;
    static constexpr int kWorldWidth = 5120;
    static constexpr int kWorldHeight = 4096;

    // The map-plot commands.
    enum Command { kAdd = 1, kInsert = 2, kMove = 3, kRemove = 4, kClear = 5, kEdit = 6 };

    struct Point {
        int x;
        int y;
        bool operator==(const Point&) const = default;
    };

    CCourseGump(int x, int y, int art, CItemObj* item, M_WORD x1, M_WORD y1, M_WORD x2, M_WORD y2,
                M_WORD w, M_WORD h);
    ~CCourseGump() override;

    // The gump of message 0x90 for the item at (0, 0), in the top-level
    // list; an older gump of the item closes first.  Null, with a log line,
    // without an item or when the picture's art is missing.
    static CCourseGump* Open(CItemObj* item, int art, const M_WORD words[6]);

    static Point WireToPicture(int wireX, int wireY) { return {wireX + kMapLeft, wireY + kMapTop}; }
    static M_WORD WireX(int x) { return static_cast<M_WORD>(x - kMapLeft); }
    static M_WORD WireY(int y) { return static_cast<M_WORD>(y - kMapTop); }

    // The segment of the course nearest to (x, y): the index of its first
    // pin, or -1.  A hover search also skips segments whose box, widened by
    // 9 pixels, does not hold the point.
    static int FindSegment(const std::vector<Point>& pins, int x, int y, BOOL hover);

    // The land counters of the w x h map pixels (row by row) for the world
    // rectangle (x1, y1)-(x2, y2), from the bytes of a "multimap.rle"; the
    // highest counter reached (at least 1).
    static int CountLand(const M_BYTE* file, size_t size, int x1, int y1, int x2, int y2, int w,
                         int h, std::vector<M_BYTE>* counters);

    // The picture (frame 0: the art, the course and the hover marker) is
    // out of date.  A drag whose pins changed under it (the server's edit)
    // ends here, at once.
    void RenderMap() override;
    // Builds the picture now (RenderMap's work).
    void Render();
    // The server's answer to the edit button: the button shows the state,
    // centred on its art, and the clear button shows only while editing.
    void SetPinEditState(BOOL editing) override;

    void DrawContents(const RECT& dirty) override;
    BOOL HitTest(int x, int y) override;
    void HandleLButtonDown(int x, int y) override;
    void HandleLButtonUp(int x, int y) override;
    void HandleRButtonUp(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void Tick() override;
    BOOL IsCourseGump() override { return TRUE; }
    // Clear and edit.
    void RunCallback(DialogCallback which) override;
    WindowKind CapKind() override { return WindowKind::CourseMap; }
    // A map the player carries.
    BOOL IsPlayersOwn() override;

    // The clear and edit buttons' work (CGump::CourseEdit, CGump::CoursePlot).
    void ClearPins();
    void ToggleEdit();

    BOOL Editing() const { return editing_; }
    CItemObj* Item() const { return item_; }
    std::vector<Point> Pins() const;
    int MapWidth() const { return mapWidth_; }
    CButtonGump* ClearButton() const { return clearButton_; }
    CButtonGump* EditButton() const { return editButton_; }
    BOOL Dragging() const { return dragStarted_; }
    BOOL MarkerShown() const { return markerOn_; }
    Point Marker() const { return marker_; }

private:
    struct Anchor {
        int x;
        int y;
        int number;
    };

    void Send(int command, int index, int x, int y);
    void Apply(int command, int index, int x, int y);
    void AddOrInsertPin(int x, int y);
    void StartDrag();
    void DrawBand(int x, int y);
    void EraseBand();
    // Ends a drag (the server's edit overtook it, or editing ended).
    void CancelDrag(BOOL render = TRUE);
    int PinUnder(int x, int y) const;
    BOOL InsidePicture(int x, int y) const;
    void BuildBase();
    void EnsureRendered();
    void DrawPinArt(int art, int x, int y, int number);

    CItemObj* item_;
    int art_;
    M_WORD x1_, y1_, x2_, y2_;
    int mapWidth_, mapHeight_;
    // The picture without pins (the art, or the frame with the density map),
    // built once: neither the file nor the rectangle changes while open.
    std::vector<M_WORD> base_;
    // A copy of frame 0 (with its size words) after each render, which the
    // rubber band is erased from.
    std::vector<M_WORD> backup_;
    BOOL stale_ = FALSE;
    CButtonGump* clearButton_ = nullptr;
    CButtonGump* editButton_ = nullptr;
    BOOL editing_ = FALSE;

    ClickTiming click_;
    BOOL dragStarted_ = FALSE;
    // The pin under the press while editing, by its index in the item's
    // list (-1 none), and the list as it was when the pin was pressed: any
    // change to it (the server's edits) ends the press or the drag.
    int dragIndex_ = -1;
    std::vector<Point> dragPins_;
    // A drag the server ended: the button does nothing more until released.
    BOOL dragCancelled_ = FALSE;
    Anchor anchors_[2] = {};
    int anchorCount_ = 0;
    BOOL hideLine_ = FALSE;
    int hiddenFrom_ = -1;  // the index of the pin whose line is hidden
    BOOL bandDrawn_ = FALSE;
    Point bandPoint_{0, 0};
    BOOL markerOn_ = FALSE;
    Point marker_{0, 0};
};
