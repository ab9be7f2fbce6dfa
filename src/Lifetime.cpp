#include "Lifetime.h"

#include <algorithm>
#include <vector>

namespace tw {

namespace {

struct Registration {
    LifetimeReset reset;
    ResetOrder order;
};

// Made on first use: the registrars are static objects of other files,
// which may run before this file's own.
std::vector<Registration>& Registrations(Lifetime lifetime) {
    static std::vector<Registration> connection;
    static std::vector<Registration> world;
    return lifetime == Lifetime::World ? world : connection;
}

bool IsRegistered(Lifetime lifetime, LifetimeReset reset) {
    const std::vector<Registration>& list = Registrations(lifetime);
    return std::any_of(list.begin(), list.end(),
                       [reset](const Registration& r) { return r.reset == reset; });
}

}  // namespace

bool OnLifetimeEnd(Lifetime lifetime, LifetimeReset reset, ResetOrder order) {
    if (reset && !IsRegistered(lifetime, reset)) Registrations(lifetime).push_back({reset, order});
    return true;
}

void EndLifetime(Lifetime lifetime) {
    // A copy: a reset may register another (a manager made on first use).
    const std::vector<Registration> list = Registrations(lifetime);
    for (ResetOrder order : {ResetOrder::Early, ResetOrder::Any})
        for (const Registration& r : list)
            if (r.order == order) r.reset();
}

ScopedLifetimeReset::ScopedLifetimeReset(Lifetime lifetime, LifetimeReset reset)
    : lifetime_(lifetime), reset_(reset), added_(reset && !IsRegistered(lifetime, reset)) {
    OnLifetimeEnd(lifetime, reset);
}

ScopedLifetimeReset::~ScopedLifetimeReset() {
    if (!added_) return;
    std::vector<Registration>& list = Registrations(lifetime_);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Registration& r) { return r.reset == reset_; }),
               list.end());
}

}  // namespace tw
