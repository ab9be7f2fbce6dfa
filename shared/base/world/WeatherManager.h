// Weather.  Only what its callers use is declared here.  The particles are
// the gump framework's (gumps/Weather.h), and the static functions below
// reach them through what it answers of WeatherParticles
// (WeatherParticles.h).
#pragma once

#include "world/WeatherParticles.h"

class WeatherManager {
public:
    static void startup() { WeatherParticles::Get().StartWeather(); }
    static void shutdown() { WeatherParticles::Get().ShutdownWeather(); }
    static void Update() { WeatherParticles::Get().UpdateWeather(); }
    // Moves every particle with a scroll of the play area.
    static void Scroll(int dx, int dy) { WeatherParticles::Get().ScrollWeather(dx, dy); }
    // Ends the rain or snow at once (the server placed the player).
    static void Stop() { WeatherParticles::Get().StopWeather(); }
    static void SetWeather(int type, int count, int temperature) {
        WeatherParticles::Get().SetWeather(type, count, temperature);
    }
};
