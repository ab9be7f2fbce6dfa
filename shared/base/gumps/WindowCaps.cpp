// The open windows of each capped kind, and the closing of the oldest.
#include "gumps/WindowCaps.h"

#include <algorithm>
#include <array>

#include "TWReport.h"
#include "gumps/Gump.h"
#include "gumps/GumpHandle.h"

namespace {

constexpr int kWindowKindCount = static_cast<int>(WindowKind::Count);

// The open windows of each kind, oldest first.
std::array<std::vector<CGump*>, kWindowKindCount> g_openWindows;

int KindIndex(WindowKind kind) {
    const int index = static_cast<int>(kind);
    return index > 0 && index < kWindowKindCount ? index : 0;
}

}  // namespace

namespace window_caps {

int Limit(WindowKind kind) {
    return kWindowCaps[KindIndex(kind)].limit;
}

const std::vector<CGump*>& Open(WindowKind kind) {
    return g_openWindows[static_cast<size_t>(KindIndex(kind))];
}

void Linked(CGump* gump) {
    if (!gump || gump->countedKind != WindowKind::Uncapped) return;
    const int index = KindIndex(gump->CapKind());
    if (index == 0) return;
    std::vector<CGump*>& open = g_openWindows[static_cast<size_t>(index)];
    gump->countedKind = static_cast<WindowKind>(index);
    open.push_back(gump);
    const WindowCap& cap = kWindowCaps[index];
    // Closing a window may close others (its children, a shop's bill), and
    // in a hostile world even the new one: it is held, and each round must
    // shorten the list.
    GumpHandle opened(gump);
    while (opened && static_cast<int>(open.size()) > cap.limit) {
        CGump* oldest = open.front();
        if (oldest == gump) break;
        {
            // A flood logs a line per tenfold, not a line per window.
            TWReport::RepeatScope repeats(&kWindowCaps, static_cast<unsigned>(index));
            TWReport::notice("CGumpManager: more than %d %s open; the oldest closes.\n", cap.limit,
                             cap.name);
        }
        const size_t before = open.size();
        delete oldest;
        if (open.size() >= before) break;
    }
}

void Closing(CGump* gump) {
    if (!gump || gump->countedKind == WindowKind::Uncapped) return;
    std::vector<CGump*>& open = g_openWindows[static_cast<size_t>(KindIndex(gump->countedKind))];
    open.erase(std::remove(open.begin(), open.end(), gump), open.end());
    gump->countedKind = WindowKind::Uncapped;
}

void reset() {
    for (std::vector<CGump*>& open : g_openWindows) open.clear();
}

}  // namespace window_caps
