// The weather's particles: made, moved, thinned out and restarted.
#include "gumps/Weather.h"

#include "Random.h"
#include "SoundManager.h"
#include "TWReport.h"
#include "config/Config.h"
#include "gumps/TextManager.h"
#include "gumps/WorldGumps.h"
#include "resources/GraphicManager.h"
#include "resources/GumpArt.h"

namespace {

// Snow particles draw this art, but their size is read from kSnowSizeArt's art.
constexpr int kSnowArt = 6000;
constexpr int kSnowSizeArt = 6001;
constexpr int kSnowSound = 22;
// A SetWeather call with this type only records the season and the temperature; it never touches
// the particles.
constexpr int kSeasonType = 254;
// Once weather is running, a SetWeather call with this type leaves it exactly as it is.
constexpr int kKeepType = 4;
// Counted in UpdateWeather calls since the last SetWeather. Past this many, each further update
// lowers the target by 2. For example, a target of 20 reaches 0 ten updates later.
constexpr int kDecayAfterTicks = 360;
// A rain drop moves this many pixels left and this many down on each update.
constexpr int kRainDrift = 16;
// A rain drop: a short streak along the direction it falls (left and down).
constexpr int kDropSize = 6;
constexpr M_WORD kDropColour = 0x5EF7;

// The one weather state. CurrentWeather hands it out, and each particle's destructor edits it.
WeatherState g_weather;

int Width() {
    return GraphicManager::getGameplayWindowPixelWidth();
}
int Height() {
    return GraphicManager::getGameplayWindowPixelHeight();
}

// Snow lasts longer than rain: 40 plus RandomNumber(40) updates, against 10 plus RandomNumber(10).
int Lifetime(int kind) {
    return kind == WeatherState::SNOW ? 40 + RandomNumber(40) : 10 + RandomNumber(10);
}

// Places a new particle at a random point of the gameplay window. It returns null for snow when
// the size art reports no positive width or height.
CWeatherParticle* MakeParticle(int kind, int slot) {
    const int x = RandomNumber(Width()), y = RandomNumber(Height());
    if (kind == WeatherState::SNOW) {
        int w = 0, h = 0;
        GetGumpArtSize(kSnowSizeArt, &w, &h);
        if (w <= 0 || h <= 0) return nullptr;
        auto* p = new CWeatherParticle(x, y, w, h, nullptr, kSnowArt, slot);
        p->dx = 2 + RandomNumber(4);
        p->dy = 2 + RandomNumber(4);
        p->lifetime = Lifetime(kind);
        return p;
    }
    M_WORD drop[kDropSize * kDropSize] = {};
    // Row i gets its one pixel in column kDropSize-1-i. With 6, that runs from row 0 column 5 to
    // row 5 column 0: a streak from top right to bottom left, matching the drop's left-and-down
    // motion.
    for (int i = 0; i < kDropSize; ++i) drop[i * kDropSize + (kDropSize - 1 - i)] = kDropColour;
    auto* p = new CWeatherParticle(x, y, kDropSize, kDropSize, drop, -1, slot);
    p->dx = p->dy = kRainDrift;
    p->lifetime = Lifetime(kind);
    return p;
}

// Fills the first empty slot with a new particle, links it at the top level and counts it. When
// every slot is full, or the particle cannot be made, nothing changes.
void CreateParticle(int kind) {
    WeatherState& w = g_weather;
    if (w.targetCount > WeatherState::MAX_PARTICLES) return;
    for (int slot = 0; slot < WeatherState::MAX_PARTICLES; ++slot) {
        if (w.slots[slot]) continue;
        CWeatherParticle* p = MakeParticle(kind, slot);
        if (!p) return;
        w.slots[slot] = p;
        p->PutInGump(nullptr);
        ++w.liveCount;
        return;
    }
}

// Deletes the live particle in the lowest slot. liveCount drops through the destructor, not here.
void RemoveParticle() {
    WeatherState& w = g_weather;
    for (CWeatherParticle*& p : w.slots) {
        if (!p) continue;
        delete p;  // its destructor clears the slot and the count
        return;
    }
}

// Recycles the particle in place with a new position, speed and lifetime, so it keeps its slot and
// its gump.
void Restart(CWeatherParticle* p, int kind) {
    p->dx = 2 + RandomNumber(4);
    p->dy = 2 + RandomNumber(4);
    p->x = RandomNumber(Width());
    p->y = RandomNumber(Height());
    p->lifetime = Lifetime(kind);
}

// UpdateWeather calls this once per live particle, so gustElapsed advances that many steps per
// update. Every 100th step the wind moves by gustStep, clamped to 0..gustMaximum. For example,
// with a maximum of 5 the wind goes 2, 4, then 5. Past half the duration the step turns negative,
// and past the whole duration the gust ends.
void StepGust() {
    WeatherState& w = g_weather;
    if (!w.gustActive) {
        w.gustStep = w.gustWind = 0;
        return;
    }
    ++w.gustElapsed;
    if (w.gustElapsed % 100 == 0) {
        w.gustWind += w.gustStep;
        if (w.gustWind > w.gustMaximum) w.gustWind = w.gustMaximum;
        if (w.gustWind < 0) w.gustWind = 0;
    }
    if (w.gustElapsed > w.gustDuration / 2 && w.gustStep > 0) w.gustStep = -w.gustStep;
    if (w.gustElapsed > w.gustDuration) {
        w.gustActive = false;
        w.gustStep = w.gustWind = 0;
    }
}

}  // namespace

// Stopping first deletes every particle. The reset then restores the defaults, including a
// temperature of 72.
void WorldGumps::StartWeather() {
    TWReport::print("WeatherManager::startup: begin.\n");
    WorldGumps::StopWeather();
    g_weather = WeatherState{};
}
void WorldGumps::ShutdownWeather() {}

// Deleting a particle empties its slot through its destructor. Season, temperature and targetCount
// are kept.
void WorldGumps::StopWeather() {
    for (CWeatherParticle*& p : g_weather.slots)
        if (p) delete p;
    g_weather.type = 0;
    g_weather.liveCount = 0;
}

void WorldGumps::ScrollWeather(int dx, int dy) {
    for (CWeatherParticle* p : g_weather.slots) {
        if (!p) continue;
        p->x += dx;
        p->y += dy;
    }
}

// Every message restarts the decay countdown, including the season-only messages.
void WorldGumps::SetWeather(int type, int count, int temperature) {
    if (FilterWeather) return;
    WeatherState& w = g_weather;
    w.ticks = 0;
    if (type == kSeasonType) {
        w.season = count;
        w.temperature = temperature;
        return;
    }
    // With no weather running, only rain or snow can start it. Any other type, 0 and kKeepType
    // included, is ignored.
    if (w.type == 0) {
        if (type == WeatherState::RAIN) {
            TextManager::AddSystemMessage(0, 3, "It begins to rain.");
        } else if (type == WeatherState::SNOW) {
            TextManager::AddSystemMessage(0, 3, "It begins to snow.");
            SoundManager::Get().PlaySound(kSnowSound, 0, 0);
        } else {
            return;
        }
        w.type = type;
        w.targetCount = static_cast<std::int8_t>(count);
        for (int i = 0; i < count; ++i) CreateParticle(type);
        return;
    }
    if (type == kKeepType) return;
    if (type == 0) {
        // Ending the weather leaves nothing behind: particles made now
        // would never move again.
        WorldGumps::StopWeather();
        w.targetCount = 0;
        return;
    }
    // From the old count to the new one, which is taken afterwards: the
    // particles are made while the old count holds.
    const int kind = type == WeatherState::RAIN ? WeatherState::RAIN : WeatherState::SNOW;
    // For example, going from 10 to 15 makes 5 particles, and going from 10 to 4 removes 6.
    const int before = w.targetCount;
    for (int i = before; i < count; ++i) CreateParticle(kind);
    for (int i = count; i < before; ++i) RemoveParticle();
    w.targetCount = static_cast<std::int8_t>(count);
}

// Each update closes the gap between live and target by at most one particle. It then moves every
// particle and restarts any that expired or left the window.
void WorldGumps::UpdateWeather() {
    WeatherState& w = g_weather;
    if (w.type == 0) return;
    const int kind = w.type == WeatherState::RAIN ? WeatherState::RAIN : WeatherState::SNOW;
    // A missing particle is made again as snow, whatever falls.
    if (w.liveCount < w.targetCount)
        CreateParticle(WeatherState::SNOW);
    else if (w.liveCount > w.targetCount)
        RemoveParticle();
    if (++w.ticks > kDecayAfterTicks)
        w.targetCount = static_cast<std::int8_t>(w.targetCount > 2 ? w.targetCount - 2 : 0);
    const bool snow = kind == WeatherState::SNOW;
    for (CWeatherParticle* p : w.slots) {
        if (!p) continue;
        // Each live snow particle gets its own chance per update to start a gust. A new gust
        // replaces any gust already running.
        if (snow && RandomNumber(25000) == 10) {
            w.gustMaximum = RandomNumber(10);
            w.gustStep = 2;
            w.gustWind = 0;
            w.gustDuration = 15000 + RandomNumber(500);
            w.gustElapsed = 0;
            w.gustActive = true;
        }
        StepGust();
        --p->lifetime;
        // The gust's wind adds to the leftward drift.
        p->x = p->x - p->dx - w.gustWind;
        p->y = p->y + p->dy;
        // Snow occasionally changes its sideways speed by -1 + RandomNumber(2).
        if (snow && RandomNumber(10) == 0) p->dx = p->dx - 1 + RandomNumber(2);
        if (p->lifetime < 1 || p->x < 0 || p->y < 0 || p->x >= Width() || p->y >= Height())
            Restart(p, kind);
    }
}

// Rain passes its own pixels with art -1, while snow passes no pixels and an art number.
CWeatherParticle::CWeatherParticle(int x_, int y_, int w, int h, const M_WORD* pixels, int gumpArt,
                                   int slot_)
    : CDumbGump(x_, y_, 0, w, h, -1, pixels, gumpArt), slot(slot_) {
    name = "weather particle";
}

CWeatherParticle::~CWeatherParticle() {
    WeatherState& w = g_weather;
    // The slot is cleared only while it still names this particle, and the count never goes below
    // zero.
    if (slot >= 0 && slot < WeatherState::MAX_PARTICLES && w.slots[slot] == this) {
        w.slots[slot] = nullptr;
        if (w.liveCount > 0) --w.liveCount;
    }
}

WeatherState& CurrentWeather() {
    return g_weather;
}
