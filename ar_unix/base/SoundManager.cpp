// The sound manager's operations, forwarded to the installed sound service,
// and the music manager.
#include "SoundManager.h"

#include "TWReport.h"

namespace {}  // namespace

void SoundManager::startup() {
    SoundService::Get().startup();
}

void SoundManager::shutdown() {
    SoundService::Get().shutdown();
}

void SoundManager::OpenIfEnabled() {
    SoundService::Get().OpenIfEnabled();
}

void SoundManager::OpenDevice() {
    SoundService::Get().OpenDevice();
}

void SoundManager::CloseDevice() {
    SoundService::Get().CloseDevice();
}

void SoundManager::Enable(BOOL on) {
    SoundService::Get().Enable(on);
}

void SoundManager::Update() {
    SoundService::Get().Update();
}

int SoundManager::PlaySound(int id, int pan, int volume, BOOL loop, int random, BOOL restart) {
    return SoundService::Get().PlaySound(id, pan, volume, loop, random, restart);
}

int SoundManager::PlaySoundIfEnabled(int id, int pan, int volume) {
    return SoundService::Get().PlaySoundIfEnabled(id, pan, volume);
}

int SoundManager::PlayPositional(int id, int x, int y, int z, float scale, BOOL loop, int random,
                                 BOOL restart) {
    return SoundService::Get().PlayPositional(id, x, y, z, scale, loop, random, restart);
}

void SoundManager::SetAmbient(int id) {
    SoundService::Get().SetAmbient(id);
}

void SoundManager::SetVolume(unsigned char volume) {
    SoundService::Get().SetVolume(volume);
}

void MusicManager::startup() {
    TWReport::print("MusicManager::startup: begin.\n");
}

void MusicManager::shutdown() {
    TWReport::print("MusicManager::shutdown: begin.\n");
}
