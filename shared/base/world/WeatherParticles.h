// What the world model asks of the weather's particles.
//
// The rain and snow are particle gumps of the gump framework
// (gumps/Weather.h); the WeatherManager facade (WeatherManager.h) reaches
// them through this interface.  The framework implements it beside the
// particles (WorldGumps, gumps/WorldGumps.h; the operations in Weather.cpp),
// InstallGumps installs it and tests install recording doubles.
#pragma once

#include "Service.h"

class WeatherParticles {
public:
    static constexpr const char* kServiceName = "WeatherParticles";
    // The installed implementation.
    static WeatherParticles& Get() { return tw::Service<WeatherParticles>::Get(); }
    virtual ~WeatherParticles() = default;

    virtual void StartWeather() = 0;
    virtual void ShutdownWeather() = 0;
    // One frame of the particles' drift.
    virtual void UpdateWeather() = 0;
    // Moves every particle with a scroll of the play area.
    virtual void ScrollWeather(int dx, int dy) = 0;
    // Ends the rain or snow at once (the server placed the player).
    virtual void StopWeather() = 0;
    // The server's weather message: type (0 none, 1 rain, 2 snow, 4 keep,
    // 254 season and temperature), particle count, temperature.
    virtual void SetWeather(int type, int count, int temperature) = 0;
};
