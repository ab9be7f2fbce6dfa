// Small drawing rules that every game dialog shares: how full a gauge is,
// and which entry of the hue table a hue number names.
#pragma once

#include "TWTypes.h"

// The filled width of a gauge fullWidth pixels wide that shows current of
// maximum: trunc(fullWidth x current / maximum).  A current value above the
// maximum, or a maximum of 0, fills the whole gauge (no division by 0).
inline int GaugeWidth(int fullWidth, long long current, long long maximum) {
    if (maximum <= 0 || current >= maximum) return fullWidth;
    if (current <= 0) return 0;
    return static_cast<int>(fullWidth * current / maximum);
}

// The hue-table entry that hue number h is drawn with: entry h - 1 (kept to
// 14 bits).  Hue 0 is no hue: -1, which names no entry, so the hued span
// handlers copy the art unhued.
inline int HueIndex(int hue) {
    return hue > 0 ? (hue - 1) & 0x3FFF : -1;
}
