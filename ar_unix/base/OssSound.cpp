// The OSS sound manager: the device, the channels, positional sounds, the
// ambient cross-fade and the mix step.
#include "OssSound.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/soundcard.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "ByteReader.h"
#include "Random.h"
#include "TWReport.h"
#include "app/App.h"
#include "config/Config.h"
#include "resources/DHDCache.h"
#include "view/MapManager.h"
#include "world/Coords.h"
#include "world/SeamPlaces.h"

namespace {

// The ambient's ceiling: Update raises the current ambient by kFadeStep a call up to this level,
// so a new ambient starting at kSilentLevel (-2500) reaches it after (−2200 − −2500) / 20 = 15
// Updates.
constexpr int kAmbientFullLevel = -2200;
// Also the step by which the fading ambient falls each Update; from -2200 it passes kSilentLevel
// after 15 Updates and its channel is then freed.
constexpr int kFadeStep = 20;
constexpr int kRequestedFragmentBytes = 256;  // 2^8, as SNDCTL_DSP_SETFRAGMENT asks

using Lock = std::lock_guard<std::recursive_mutex>;

// Excludes 0 and StreamBuf::kFree (65535), so SetAmbient(0) leaves the current ambient with no
// channel, which is silence.
bool ValidAmbientId(int id) {
    return id >= 1 && id <= 65534;
}

}  // namespace

OssSound::~OssSound() {
    if (state_.fd >= 0) close(state_.fd);
}

void OssSound::DropFading() {
    // kNoAmbientLevel sits far below kSilentLevel, so Update's decrement keeps it there and frees
    // nothing, the channel being -1.
    state_.fading = {0, -1, kNoAmbientLevel};
}

void OssSound::ForgetAmbientChannel(int channel) {
    if (state_.fading.channel == channel) DropFading();
    if (state_.current.channel == channel) state_.current.channel = -1;
}

// Lets Update pass -1 (an ambient without a channel) without a check of its own.
void OssSound::SetChannelLevel(int channel, int level) {
    if (channel < 0 || channel >= kChannels) return;
    channels_[channel].SetVolume(level);
}

// Used as "return CloseFd(...)" on OpenDevice's failure paths; fd -1 makes DeviceOpen false and
// Update skip mixing.
void OssSound::CloseFd(const char* what) {
    if (what != nullptr) perror(what);
    close(state_.fd);
    state_.fd = -1;
}

// Resets the whole State under the lock and reads the options, but opens no device; OpenIfEnabled
// does that. channelsLogged_ lies outside State, so the per-channel log lines appear only on the
// first startup.
void OssSound::startup() {
    TWReport::print("SoundManager::CSoundManager(): begin.\n");
    Lock lock(mutex_);
    State& s = state_;
    s = State();
    s.enabled = Sound != 0;
    s.masterVolume = static_cast<unsigned char>(std::clamp(SoundVol, 0, 255));
    s.masterVolumeCopy = s.masterVolume;
    s.eightBit = Sound8Bit != 0;
    if (!channelsLogged_) {
        channelsLogged_ = true;
        for (int i = 0; i < kChannels; ++i) TWReport::print("StreamBuf::StreamBuf(): begin.\n");
    }
    LookupSoundName("");  // builds the name index
}

void OssSound::shutdown() {
    TWReport::print("SoundManager::shutdown: begin.\n");
    if (state_.fd >= 0) CloseDevice();
}

void OssSound::OpenIfEnabled() {
    if (state_.enabled) OpenDevice();
}

void OssSound::FreeAllChannels() {
    Lock lock(mutex_);
    for (int i = 0; i < kChannels; ++i) {
        channels_[i].Free();
        ForgetAmbientChannel(i);
    }
}

// keep is about 200 ms of fragments: 256-byte fragments at 16 bits give 64 frames, 22048 * 20 /
// 6400 = 68; with 100 fragments in all the threshold is 32, with 16 keep drops to 16 and the
// threshold to 0.
void OssSound::SetThresholdFromTotal(int totalFragments) {
    State& s = state_;
    s.totalFragments = totalFragments;
    int keep = s.framesPerFragment > 0 ? kRate * 20 / (s.framesPerFragment * 100) : 2;
    keep = std::max(keep, 2);
    if (totalFragments > 0) keep = std::min(keep, totalFragments);
    s.keep = keep;
    // A device that has not told its size yet is filled by at most keep
    // fragments a call.
    s.threshold = totalFragments > 0 ? totalFragments - keep : -1;
}

// SetVolume first re-applies the master factor to every channel; the channels are freed so no
// sound carries over into the new stream.
void OssSound::OpenDevice() {
    State& s = state_;
    SetVolume(s.masterVolume);
    if (s.fd >= 0) CloseDevice();
    FreeAllChannels();

    s.fd = open("/dev/dsp", O_WRONLY);
    if (s.fd < 0) {
        perror("/dev/dsp open");
        return;
    }
    int value = 0x7FFF0008;
    if (ioctl(s.fd, SNDCTL_DSP_SETFRAGMENT, &value) < 0) return CloseFd("dsp_setfragment ioctl");
    value = 1;
    if (ioctl(s.fd, SNDCTL_DSP_STEREO, &value) < 0) return CloseFd("dsp_stereo ioctl");

    // A device that refuses 16-bit switches the instance to 8-bit for good; one that also refuses
    // 8-bit is closed.
    if (!s.eightBit) {
        value = AFMT_S16_LE;
        if (ioctl(s.fd, SNDCTL_DSP_SETFMT, &value) < 0 || value != AFMT_S16_LE) {
            s.eightBit = true;
            printf("Warning: translating to 8 bit audio.\n");
            fflush(stdout);
        }
    }
    if (s.eightBit) {
        value = AFMT_U8;
        if (ioctl(s.fd, SNDCTL_DSP_SETFMT, &value) < 0 || value != AFMT_U8)
            return CloseFd("dsp_setfmt ioctl");
    }
    value = kRate;
    if (ioctl(s.fd, SNDCTL_DSP_SPEED, &value) < 0) return CloseFd("dsp_speed ioctl");

    audio_buf_info info;
    std::memset(&info, 0, sizeof info);
    ioctl(s.fd, SNDCTL_DSP_GETOSPACE, &info);
    // Some devices (the ALSA emulation among them) say nothing about their
    // fragments until the first write: fall back to the size we asked for.
    const int fragmentBytes = info.fragsize > 0 ? info.fragsize : kRequestedFragmentBytes;
    // A stereo frame is 2 bytes at 8 bits and 4 at 16, so 256 bytes hold 128 or 64 frames.
    s.framesPerFragment = fragmentBytes / (s.eightBit ? 2 : 4);
    // An unknown total gives threshold -1; MixAndWrite sets the real one once GETOSPACE reports
    // it.
    SetThresholdFromTotal(info.fragstotal > 0 ? info.fragstotal : 0);
    s.mixBuffer.assign(static_cast<size_t>(fragmentBytes), 0);
}

// The emptied mixBuffer also makes MixAndWrite return at once until OpenDevice runs again.
void OssSound::CloseDevice() {
    FreeAllChannels();
    State& s = state_;
    s.mixBuffer.clear();
    s.mixBuffer.shrink_to_fit();
    if (s.fd >= 0) close(s.fd);
    s.fd = -1;
}

// Closing frees every channel, which through ForgetAmbientChannel sets current.channel to -1;
// re-enabling therefore restarts the current ambient, which fades back in from kSilentLevel.
void OssSound::Enable(BOOL on) {
    Lock lock(mutex_);
    State& s = state_;
    s.enabled = on != 0;
    if (on) {
        OpenDevice();
        if (ValidAmbientId(s.current.id) && s.current.channel == -1)
            s.current.channel = PlaySound(s.current.id, 0, s.current.level, TRUE, 0, FALSE);
        return;
    }
    if (s.fading.channel >= 0) channels_[s.fading.channel].Free();
    DropFading();
    s.current.level = kSilentLevel;
    CloseDevice();
}

// Without restart, a channel already playing this id is returned unchanged, its volume as it was.
// Otherwise a free channel is taken, or else the quietest: with volumes -100, -500, -500 the loop
// picks channel 2.
int OssSound::PlaySound(int id, int pan, int volume, BOOL loop, int random, BOOL restart) {
    State& s = state_;
    if (!s.enabled || id < 0 || id >= NumSndFx) return -1;
    Lock lock(mutex_);
    StreamBuf* channels = channels_;
    if (!restart) {
        for (int i = 0; i < kChannels; ++i)
            if (channels[i].soundId == id) return i;
    }
    int chosen = -1;
    for (int i = 0; i < kChannels && chosen < 0; ++i)
        if (!channels[i].Busy()) chosen = i;
    if (chosen < 0) {
        // All busy: the quietest, the later one among equals.
        chosen = 0;
        for (int i = 1; i < kChannels; ++i)
            if (channels[i].volume <= channels[chosen].volume) chosen = i;
    }

    const unsigned char* entry = CDHDCache::GetItemData(kSoundIndexFile, id);
    if (entry == nullptr) return -1;
    // An index entry holds the offset and then the length, little-endian; a length no longer than
    // the 40-byte header has no samples.
    ByteReader reader(entry, 12);
    const int offset = reader.i32le();
    const int length = reader.i32le();
    if (offset < 0 || length <= StreamBuf::kHeaderBytes) return -1;
    if (random) {
        RandomNumber(100);
        RandomNumber(100);
    }
    pan = std::clamp(pan, -10000, 10000);
    volume = std::clamp(volume, -10000, 0);
    // The reused channel stops being an ambient's, or a fade would later change or free the new
    // sound.
    ForgetAmbientChannel(chosen);
    channels[chosen].PlaySound(id, offset, length, pan, volume, loop, 0);
    return chosen;
}

int OssSound::PlaySoundIfEnabled(int id, int pan, int volume) {
    if (!state_.enabled) return -1;
    return PlaySound(id, pan, volume, FALSE, 0, FALSE);
}

// Volume falls with distance to -2500 * scale at 18 or more: at distance 9 with scale 1 it is
// -1250. Pan follows the screen's horizontal offset: dx 18 gives 1250, clamped at ±2500.
int OssSound::PlayPositional(int id, int x, int y, int z, float scale, BOOL loop, int random,
                             BOOL restart) {
    const Coords location(static_cast<short>(x), static_cast<short>(y), static_cast<short>(z));
    Coords player;
    // Without a player the sound is heard where it is.
    if (!GetPlayerCoords(&player)) player = location;
    // Measured from the world's place: the server names that, but a
    // creature's footsteps the place where the view keeps it, past a seam an
    // unwrapped one (x 5123 for the world's 3).
    const SeamPlace source = MapManager::WorldPlace(x, y);
    const int distance = MapManager::GetDistance(
        Coords(static_cast<short>(source.x), static_cast<short>(source.y), 0), player.x, player.y);
    const double near = std::min(distance / 18.0, 1.0);
    const int volume = static_cast<int>(-2500.0 * scale * near);
    // The balance is the screen's: the distance takes the short way round
    // the surface, and so must the sound's place, which is taken to the
    // player's side of a seam as an object's is.
    const SeamPlace heard = ViewPlaceOf(x, y);
    const int dx = (heard.x - heard.y) - (player.x - player.y);
    int pan = static_cast<int>(2500.0 * std::clamp(dx / 36.0, -1.0, 1.0));
    if (ReverseSpeakers) pan = -pan;
    return PlaySound(id, pan, volume, loop, random, restart);
}

// Each channel's requestedVolume is re-applied, so the factor scales what callers asked for and
// not an already scaled volume.
void OssSound::SetVolume(unsigned char volume) {
    Lock lock(mutex_);
    state_.masterVolume = volume;
    state_.masterVolumeCopy = volume;
    const float factor = volume / 255.0f;
    for (int i = 0; i < kChannels; ++i) {
        StreamBuf& channel = channels_[i];
        channel.factor = factor;
        channel.SetVolume(channel.requestedVolume);
    }
}

// An id equal to the fading one is swapped back into current and rises from where it had fallen
// instead of restarting. Otherwise the old current fades out while the new starts silent: A at
// -2200 and B at -2500 cross over 15 Updates. PlaySound without restart may hand back a channel
// already playing this id.
void OssSound::SetAmbient(int id) {
    Lock lock(mutex_);
    State& s = state_;
    if (id == s.current.id) return;
    if (id == s.fading.id && ValidAmbientId(id) && s.fading.channel != -1) {
        std::swap(s.current, s.fading);
        return;
    }
    // The sound that was fading out is replaced: stop its looping channel,
    // or it would play on with nothing left to free it.
    if (s.fading.channel >= 0 && s.fading.channel != s.current.channel)
        channels_[s.fading.channel].Free();
    s.fading = s.current;
    s.current = {id, -1, kSilentLevel};
    if (ValidAmbientId(id)) {
        const int channel = PlaySound(id, 0, kSilentLevel, TRUE, 0, FALSE);
        s.current.channel = channel;
    }
}

// Mixing comes before the fade step, so level changes take effect from the next fragment.
void OssSound::Update() {
    State& s = state_;
    if (!s.enabled) return;
    if (s.fd >= 0) MixAndWrite();

    Lock lock(mutex_);
    s.fading.level -= kFadeStep;
    if (s.fading.level > kSilentLevel) {
        SetChannelLevel(s.fading.channel, s.fading.level);
    } else {
        if (s.fading.channel >= 0 && s.fading.channel < kChannels)
            channels_[s.fading.channel].Free();
        DropFading();
    }
    s.current.level = std::min(s.current.level + kFadeStep, kAmbientFullLevel);
    SetChannelLevel(s.current.channel, s.current.level);
}

// 128 is silence for unsigned 8-bit samples and 0 for signed 16-bit ones; without MaxHD the silent
// buffer is written and the channels do not advance.
void OssSound::MixFragment(void* buffer) {
    State& s = state_;
    const int frames = s.framesPerFragment;
    std::memset(buffer, s.eightBit ? 128 : 0, static_cast<size_t>(frames) * (s.eightBit ? 2 : 4));
    // Only a maximum install has every sound on the hard disk; the others
    // are skipped and stay as they are.
    if (hdConfig != MaxHD) return;
    for (int i = 0; i < kChannels; ++i) {
        StreamBuf& channel = channels_[i];
        if (!channel.Busy()) continue;
        int size = 0, extra = 0;
        const unsigned char* data = CDHDCache::GetCacheItem(kSoundIndexFile, kSoundDataFile,
                                                            channel.soundId, &size, &extra);
        if (data == nullptr) {
            channel.Free();
            ForgetAmbientChannel(i);
            continue;
        }
        channel.Mix(buffer, frames, s.eightBit, data, size);
        // A sound that ended during the mix releases any ambient role on its channel.
        if (!channel.Busy()) ForgetAmbientChannel(i);
    }
}

// Writes at most keep fragments a call and stops when free fragments drop to the threshold: with
// 40 free and threshold 32 it writes 8. A failed GETOSPACE or write ends the call; the next Update
// tries again.
void OssSound::MixAndWrite() {
    Lock lock(mutex_);
    State& s = state_;
    if (s.fd < 0 || s.mixBuffer.empty()) return;
    for (int written = 0; written < s.keep; ++written) {
        audio_buf_info info;
        std::memset(&info, 0, sizeof info);
        if (ioctl(s.fd, SNDCTL_DSP_GETOSPACE, &info) < 0) return;
        if (s.totalFragments == 0 && info.fragstotal > 0) SetThresholdFromTotal(info.fragstotal);
        if (info.fragments <= s.threshold) return;
        MixFragment(s.mixBuffer.data());
        if (write(s.fd, s.mixBuffer.data(), s.mixBuffer.size()) < 0) return;
    }
}

bool OssSound::DeviceOpen() const {
    return state_.fd >= 0;
}

bool OssSound::EightBit() const {
    return state_.eightBit;
}

int OssSound::FramesPerFragment() const {
    return state_.framesPerFragment;
}

const StreamBuf& OssSound::Channel(int index) const {
    return channels_[index];
}

OssSound::Ambient OssSound::CurrentAmbient() const {
    return state_.current;
}

OssSound::Ambient OssSound::FadingAmbient() const {
    return state_.fading;
}

// Closes the fd directly and replaces every channel; channelsLogged_ survives.
void OssSound::reset() {
    if (state_.fd >= 0) close(state_.fd);
    state_ = State();
    for (StreamBuf& channel : channels_) channel = StreamBuf();
}
