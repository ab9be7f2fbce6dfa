// Weather.  Only what its callers use is declared here.  The particles are
// the gump framework's (gumps/Weather.h), and the static functions below
// reach them through what it answers of WorldToGumps (WorldToGumps.h).
#pragma once

#include "world/WorldToGumps.h"

class WeatherManager {
public:
    static void startup() { WorldToGumps::Get().StartWeather(); }
    static void shutdown() { WorldToGumps::Get().ShutdownWeather(); }
    static void Update() { WorldToGumps::Get().UpdateWeather(); }
    // Moves every particle with a scroll of the play area.
    static void Scroll(int dx, int dy) { WorldToGumps::Get().ScrollWeather(dx, dy); }
    // Ends the rain or snow at once (the server placed the player).
    static void Stop() { WorldToGumps::Get().StopWeather(); }
    static void SetWeather(int type, int count, int temperature) {
        WorldToGumps::Get().SetWeather(type, count, temperature);
    }
};
