// Recording doubles of what the world model asks of the modules above it
// and declares itself: the weather (world/WeatherParticles.h, the gump
// framework's particles) and the application's target cursor.  Each installs itself
// while it lives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Service.h"
#include "world/TargetRequests.h"
#include "world/WeatherParticles.h"

namespace tw::doubles {

class RecordingWeather final : public WeatherParticles {
public:
    // Every Scroll (dx, dy) and SetWeather (type, count, temperature);
    // Update and Stop are counted.
    std::vector<std::pair<int, int>> scrolls;
    std::vector<std::vector<int>> weather;
    int updates = 0;
    int stops = 0;

    void StartWeather() override {}
    void ShutdownWeather() override {}
    void UpdateWeather() override { ++updates; }
    void ScrollWeather(int dx, int dy) override { scrolls.emplace_back(dx, dy); }
    void StopWeather() override { ++stops; }
    void SetWeather(int type, int count, int temperature) override {
        weather.push_back({type, count, temperature});
    }

private:
    tw::ScopedService<WeatherParticles> installed_{this};
};

// The application's target cursor as the world model asks for it
// ("BeginTarget <command> <kind> <number>").
class RecordingRequests final : public TargetRequests {
public:
    std::vector<std::string> calls;

    void BeginTarget(const char* command, int kind, int number) override {
        calls.push_back(std::string("BeginTarget ") + (command ? command : "") + " " +
                        std::to_string(kind) + " " + std::to_string(number));
    }

private:
    tw::ScopedService<TargetRequests> targets_{this};
};

}  // namespace tw::doubles
