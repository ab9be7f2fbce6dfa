// The names of the character and the shard in play, written into the login
// screens' own record (login/FrontEnd.h) while one lives and cleared after.
#pragma once

#include <cstdio>

#include "login/FrontEnd.h"

namespace tw::doubles {

class NamesInPlay final {
public:
    NamesInPlay(const char* character, const char* shard) {
        snprintf(frontend::currentCharName, sizeof frontend::currentCharName, "%s", character);
        snprintf(frontend::currentShardName, sizeof frontend::currentShardName, "%s", shard);
    }
    ~NamesInPlay() {
        frontend::currentCharName[0] = 0;
        frontend::currentShardName[0] = 0;
    }
    NamesInPlay(const NamesInPlay&) = delete;
    NamesInPlay& operator=(const NamesInPlay&) = delete;
};

}  // namespace tw::doubles
