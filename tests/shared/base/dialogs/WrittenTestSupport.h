// The fixture of the book, spellbook and board tests: the dialogs' fixture
// (StatusTestSupport.h) with the art of WrittenArt.h, fonts whose glyphs are
// all 6 x 20 pixels for the book's page font (4) and readable ones for the
// others, and the handlers of the written-matter messages.  With that page
// font a page line holds 26 characters and a page 8 lines.
#pragma once

#include <string>
#include <vector>

#include "SoundManager.h"
#include "StatusTestSupport.h"
#include "support/datafiles/WrittenArt.h"
#include "support/doubles/RecordingSound.h"

class CBookGump;
class CContainerObj;
class CDynamicObj;

namespace tw::test {

constexpr int kGlyphWidth = 6, kGlyphHeight = 20;
constexpr int kLineChars = 26, kPageLines = 8;

class WrittenTest : public StatusDialogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Objects in the void, and objects put into a container.
    static CDynamicObj* Item(M_DWORD serial, M_WORD graphic);
    static CContainerObj* Container(M_DWORD serial, M_WORD graphic);
    static CDynamicObj* PutIn(CContainerObj* container, M_DWORD serial, M_WORD graphic, int amount);
    // The ids of what was sent since the last call.
    std::vector<int> SentIds();
    // Two left clicks at a screen point `gap` ms apart, each with frames
    // between, then time for any single click to pass.
    void DoubleClick(int x, int y, int gap = 100);
    // A click and the frames after the double-click time that make it a
    // single click.
    void SingleClick(int x, int y);
    // The screen point of a gump's point.
    static void OnScreen(CGump* gump, int gx, int gy, int* sx, int* sy);
    // A gump's frame 0 with its shown children's frames over it (pixel 0 of
    // a child lets the parent through), as the screen would show it.
    static Image16 Composed(CGump* gump);

    tw::doubles::RecordingSound sound;

private:
    tw::ScopedService<SoundManager> installedSound_{&sound};
};

// The text of a page's lines joined by '|'.
std::string PageText(const CBookGump* book, int page);

}  // namespace tw::test
