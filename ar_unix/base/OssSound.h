// Sound effects on the OSS device "/dev/dsp": eight software channels mixed
// into one stereo stream of 22048 frames a second, positional panning, one
// looping ambient sound that cross-fades when it changes, and a master
// volume.  The samples come from the data-file cache (sound index and data
// files).  Main's one instance lives for the process; the device is open from
// start-up (when enabled) to exit, and closed while sound is switched off.
// Mixing runs on the main thread inside Update; one mutex guards the channels
// and the ambient state.
//
// It is the implementation of SoundManager (SoundManager.h), which main
// installs; the game code reaches it only through SoundManager::Get().
#pragma once

#include <mutex>
#include <vector>

#include "SoundManager.h"
#include "TWTypes.h"

// One sound channel.
struct StreamBuf {
    static constexpr int kFree = 65535;
    static constexpr int kHeaderBytes = 40;

    int readPos = kHeaderBytes;
    int endPos = 0;
    int soundId = kFree;
    int dataOffset = 0;  // the index entry: offset and length in the sound data
    int dataLength = 0;
    BOOL loop = FALSE;
    int loopStart = kHeaderBytes;
    int loopEnd = 0;
    float factor = 1.0f;  // master volume / 255
    int flags = 0;
    int pan = 0;              // -2500 left only .. 2500 right only
    int volume = 0;           // -2500 silent .. 0 full, after the factor
    int requestedVolume = 0;  // what the caller asked for, before the factor

    bool Busy() const { return soundId != kFree; }
    void Free() { soundId = kFree; }
    void PlaySound(int id, int offset, int length, int pan, int volume, BOOL loop, int flags);
    void SetVolume(int requested);
    // Adds this channel's samples to a fragment of frames stereo frames.
    // data/size is the sound record as the cache gave it; nothing past size
    // is read.
    void Mix(void* buffer, int frames, bool eightBit, const unsigned char* data, int size);
};

class OssSound final : public SoundManager {
public:
    static constexpr int NumSndFx = 654;
    static constexpr int kChannels = 8;
    static constexpr int kRate = 22048;
    static constexpr int kSoundIndexFile = 7;
    static constexpr int kSoundDataFile = 8;

    OssSound() = default;
    // Closes the device when it is still open.
    ~OssSound() override;
    OssSound(const OssSound&) = delete;
    OssSound& operator=(const OssSound&) = delete;

    void startup() override;
    void shutdown() override;
    void OpenIfEnabled() override;
    void OpenDevice() override;
    void CloseDevice() override;
    void Enable(BOOL on) override;
    void Update() override;
    int PlaySound(int id, int pan, int volume, BOOL loop = FALSE, int random = 0,
                  BOOL restart = FALSE) override;
    int PlaySoundIfEnabled(int id, int pan, int volume) override;
    int PlayPositional(int id, int x, int y, int z, float scale, BOOL loop = FALSE, int random = 0,
                       BOOL restart = FALSE) override;
    void SetAmbient(int id) override;
    void SetVolume(unsigned char volume) override;

    // The sound-name index: the id of a name, 0 when it is not known.  The
    // names are the same for every instance.
    static int LookupSoundName(const char* name);

    // State for tests and the benchmark.
    bool DeviceOpen() const;
    bool EightBit() const;
    int FramesPerFragment() const;
    const StreamBuf& Channel(int index) const;
    struct Ambient {
        int id;
        int channel;
        int level;
    };
    Ambient CurrentAmbient() const;
    Ambient FadingAmbient() const;
    // One fragment mixed from the busy channels into buffer (frames x 4
    // bytes, or x 2 in 8-bit mode), as the device would get it.
    void MixFragment(void* buffer);

    // Test support: forget every state, close the device.
    void reset();

private:
    static constexpr int kSilentLevel = -2500;
    static constexpr int kNoAmbientLevel = -10000;

    void MixAndWrite();
    void FreeAllChannels();
    void SetThresholdFromTotal(int totalFragments);
    void DropFading();
    // A channel that starts another sound, or is freed, no longer carries
    // an ambient.
    void ForgetAmbientChannel(int channel);
    void SetChannelLevel(int channel, int level);
    void CloseFd(const char* what);

    // The state the options and the device set, reset by startup.
    struct State {
        bool enabled = false;
        unsigned char masterVolume = 255;
        unsigned char masterVolumeCopy = 255;
        bool eightBit = false;
        int fd = -1;
        int framesPerFragment = 0;
        int keep = 2;            // fragments that hold about 200 ms
        int threshold = 0;       // mix while more fragments than this are free
        int totalFragments = 0;  // 0: the device has not said yet
        std::vector<unsigned char> mixBuffer;
        Ambient current{0, -1, kSilentLevel};
        Ambient fading{0, -1, kNoAmbientLevel};
    };
    State state_;
    StreamBuf channels_[kChannels];
    bool channelsLogged_ = false;
    std::recursive_mutex mutex_;
};

// The bucket of a name in the 293-bucket sound-name index.
int SoundNameHash(const char* name);
