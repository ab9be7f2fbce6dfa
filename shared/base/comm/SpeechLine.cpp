// The speech input line: typing, the mode signs, Enter, walking and recall.
#include "comm/SpeechLine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "FrameBuf.h"
#include "Service.h"
#include "TWReport.h"
#include "comm/AppSpeech.h"
#include "comm/BarkGump.h"
#include "comm/CommServices.h"
#include "comm/InputGump.h"
#include "comm/UnicodeSpeech.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/GumpsToApp.h"
#include "gumps/TextManager.h"
#include "net/ClientSock.h"
#include "net/PacketManager.h"
#include "net/ServerPrompt.h"
#include "resources/FontManager.h"
#include "resources/UnicodeFont.h"
#include "view/MapManager.h"
#include "world/MoveManager.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

// Set by a recall so that the next HandleKey call is dropped.
BOOL SpeechLine::skipNextKey = FALSE;

namespace {

constexpr int kLineFont = 3;
constexpr int kSystemHue = 995;
constexpr int kRecallKey = 81;

struct ModeLook {
    int mode;
    const char* prompt;
};
constexpr ModeLook kPrompts[] = {
    {SpeechLine::BROADCAST, "Broadcast: "}, {SpeechLine::EMOTE, "Emote: "},
    {SpeechLine::COMMAND, "Command: "},     {SpeechLine::WHISPER, "Whisper: "},
    {SpeechLine::YELL, "Yell: "},
};

// SAY and any mode missing from the table get no prompt.
const char* PromptOf(int mode) {
    for (const ModeLook& look : kPrompts)
        if (look.mode == mode) return look.prompt;
    return "";
}

// The line takes keys only while the GumpsToApp service is installed and reports the player in the
// world.
BOOL LineEnabled() {
    return tw::Service<GumpsToApp>::IsInstalled() && GumpsToApp::Get().IsInWorld();
}

int UnitsLength(const M_WORD* units) {
    int n = 0;
    while (units[n]) ++n;
    return n;
}

// Selects the bark font while it lives.
class LineFont {
public:
    // The current font is saved and restored when the object leaves scope.
    LineFont() : saved_(UnicodeGetCurrentFont()) { UnicodeSetCurrentFont(BarkFontNumber); }
    ~LineFont() { UnicodeSetCurrentFont(saved_); }

private:
    int saved_;
};

void ShowOverPlayer(const char* text) {
    CBarkGump::Create(pPlayerObject, text, AppSpeech::Get().SpeechHue(),
                      AppSpeech::Get().SpeechFont());
}

void WriteToGame(PDSTRUCT* packet) {
    if (g_pGameSocket) g_pGameSocket->Write(packet);
}

}  // namespace

SpeechLine::SpeechLine() {
    TWReport::message("CInputWindow::CInputWindow(): begin.\n");
}

SpeechLine::~SpeechLine() {
    delete LineGump();
}

CInputGump* SpeechLine::LineGump() const {
    return static_cast<CInputGump*>(lineGump.get());
}

// Up to size - 1 units are copied, with units of 256 and above becoming '?', and the result is
// always zero-terminated: size 4 with five units gives three characters.
void SpeechLine::Narrow(char* out, size_t size) const {
    size_t n = 0;
    for (int i = 0; i < length && n + 1 < size; ++i)
        out[n++] = static_cast<char>(text[i] < 256 ? text[i] : '?');
    out[n] = 0;
}

// The line is full at MAX_LENGTH units. The width is measured on the text so far, without the new
// unit, and '.' and ' ' skip the glyph test.
BOOL SpeechLine::Fits(int code) const {
    if (length > MAX_LENGTH - 1) return FALSE;
    const bool skipGlyph = code == '.' || code == ' ';
    if (UnicodeSpeech) {
        LineFont selected;
        int w = 0, h = 0, baseline = 0;
        M_WORD line[TEXT_UNITS];
        memcpy(line, text, sizeof line);
        line[length] = 0;
        UnicodeCalcInfoLine(line, &w, &h, &baseline);
        return w <= MAX_WIDTH && (skipGlyph || UnicodeGetGlyphInfo(static_cast<M_WORD>(code)));
    }
    // The narrow font refuses codes of 256 and above.
    char narrow[TEXT_UNITS];
    Narrow(narrow, sizeof narrow);
    return code < 256 && FontManager::GetStringWidth(kLineFont, length, narrow) <= MAX_WIDTH &&
           (skipGlyph || FontManager::HasGlyph(kLineFont, code));
}

void SpeechLine::Type(M_WORD unit) {
    if (!Fits(unit)) return;
    text[length++] = unit;
    text[length] = 0;
    UpdatePrompt();
}

void SpeechLine::HandleKey(int code) {
    if (!LineEnabled()) return;
    if (skipNextKey) {
        skipNextKey = FALSE;
        return;
    }
    switch (code) {
        // Backspace that empties the line returns it to SAY.
        case 8:
            if (length >= 1) {
                text[--length] = 0;
                if (length == 0) mode = SAY;
                UpdatePrompt();
            }
            return;
        case 10:
        case 13:
            if (length > 0) {
                // The line and its mode are kept for the recall key.
                memcpy(lastLine, text, sizeof lastLine);
                lastMode = mode;
                // While the server waits for a prompt answer, Enter answers it instead of
                // speaking; both paths clear the line.
                if (g_serverPrompt.pending) {
                    if (!UnicodeSpeech) {
                        char reply[TEXT_UNITS];
                        Narrow(reply, sizeof reply);
                        return SendPromptReply(1, reply);
                    }
                    // The Unicode line's answer keeps the characters below
                    // 128 of the line itself: narrowed first, a character
                    // beyond 255 would go as a '?'.
                    text[length] = 0;
                    ::SendPromptReply(this, 1, text);
                    return Clear();
                }
                // Only COMMAND lines go to HandleEnter; every other mode is spoken, and the line
                // is cleared either way.
                if (mode == COMMAND)
                    HandleEnter();
                else
                    Speak();
            }
            return Clear();
        case ' ':
            // A sign typed alone and followed by a space sets the mode and removes the sign: "!"
            // then space gives an empty YELL line, and "'" goes back to SAY. Otherwise the space
            // is typed.
            if (length == 1) {
                const int signs[][2] = {{'!', YELL}, {';', WHISPER}, {':', EMOTE}, {'\'', SAY}};
                for (const auto& sign : signs)
                    if (text[0] == sign[0]) {
                        mode = sign[1];
                        length = 0;
                        text[0] = 0;
                        UpdatePrompt();
                        return;
                    }
            }
            return Type(' ');
        case '+':
        case '-':
            // A pending count of '+' and '-' keys is dropped, one per key, before they are typed
            // again.
            if (swallowCount > 0) {
                --swallowCount;
                return;
            }
            return Type(static_cast<M_WORD>(code));
        default:
            return Type(static_cast<M_WORD>(code));
    }
}

void SpeechLine::Speak() {
    text[length] = 0;
    if (UnicodeSpeech) return SendUnicodeSpeech(text, 0, mode);
    char narrow[TEXT_UNITS];
    Narrow(narrow, sizeof narrow);
    TextManager::SendSpeech(narrow, static_cast<int>(strlen(narrow)), mode);
}

int SpeechLine::HandleEnter() {
    char line[TEXT_UNITS];
    Narrow(line, sizeof line);
    char word[TEXT_UNITS];
    // The first word is lowercased, and argument is the rest of the line.
    const char* argument = GetLowercaseWord(line, word, sizeof word);
    static const struct {
        const char* word;
        int code;
    } kCommands[] = {{"who", 10},     {"where", 11},   {"query", 20},    {"fullscreen", 201},
                     {"action", 199}, {"helpme", 202}, {"version", 203}, {"a", 204}};
    int code = 0;
    for (const auto& command : kCommands)
        if (strcmp(word, command.word) == 0) code = command.code;
    // An unknown word returns 0, with no echo; who, query and a echo and return 1 without doing
    // more.
    if (!code) return 0;
    if (echoCommands) {
        const std::string echo = std::string(".") + word + " " + argument;
        ShowOverPlayer(echo.c_str());
    }
    PDSTRUCT packet;
    switch (code) {
        case 11: {
            char where[96];
            const CPlayer* player = pPlayerObject;
            // With no player the coordinates show as 0, and a negative map number shows as map0.
            snprintf(where, sizeof where, "You are at: %d %d %d in map%d.",
                     player ? player->locX : 0, player ? player->locY : 0, player ? player->z : 0,
                     std::max(MapManager::mapNumber, 0));
            ShowOverPlayer(where);
            break;
        }
        case 201:
            if (g_frameBuf) g_frameBuf->Reserved5();
            break;
        case 199:
            PacketManager::BuildTextCommand(&packet, 199, argument);
            WriteToGame(&packet);
            break;
        case 202:
            if (g_pGameSocket) {
                PacketManager::Build9b(&packet, 0, argument);
                WriteToGame(&packet);
            }
            break;
        case 203:
            AppSpeech::Get().ShowVersion();
            break;
        default:
            break;
    }
    return 1;
}

void SpeechLine::UpdatePrompt() {
    // A length out of range is reset to 0 before the text is terminated.
    if (length < 0 || length > MAX_LENGTH) length = 0;
    text[length] = 0;
    // The prompt, the text and the caret: what the shown line holds.
    M_WORD shown[TEXT_UNITS + 16] = {};
    int n = 0;
    for (const char* p = PromptOf(mode); *p; ++p) shown[n++] = static_cast<unsigned char>(*p);
    for (int i = 0; i < length; ++i) shown[n++] = text[i];
    // The caret is added only while no gump has focus.
    if (!g_focusGump) shown[n++] = '_';
    shown[n] = 0;

    int hue = AppSpeech::Get().SpeechHue();
    int font = AppSpeech::Get().SpeechFont();
    // Broadcast and command take the system hue; emote takes its own hue and font.
    if (mode == BROADCAST || mode == COMMAND) hue = kSystemHue;
    if (mode == EMOTE) {
        hue = AppSpeech::Get().EmoteHue();
        font = AppSpeech::Get().EmoteFont();
    }
    // The gump manager may have closed the line's gump (every window closes
    // at a logout): the handle has forgotten it then, and a new one is made.
    if (UnicodeSpeech) {
        if (CInputGump* shownLine = LineGump())
            shownLine->RedrawUnicode(shown, hue);
        else
            lineGump.set(new CInputGump(shown, hue, font, TRUE));
        return;
    }
    char narrow[TEXT_UNITS + 16];
    // The loop runs to n inclusive so that the terminator is copied too.
    for (int i = 0; i <= n; ++i) narrow[i] = static_cast<char>(shown[i] < 256 ? shown[i] : '?');
    if (CInputGump* shownLine = LineGump())
        shownLine->Redraw(narrow, hue, font);
    else
        lineGump.set(new CInputGump(narrow, hue, font, FALSE));
}

void SpeechLine::SetMode(int newMode) {
    mode = newMode;
}

void SpeechLine::SendPromptReply(int response, const char* reply) {
    ::SendPromptReplyText(this, response, reply);
    Clear();
}

void SpeechLine::Clear() {
    length = 0;
    text[0] = 0;
    mode = SAY;
    UpdatePrompt();
}

int SpeechLine::HandleSpecialKey(int code, M_DWORD keyState) {
    // Returning 1 without acting swallows the key when the line is disabled, a modal gump is open,
    // or text is typed, so keys used for walking never walk mid-sentence. Keys 33-40 go through
    // the table: key 38 is index 5, direction 0.
    if (!LineEnabled() || CGumpManager::modalGump || length > 0) return 1;
    static const int kWalkDirections[8] = {1, 3, 5, 7, 6, 0, 2, 4};  // keys 33..40
    if (code >= 33 && code <= 40) {
        MoveManager::WalkByKey(kWalkDirections[code - 33], keyState);
        return 1;
    }
    // The recall is the line's own key: while a field has the keys, the key
    // press and its character are the field's, and a recall here would
    // fill the line behind the field and leave the flag that drops the
    // character set for the next key the line takes.
    if (code == kRecallKey && g_keyControl && !CGumpManager::KeyboardGump()) {
        // The whole buffer is copied, cut at MAX_LENGTH, and its length counted again.
        memcpy(text, lastLine, sizeof text);
        text[MAX_LENGTH] = 0;
        length = UnitsLength(text);
        mode = lastMode;
        UpdatePrompt();
        // Drops the character that the recall key itself would type.
        skipNextKey = TRUE;
        return 1;
    }
    // 0: the key was not the line's.
    return 0;
}

void SendHelpRequest() {
    PDSTRUCT packet;
    // A help request is a 9b packet with empty text.
    PacketManager::Build9b(&packet, 0, "");
    WriteToGame(&packet);
}

namespace {

SpeechLine* Line(CInputWindow* line) {
    return static_cast<SpeechLine*>(line);
}

}  // namespace

// Each service forwards to the SpeechLine and does nothing for a null line, except
// SendPromptReply, which still sends the answer without one.
CInputWindow* CommGumpServices::MakeInputWindow() {
    return new SpeechLine;
}
int CommGumpServices::HandleSpecialKey(int code, M_DWORD keyState) {
    return g_inputWindow ? Line(g_inputWindow)->HandleSpecialKey(code, keyState) : 0;
}
void CommGumpServices::HandleKey(CInputWindow* line, int code) {
    if (line) Line(line)->HandleKey(code);
}
void CommGumpServices::RedrawText(CInputWindow* line, int, int) {
    if (line) Line(line)->UpdatePrompt();
}
BOOL CommGumpServices::IsPromptPending() {
    return g_serverPrompt.pending;
}
void CommGumpServices::SendPromptReply(CInputWindow* line, int replyType, const char* text) {
    if (line)
        Line(line)->SendPromptReply(replyType, text);
    else
        ::SendPromptReplyText(nullptr, replyType, text);
}
void CommGumpServices::SetMode(CInputWindow* line, int mode) {
    if (line) Line(line)->SetMode(mode);
}
void CommGumpServices::UpdatePrompt(CInputWindow* line) {
    if (line) Line(line)->UpdatePrompt();
}
// TRUE only for a line that holds typed units.
BOOL CommGumpServices::HoldsTypedText(CInputWindow* line) {
    return line && Line(line)->length > 0 ? TRUE : FALSE;
}
