// Sound effects, as the game code reaches them: SoundManager is the one
// sound API.  The platform layer implements it on the OSS device (OssSound.h:
// eight mixed channels, positional panning, the ambient cross-fade, the
// master volume) and main installs that implementation before the sound
// manager starts; tests install a recording double.  The game code calls
// SoundManager::Get().  A location is given as map x, y and z.
//
// MusicManager is the music service, which on this platform only logs.
#pragma once

#include "Service.h"
#include "TWTypes.h"

class SoundManager {
public:
    static constexpr const char* kServiceName = "SoundManager";
    // The installed implementation.
    static SoundManager& Get() { return tw::Service<SoundManager>::Get(); }
    virtual ~SoundManager() = default;

    virtual void startup() = 0;
    virtual void shutdown() = 0;
    virtual void OpenIfEnabled() = 0;
    virtual void OpenDevice() = 0;
    virtual void CloseDevice() = 0;
    virtual void Enable(BOOL on) = 0;
    virtual void Update() = 0;

    // Returns the channel 0-7, or -1 when nothing was started.  An
    // implementation repeats these defaults.
    virtual int PlaySound(int id, int pan, int volume, BOOL loop = FALSE, int random = 0,
                          BOOL restart = FALSE) = 0;
    virtual int PlaySoundIfEnabled(int id, int pan, int volume) = 0;
    virtual int PlayPositional(int id, int x, int y, int z, float scale, BOOL loop = FALSE,
                               int random = 0, BOOL restart = FALSE) = 0;
    virtual void SetAmbient(int id) = 0;
    virtual void SetVolume(unsigned char volume) = 0;
};

class MusicManager {
public:
    static void startup();
    static void shutdown();
};
