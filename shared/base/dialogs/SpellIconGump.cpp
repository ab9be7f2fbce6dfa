/*
 * Shows one spell's icon as a small draggable gump and casts that spell on a double click. The
 * constructor draws the icon art once into a single frame. A left press records the grab point and
 * starts the click timing. A drag moves the gump only while the press is held, and Tick turns a
 * press held past the timing into a hold. On release, a hold casts nothing, a completed double
 * click sends the cast packet, and a right release deletes the gump.
 */
#include "dialogs/SpellIconGump.h"

#include <cstdio>

#include "dialogs/SpellBook.h"
#include "gumps/DesktopFile.h"
#include "gumps/MouseManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "resources/BlitTarget.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"

CSpellIconGump::CSpellIconGump(int xIn, int yIn, int spellIn)
    : CGump(xIn, yIn, nullptr, nullptr, 1, 0, 0), spell(spellIn) {
    name = "spellicon gump";
    // A number outside the spell table falls back to the first icon art; spell 17 uses art 2257.
    const int art = kFirstIconArt + (IsSpellNumber(spell) ? spell : 0);
    int w = 0, h = 0;
    GetGumpArtSize(art, &w, &h);
    width = FramePitch(w);
    height = h;
    pitch = FramePitch(width);
    if (M_WORD* pixels = NewFrameBlock(0, width, height))
        DrawGumpArt(CopySpanTransparent, art, 0, 0, BlitTarget(pixels, pitch, width, height));
}

CSpellIconGump* CSpellIconGump::Find(int wanted) {
    CSpellIconGump* found = nullptr;
    // The loop keeps scanning after a match, so the result is the last matching gump in list
    // order.
    for (CGump* g = g_gumpList; g; g = g->next)
        if (g->IsSpellIconGump() && static_cast<CSpellIconGump*>(g)->spell == wanted)
            found = static_cast<CSpellIconGump*>(g);
    return found;
}

BOOL CSpellIconGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CSpellIconGump::HandleLButtonDown(int px, int py) {
    grabX = px;
    grabY = py;
    BringToFront(this, 0);
    click.Press(px, py);
}

void CSpellIconGump::HandleMouseDrag(int px, int py) {
    if (!click.held) return;
    DragMove(px, py);
}

void CSpellIconGump::Tick() {
    if (click.Expired() && click.held) hold = TRUE;
}

void CSpellIconGump::HandleLButtonUp(int, int) {
    click.held = FALSE;
    if (hold) {
        hold = FALSE;
        click.state = 0;
    } else if (click.state == 2) {
        click.state = 0;
        CastSpell();
    }
    MouseManager::SetCapture(nullptr);
}

void CSpellIconGump::HandleRButtonUp(int, int) {
    MouseManager::SetCapture(nullptr);
    delete this;
}

void CSpellIconGump::CastSpell() {
    if (!IsSpellNumber(spell)) return;
    char text[16];
    // The table index is sent one-based: spell 0 goes out as the text "1".
    snprintf(text, sizeof text, "%d", spell + 1);
    PDSTRUCT packet;
    PacketManager::BuildTextCommand(&packet, kCastCommand, text);
    if (g_pGameSocket) g_pGameSocket->Write(&packet);
    LastSpellCast = spell;
}

void CSpellIconGump::SaveToDesktop(DesktopWriter& writer) {
    writer.Add(DSK_SPELLICON, {x, y, spell});
}
