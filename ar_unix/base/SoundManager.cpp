// The music manager, which on this platform only logs its start and stop.
#include "SoundManager.h"

#include "TWReport.h"

void MusicManager::startup() {
    TWReport::print("MusicManager::startup: begin.\n");
}

void MusicManager::shutdown() {
    TWReport::print("MusicManager::shutdown: begin.\n");
}
