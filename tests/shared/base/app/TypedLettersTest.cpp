// A key's Latin-1 text above ASCII, as the event pump queues it, reaches
// each kind of text control as its character: the 8-bit field, the Unicode
// field, the HTML box, the chat's text box and the speech line in both its
// forms keep "Gruesse" with its u-diaeresis and sharp s, and o-slash,
// y-diaeresis and e-acute (whose bytes are the character handler's walking
// codes), given fonts that draw them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppGumpFixture.h"
#include "InputEvents.h"
#include "app/App.h"
#include "comm/ChatParts.h"
#include "comm/HTMLBox.h"
#include "comm/SpeechLine.h"
#include "comm/UnicodeInputControl.h"
#include "config/Config.h"
#include "gumps/InputControlGump.h"
#include "resources/FontManager.h"
#include "resources/UnicodeFont.h"
#include "support/datafiles/DataFiles.h"

namespace {

// The letters in Latin-1.
const std::string kTypedLetters =
    "Gr\xFC\xDF"
    "e \xF8\xFF\xE9";

class TypedLettersTest : public tw::test::AppCommTest {
protected:
    void SetUp() override {
        AppCommTest::SetUp();
        std::vector<std::optional<tw::datafiles::BitmapFont>> fonts(10);
        for (auto& font : fonts) font = tw::datafiles::TextFont(0x7BDE);
        tw::datafiles::WriteBytes("fonts.mul", tw::datafiles::EncodeFonts(fonts));
        FontManager::reset();
        FontManager::startup();
        auto glyphs = tw::datafiles::TextUnicodeGlyphs();
        for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
            tw::datafiles::WriteBytes(name, tw::datafiles::EncodeUnicodeFont(glyphs));
        ResetUnicodeFontsForTests();
        doubles.inWorld = TRUE;
    }
    void TearDown() override {
        g_focusGump = nullptr;
        g_inputWindow = nullptr;
        UnicodeSpeech = FALSE;
        ResetUnicodeFontsForTests();
        AppCommTest::TearDown();
    }
    // Each letter as the pump queues a key press: its text byte.
    static void Type(const std::string& letters) {
        for (char c : letters) {
            InputEvent key;
            key.kind = InputEvent::kKeyPress;
            key.text = std::string(1, c);
            PushInputEvent(key);
        }
        CApp::DispatchInputEvents();
    }
    static std::vector<M_WORD> Units(const M_WORD* text) {
        std::vector<M_WORD> units;
        for (; text && *text; ++text) units.push_back(*text);
        return units;
    }
};

TEST_F(TypedLettersTest, EveryKindOfTextControlTakesTheLatinLetters) {
    std::vector<M_WORD> expected;
    for (unsigned char c : kTypedLetters) expected.push_back(c);

    struct Control {
        const char* name;
        // Opens the control with the keyboard; its text as units.
        std::function<std::function<std::vector<M_WORD>()>()> open;
    };
    SpeechLine line;
    const Control controls[] = {
        {"the 8-bit field",
         [] {
             auto* field = new CInputControlGump(0, 0, nullptr, 300, 30, CInputControlGump::TEXT,
                                                 CInputControlGump::MAX_TEXT, 1, 0, TRUE, FALSE, 0);
             field->PutInGump(nullptr);
             g_focusGump = field;
             return [field] {
                 std::vector<M_WORD> units;
                 for (const char* c = field->text; *c; ++c)
                     units.push_back(static_cast<unsigned char>(*c));
                 return units;
             };
         }},
        {"the Unicode field",
         [] {
             auto* field = new CUnicodeInputControlGump(
                 0, 0, nullptr, 300, 30, CUnicodeInputControlGump::TEXT,
                 CUnicodeInputControlGump::MAX_TEXT, 0, 0, TRUE, FALSE, FALSE);
             field->PutInGump(nullptr);
             g_focusGump = field;
             return [field] { return Units(field->text); };
         }},
        {"the HTML box",
         [] {
             auto* box = new HTMLBox(
                 nullptr, 7, HTMLBOX_PLAIN | HTMLBOX_NO_FRAME | HTMLBOX_NO_SCROLLBAR, FALSE);
             box->Resize(0, 0, 300, 60);
             box->SetText("");
             box->SetSelection(0, 0);
             g_focusGump = box;
             return [box] { return Units(box->Text()); };
         }},
        {"the chat's text box",
         [] {
             auto* box = new ChatTextBox(nullptr, TRUE, FALSE, 12, 2, 0);
             box->Resize(0, 0, 300, 40);
             g_focusGump = box;
             return [box] { return Units(box->GetText()); };
         }},
        {"the 8-bit speech line",
         [&line] {
             UnicodeSpeech = FALSE;
             g_inputWindow = &line;
             return [&line] { return std::vector<M_WORD>(line.text, line.text + line.length); };
         }},
        {"the Unicode speech line",
         [&line] {
             UnicodeSpeech = TRUE;
             line.HandleKey('\r');
             g_inputWindow = &line;
             return [&line] { return std::vector<M_WORD>(line.text, line.text + line.length); };
         }},
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        g_focusGump = nullptr;
        const auto text = control.open();
        Type(kTypedLetters);
        EXPECT_EQ(text(), expected);
    }
}

}  // namespace
