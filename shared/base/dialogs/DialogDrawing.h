// Small drawing rules that every game dialog shares: how full a gauge is.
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
