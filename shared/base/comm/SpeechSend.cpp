// Sending the player's Unicode speech through the spam throttle.
#include <vector>

#include "Service.h"
#include "comm/AppSpeech.h"
#include "comm/UnicodeSpeech.h"
#include "net/UnicodeSpeechPacket.h"

namespace {

constexpr int kEmote = 2;

// Counts units up to the terminator; a null text counts as 0.
int Length(const M_WORD* text) {
    int n = 0;
    while (text && text[n]) ++n;
    return n;
}

}  // namespace

// The length without trailing blanks: "hi  " gives 2, and a line of only blanks gives 0.
int SpokenLength(const M_WORD* text) {
    int n = Length(text);
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

void SendUnicodeSpeech(const M_WORD* text, int value, int mode) {
    if (!text) return;
    AppSpeech& app = AppSpeech::Get();
    // When the throttle allows, the line goes out at once and its spoken length is charged to the
    // spam count; otherwise it is queued with its value and mode.
    if (app.SpeechAllowed()) {
        SendUnicodeSpeechPacket(text, value, mode);
        // Blanks typed after the last word are never sent: they cost nothing.
        app.AddSpeechSpam(SpokenLength(text));
        return;
    }
    app.QueueSpamSpeech();
    app.QueueUnicodeSay(text, value, mode);
}

void SendUnicodeSpeechPacket(const M_WORD* text, int /*value*/, int mode) {
    if (!text) return;
    // Trailing blanks are dropped before sending, so "waves " as an emote goes out as "*waves*",
    // with the emote hue and font instead of the speech ones; the language is always "ENU".
    std::vector<M_WORD> line(text, text + SpokenLength(text));
    const bool emote = mode == kEmote;
    if (emote) {
        line.insert(line.begin(), '*');
        line.push_back('*');
    }
    line.push_back(0);
    AppSpeech& app = AppSpeech::Get();
    WriteUnicodeSpeech(static_cast<M_BYTE>(mode), emote ? app.EmoteHue() : app.SpeechHue(),
                       emote ? app.EmoteFont() : app.SpeechFont(), "ENU", line.data());
}
