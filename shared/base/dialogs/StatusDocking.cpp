// Docking status bars edge to edge.  A group is a chain of members from its
// head (nextMember); every member knows the head, and the head knows the
// members lying furthest left, right, up and down.  Each bar also knows its
// four neighbours, so that a side that is taken is not offered again.
#include <cstdlib>

#include "dialogs/StatusGump.h"

namespace {

// The neighbour slot of partner that a bar docked on `side` fills, and the
// slot of the new bar that names the partner.
int PartnerSlot(int side) {
    switch (side) {
        case CStatusGump::DOCK_RIGHT:
            return CStatusGump::RIGHT;
        case CStatusGump::DOCK_LEFT:
            return CStatusGump::LEFT;
        case CStatusGump::DOCK_BELOW:
            return CStatusGump::BOTTOM;
        default:
            return CStatusGump::TOP;
    }
}

int Opposite(int slot) {
    return slot ^ 1;  // LEFT <-> RIGHT, TOP <-> BOTTOM
}

}  // namespace

int CStatusGump::DockSideTo(const CStatusGump* partner) const {
    const int dx = x - partner->x, dy = y - partner->y;
    const int w = minimizedWidth, h = minimizedHeight;
    if (dx <= -w || dx >= w || dy <= -h || dy >= h) return DOCK_NONE;
    if (std::abs(dx) <= std::abs(dy)) {
        if (dy < 0) return partner->neighbours[TOP] ? DOCK_NONE : DOCK_ABOVE;
        return partner->neighbours[BOTTOM] ? DOCK_NONE : DOCK_BELOW;
    }
    if (dx < 0) return partner->neighbours[LEFT] ? DOCK_NONE : DOCK_LEFT;
    return partner->neighbours[RIGHT] ? DOCK_NONE : DOCK_RIGHT;
}

void CStatusGump::DockedPlace(const CStatusGump* partner, int side, int* px, int* py) const {
    *px = partner->x;
    *py = partner->y;
    switch (side) {
        case DOCK_RIGHT:
            *px = partner->x + partner->minimizedWidth;
            break;
        case DOCK_LEFT:
            *px = partner->x - minimizedWidth;
            break;
        case DOCK_BELOW:
            *py = partner->y + partner->minimizedHeight;
            break;
        case DOCK_ABOVE:
            *py = partner->y - minimizedHeight;
            break;
        default:
            break;
    }
}

void CStatusGump::DockTo(CStatusGump* partner, int side) {
    if (!partner || partner == this || side == DOCK_NONE) return;
    const int toPartner = Opposite(PartnerSlot(side));
    partner->neighbours[PartnerSlot(side)] = this;
    neighbours[toPartner] = partner;
    // The partner's neighbours across the docking direction lead to the
    // bars beside the new one: docked to the right, the right neighbours of
    // the partner's top and bottom neighbours lie above and below it.
    const bool sideways = side == DOCK_RIGHT || side == DOCK_LEFT;
    const int across[2] = {sideways ? TOP : LEFT, sideways ? BOTTOM : RIGHT};
    for (int slot : across) {
        CStatusGump* beside = partner->neighbours[slot];
        CStatusGump* found = beside ? beside->neighbours[PartnerSlot(side)] : nullptr;
        if (!found || found == this) continue;
        neighbours[slot] = found;
        if (!found->neighbours[Opposite(slot)]) found->neighbours[Opposite(slot)] = this;
    }
    if (partner->groupHead) {
        CStatusGump* last = partner->groupHead;
        while (last->nextMember) last = last->nextMember;
        last->nextMember = this;
        groupHead = partner->groupHead;
    } else {
        partner->groupHead = partner;
        partner->nextMember = this;
        groupHead = partner;
    }
    nextMember = nullptr;
    groupHead->RecomputeExtremes();
}

void CStatusGump::RecomputeExtremes() {
    for (CStatusGump*& e : extremes) e = this;
    for (CStatusGump* m = this; m; m = m->nextMember) {
        if (m->x < extremes[LEFT]->x) extremes[LEFT] = m;
        if (m->x > extremes[RIGHT]->x) extremes[RIGHT] = m;
        if (m->y < extremes[TOP]->y) extremes[TOP] = m;
        if (m->y > extremes[BOTTOM]->y) extremes[BOTTOM] = m;
    }
}

void CStatusGump::LeaveGroup() {
    if (CStatusGump* head = groupHead) {
        CStatusGump* rest = head;
        if (head == this) {
            // The next member heads all the rest.
            rest = nextMember;
            for (CStatusGump* m = rest; m; m = m->nextMember) m->groupHead = rest;
            for (CStatusGump*& e : extremes) e = nullptr;
        } else {
            for (CStatusGump* m = head; m; m = m->nextMember)
                if (m->nextMember == this) {
                    m->nextMember = nextMember;
                    break;
                }
        }
        if (rest && rest->nextMember) {
            rest->RecomputeExtremes();
        } else if (rest) {
            // A group of one is no group.
            rest->groupHead = nullptr;
            rest->nextMember = nullptr;
            for (CStatusGump*& n : rest->neighbours) n = nullptr;
            for (CStatusGump*& e : rest->extremes) e = nullptr;
        }
    }
    for (CStatusGump* n : neighbours)
        if (n)
            for (CStatusGump*& back : n->neighbours)
                if (back == this) back = nullptr;
    for (CStatusGump*& n : neighbours) n = nullptr;
    for (CStatusGump*& e : extremes) e = nullptr;
    groupHead = nullptr;
    nextMember = nullptr;
}
