// The options window: the saved-option tables and how "tw.cfg" is rewritten,
// the layout reader, the items' arithmetic, and the window itself over the
// sample layout (its picture, a check box applied, the word-filter page).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ConfigurationManager.h"
#include "DialogTestSupport.h"
#include "FrameBuf.h"
#include "OptionsFixture.h"
#include "config/Config.h"
#include "dialogs/EditListGump.h"
#include "dialogs/MacroGumps.h"
#include "dialogs/OptionItems.h"
#include "dialogs/OptionsGump.h"
#include "dialogs/OptionsPages.h"
#include "dialogs/SavedOptions.h"
#include "gumps/GumpManager.h"
#include "gumps/InputControlGump.h"
#include "gumps/ToggleControlGump.h"
#include "resources/HueManager.h"
#include "strings/LanguageManager.h"
#include "support/HeldSave.h"
#include "support/datafiles/ChatData.h"
#include "support/datafiles/LanguageFormats.h"
#include "support/datafiles/OptionsData.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

USimStr U(const char* text) {
    return USimStr(text);
}

std::vector<USimStr> Lines(std::initializer_list<const char*> lines) {
    std::vector<USimStr> out;
    for (const char* line : lines) out.push_back(U(line));
    return out;
}

// Compares text with a golden text file beside the tests (rewritten with
// TW_UPDATE_GOLDEN=1).
::testing::AssertionResult MatchesGoldenText(const std::string& text, const std::string& golden) {
    const std::string path = tw::test::TestsSourceDir() + "/" + golden;
    const char* update = getenv("TW_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        WriteFile(path, text);
        return ::testing::AssertionSuccess();
    }
    const std::string expected = ReadFile(path);
    if (expected == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << golden << " differs; got:\n" << text;
}

class SavedOptionsTest : public tw::test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ResetConfigForTests();
        ResetSavedOptionsForTests();
    }
    void TearDown() override {
        ResetSavedOptionsForTests();
        ResetConfigForTests();
        DialogTest::TearDown();
    }
};

TEST_F(SavedOptionsTest, LayoutNamesFindTheirRowByLeadingPart) {
    struct Case {
        const char* name;
        BOOL checkbox, colour, slider, font, radio;
    } const cases[] = {
        // A leading part of "Sound" and of "SoundVol".
        {"Sound", TRUE, FALSE, TRUE, FALSE, FALSE},
        {"Sou", TRUE, FALSE, TRUE, FALSE, FALSE},
        {"sound", FALSE, FALSE, FALSE, FALSE, FALSE},
        {"SoundX", FALSE, FALSE, FALSE, FALSE, FALSE},
        {"", TRUE, TRUE, TRUE, TRUE, TRUE},  // the first row of every table
        {"MouseThread$", TRUE, FALSE, FALSE, FALSE, FALSE},
        {"MouseThread", FALSE, FALSE, FALSE, FALSE, FALSE},
        {"Use565$", TRUE, FALSE, FALSE, FALSE, FALSE},
        {"%SpeechHue", FALSE, TRUE, FALSE, FALSE, FALSE},
        {"%Speech", FALSE, FALSE, FALSE, FALSE, FALSE},
        {"HighlightColorEnemy", FALSE, TRUE, FALSE, FALSE, FALSE},
        {"CircleTransRadius", FALSE, FALSE, TRUE, FALSE, FALSE},
        {"ToolTipFont", FALSE, FALSE, FALSE, TRUE, FALSE},
        {"Language", FALSE, FALSE, FALSE, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const USimStr name = U(c.name);
        EXPECT_EQ(IsSavedCheckboxConfigOption(name), c.checkbox);
        EXPECT_EQ(IsSavedColorConfigOption(name), c.colour);
        EXPECT_EQ(IsSavedSliderConfigOption(name), c.slider);
        EXPECT_EQ(IsSavedUnifontConfigOption(name), c.font);
        EXPECT_EQ(IsSavedRadioConfigOption(name), c.radio);
    }
    EXPECT_FALSE(IsSavedCheckboxConfigOption(nullptr));
    // The first matching row wins: each translation switch finds its own.
    SetSavedCheckboxConfigOption(U("TranslationServer"), 1);
    EXPECT_EQ(TranslationServer, 1);
    EXPECT_EQ(TranslationServerAutomatic, 1);
    SetSavedCheckboxConfigOption(U("TranslationServerAutomatic"), 0);
    EXPECT_EQ(TranslationServer, 1);
    EXPECT_EQ(TranslationServerAutomatic, 0);
}

TEST_F(SavedOptionsTest, ConfigLinesAreOptionLinesOnlyByTheirWholeKey) {
    struct Case {
        const char* line;
        BOOL saved;
    } const cases[] = {
        {";------------------------------", TRUE},
        {";-----------------------------", FALSE},
        {"Sound=on", TRUE},
        {"  Sound = off", TRUE},
        {"Sou=off", FALSE},
        {"sound=off", FALSE},
        {"Mouse=on", FALSE},
        {"MouseThread=off", TRUE},
        {"OrderCache=on", FALSE},
        {"OrderCacheOnStartup=on", TRUE},
        {"Use565=on", TRUE},
        {"%SpeechHue=33", TRUE},
        {"%EmoteHue=34", TRUE},
        {"ChatColorSelfText\t#ffffff", TRUE},
        {"PlayerName=Sound", FALSE},
        {"", FALSE},
        {"=", FALSE},
        {"; a comment", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(IsSavedOptionLine(c.line), c.saved);
    }
}

TEST_F(SavedOptionsTest, ARewriteKeepsTheUsersLinesAndWritesEachOptionOnceAfterOneSeparator) {
    WriteFile("tw.cfg",
              "PlayerName=Someone\r\n"
              "Mouse=on\n"
              "Sou=off\r\n"
              "sound=off\r\n"
              "OrderCache=on\r"
              "Sound=off\r\n"
              "%SpeechHue=300\r\n"
              "\r\n"
              ";------------------------------\r\n"
              "ChatColorSelfText=#ffffff\r\n"
              "\r\n\r\n");
    Sound = 0;
    ChatColorSelfText = 0x03E0;                                 // green: #00f800
    SetSavedColorConfigOption(U("HighlightColorEnemy"), 1200);  // a hue, in decimal
    SetSavedSliderConfigOption(U("BarkTimeModifier"), 150);
    SetSavedUnifontConfigOption(U("ChatFontNumber"), 1);
    SetSavedCheckboxConfigOption(U("UnicodeSpeech$"), 1);  // pending: written, live unchanged
    SetSavedRadioConfigOption(U("Language"), U("Deutsch"));
    EXPECT_EQ(UnicodeSpeech, 0);

    SaveConfigOptions();
    const std::string first = ReadFile("tw.cfg");
    EXPECT_TRUE(MatchesGoldenText(first, "shared/base/dialogs/golden/options_tw.cfg"));
    // A second rewrite changes nothing.
    SaveConfigOptions();
    EXPECT_EQ(ReadFile("tw.cfg"), first);
    EXPECT_NE(access("tw.cfg.new", F_OK), 0);
}

// A second client in the folder saves a key while this one rewrites its
// options: the rewrite reads and writes "tw.cfg" in one turn, so the key's
// latest value is never lost to an older copy.
TEST_F(SavedOptionsTest, ARewriteLosesNoKeyAnotherClientSavesMeanwhile) {
    WriteFile("tw.cfg", "; mine\r\nLastTip=0\r\n");
    constexpr int kSaves = 60;
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // After each save the file holds that value or a later one.
        for (int i = 1; i <= kSaves; ++i) {
            saveConfigDirective(CFG_LastTip, std::to_string(i).c_str());
            char value[16] = "";
            if (!getTWCfgDirective(CFG_LastTip, value, sizeof value) || atoi(value) < i) _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        Sound = !Sound;  // a change each time: every Apply writes
        SaveConfigOptions();
        usleep(1000);  // a client saves now and then, not without end
    }
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a saved LastTip went back to an older value";
    char value[16] = "";
    ASSERT_TRUE(getTWCfgDirective(CFG_LastTip, value, sizeof value));
    EXPECT_EQ(atoi(value), kSaves);
}

// The same, raced alike every run: one client's save is held once it has
// read "tw.cfg" and is about to replace it, while the other saves.  Each
// save reads, changes and writes "tw.cfg" in the folder's turn: the second
// waits and keeps what the first wrote.  Without the turn, or with a turn
// both may hold, the second reads the file before the first's write and
// puts back what was there before it.
TEST_F(SavedOptionsTest, TheRewriteAndAKeySavedAtOnceBothStay) {
    auto saveKey = [] {
        saveConfigDirective(CFG_LastTip, "7");
        return true;
    };
    auto saveOptions = [] {
        SaveConfigOptions();
        return true;
    };
    struct Case {
        const char* what;
        std::function<bool()> held;
        std::function<bool()> beside;
    };
    const Case cases[] = {
        {"the key held, the options saved beside it", saveKey, saveOptions},
        {"the options held, the key saved beside them", saveOptions, saveKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("tw.cfg", "; mine\r\nLastTip=0\r\n");
        Sound = 1;
        RememberSavedOptions();  // as the client's start does
        Sound = 0;               // the options window's Apply changes the sound
        tw::test::HeldSave held("tw.cfg", c.held);
        ASSERT_TRUE(held.held());
        const tw::test::BesideHeld outcome =
            tw::test::SaveBesideHeld(held, "tw.cfg", [&c] { c.beside(); });
        EXPECT_EQ(held.Wait(), 0);
        EXPECT_TRUE(outcome.waited);
        EXPECT_FALSE(outcome.reachedWhileHeld);
        char value[16] = "";
        ASSERT_TRUE(getTWCfgDirective(CFG_LastTip, value, sizeof value));
        EXPECT_STREQ(value, "7");
        ASSERT_TRUE(getTWCfgDirective(CFG_Sound, value, sizeof value));
        EXPECT_STREQ(value, "off");
    }
}

// Two clients of one folder: each Apply writes the options its client
// changed since it read or last wrote "tw.cfg", and keeps every other line
// as the file has it, the other client's changes among them.  Where both
// changed one option the later Apply's value stands and the log names the
// line that gave way.  An Apply that changed nothing writes nothing.
TEST_F(SavedOptionsTest, AnApplyWritesItsOwnChangesAndKeepsAnotherClientsSaves) {
    WriteFile("tw.cfg",
              "PlayerName=Someone\r\n;------------------------------\r\n"
              "Sound=on\r\nMusic=on\r\nFootsteps=on\r\nSoundVol=50\r\n");
    ReadConfigFile("tw.cfg", FALSE);
    RememberSavedOptions();  // as the client's start does
    // The window's visual sets the 5-6-5 flag: no change of the player's.
    use565 = 1;
    // The other client saves: music off, bark times, its volume.
    const std::string theirs =
        "PlayerName=Someone\r\nMyOwnKey=1\r\n;------------------------------\r\n"
        "Sound=on\r\nMusic=off\r\nFootsteps=on\r\nSoundVol=100\r\nBarkTimeModifier=50\r\n";
    WriteFile("tw.cfg", theirs);
    // This one changes its footsteps and its volume.
    SetSavedCheckboxConfigOption(U("Footsteps"), 0);
    SetSavedSliderConfigOption(U("SoundVol"), 200);
    SaveConfigOptions();
    std::string cfg = ReadFile("tw.cfg");
    EXPECT_EQ(cfg.rfind("PlayerName=Someone\r\nMyOwnKey=1\r\n;-----", 0), 0u) << cfg;
    for (const char* line : {"\nSound=on\r", "\nMusic=off\r", "\nFootsteps=off\r",
                             "\nSoundVol=200\r", "\nBarkTimeModifier=50\r"})
        EXPECT_NE(cfg.find(line), std::string::npos) << line << " in " << cfg;
    EXPECT_EQ(cfg.find("Use565"), std::string::npos) << cfg;
    const std::string log = ReportLog();
    EXPECT_NE(log.find("SaveConfigOptions: 'tw.cfg' was changed since it was read; its line "
                       "\"SoundVol=100\" gives way to this client's \"SoundVol=200\"."),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("\"Music=off\" gives way"), std::string::npos) << log;

    // Later Applies of this client change nothing: whatever the other
    // client writes meanwhile stays, its own later footsteps too.
    const std::string later = theirs + "Music=on\r\nFootsteps=on\r\n";
    for (const std::string& file : {cfg, later}) {
        WriteFile("tw.cfg", file);
        const size_t before = ReportLog().size();
        SaveConfigOptions();
        EXPECT_EQ(ReadFile("tw.cfg"), file);
        EXPECT_NE(ReportLog().find("SaveConfigOptions: no option changed; 'tw.cfg' is left as "
                                   "it is.",
                                   before),
                  std::string::npos);
    }
    // The next change here writes that one alone over the file's latest.
    SetSavedCheckboxConfigOption(U("Sound"), 0);
    SaveConfigOptions();
    cfg = ReadFile("tw.cfg");
    for (const char* line : {"\nSound=off\r", "\nMusic=on\r", "\nFootsteps=on\r"})
        EXPECT_NE(cfg.find(line), std::string::npos) << line << " in " << cfg;

    // No client removes "tw.cfg": one that is gone gets every option again.
    remove("tw.cfg");
    SaveConfigOptions();
    cfg = ReadFile("tw.cfg");
    EXPECT_EQ(cfg, std::string(kSavedOptionsSeparator) + "\r\n" + SavedOptionLines());
}

TEST_F(SavedOptionsTest, AFileThatCannotBeReplacedKeepsEveryByte) {
    const std::string old = "PlayerName=Someone\r\nSound=on\r\n";
    WriteFile("tw.cfg", old);
    chmod("tw.cfg", 0444);
    Sound = 0;
    SaveConfigOptions();
    EXPECT_EQ(ReadFile("tw.cfg"), old);
    EXPECT_NE(ReportLog().find("SaveConfigOptions: 'tw.cfg' is read-only"), std::string::npos);

    // A directory the temporary file cannot be made in.
    chmod("tw.cfg", 0644);
    ASSERT_EQ(mkdir("locked", 0755), 0);
    WriteFile("locked/tw.cfg", old);
    ASSERT_EQ(chdir("locked"), 0);
    chmod(".", 0555);
    SaveConfigOptions();
    const std::string kept = ReadFile("tw.cfg");
    chmod(".", 0755);
    ASSERT_EQ(chdir(".."), 0);
    // Root may write anyway; then the file is whole.
    if (kept == old)
        EXPECT_NE(ReportLog().find("cannot create 'tw.cfg.new'"), std::string::npos);
    else
        EXPECT_NE(kept.find("Sound=off\r\n"), std::string::npos);
}

TEST_F(SavedOptionsTest, RestartOptionsAndTheWindowSizeSetTheRestartFlag) {
    // Changed and changed back within one run: still a restart, last value
    // written.
    SetSavedCheckboxConfigOption(U("PageFlip$"), 0);
    EXPECT_EQ(g_optionsNeedRestart, 1);
    g_optionsNeedRestart = 0;
    SetSavedCheckboxConfigOption(U("PageFlip$"), 1);
    EXPECT_EQ(g_optionsNeedRestart, 1);
    EXPECT_EQ(GetSavedCheckboxConfigOption(U("PageFlip$")), 1);
    EXPECT_EQ(PageFlip, 1);
    EXPECT_EQ(SavedOptionLines().find("PageFlip"), std::string::npos);

    g_optionsNeedRestart = 0;
    SetSavedRadioConfigOption(U("FullScreenRes"), U("1024x768"));
    EXPECT_EQ(g_optionsNeedRestart, 0);
    SetSavedRadioConfigOption(U("FullScreenRes"), U("640x480"));
    SetSavedRadioConfigOption(U("GamePlayWindowSize"), U("800x600"));
    EXPECT_EQ(g_optionsNeedRestart, 1);
    EXPECT_STREQ(GamePlayWindowSize, "800x600");
    EXPECT_STREQ(FullScreenRes, "800x600");
    EXPECT_NE(ReportLog().find("cannot set 'GamePlayWindowSize' to '800x600'"), std::string::npos);

    // Texts are cut to their 512-byte buffers.
    std::string longText(700, 'x');
    SetSavedRadioConfigOption(U("Language"), U(longText.c_str()));
    EXPECT_EQ(std::string(OptionLanguage), longText.substr(0, 511));
}

// ---- The layout ----

struct LayoutCase {
    const char* what;
    std::vector<USimStr> lines;
    std::vector<int> tabs;  // the tabs of the items, in order
    std::vector<std::string>
        kinds;  // C check box, H colour/hue, R radio, U font, S slider, D dummy
};

std::string Kind(const OptionItem* item) {
    if (dynamic_cast<const CheckboxOptionItem*>(item)) return "C";
    if (dynamic_cast<const ColorOptionItem*>(item)) return "H";
    if (dynamic_cast<const RadioOptionItem*>(item)) return "R";
    if (dynamic_cast<const UnifontOptionItem*>(item)) return "U";
    if (dynamic_cast<const SliderOptionItem*>(item)) return "S";
    return "D";
}

class OptionsWindowTest : public tw::test::OptionsWindowFixture {};

TEST_F(OptionsWindowTest, TheLayoutReaderStopsAtTheFirstLineThatFitsNothing) {
    const std::vector<LayoutCase> cases = {
        {"a tab alone", Lines({"notice", "##", "#TAB3", "Title", "Text"}), {}, {}},
        {"items before any tab", Lines({"notice", "Label", "#CHECKBOX %Sound"}), {}, {}},
        {"every kind",
         Lines({"n", "##", "#TAB1", "T", "D", "a", "#CHECKBOX %Sound", "b", "#COLOR %ChatColorName",
                "c", "#HUE %HighlightColorFriend", "d", "#RADIO [x|y] %Language", "e",
                "#UNIFONT %ChatFontNumber", "f", "#SLIDER [0-9] %SoundVol", "g", "#DUMMY"}),
         {1, 1, 1, 1, 1, 1, 1},
         {"C", "H", "H", "R", "U", "S", "D"}},
        {"unknown option names skip check boxes and colours only",
         Lines({"n", "##", "#TAB0", "T", "D", "a", "#CHECKBOX %Nothing", "b", "#COLOR %Nothing",
                "c", "#SLIDER [0-1] %Nothing"}),
         {0},
         {"S"}},
        {"#end ends it in any case",
         Lines({"n", "##", "#TAB2", "T", "D", "a", "#DUMMY", "#end", "b", "#DUMMY"}),
         {2},
         {"D"}},
        {"an unknown keyword ends it",
         Lines({"n", "##", "#TAB2", "T", "D", "a", "#DUMMY", "b", "#BUTTON %x", "c", "#DUMMY"}),
         {2},
         {"D"}},
        {"a bad tab line ends it",
         Lines(
             {"n", "##", "#TAB5", "T", "D", "a", "#DUMMY", "##", "#TABX", "T", "D", "b", "#DUMMY"}),
         {5},
         {"D"}},
        {"a missing keyword line ends it", Lines({"n", "##", "#TAB5", "T", "D", "a"}), {}, {}},
        {"a missing description ends it", Lines({"n", "##", "#TAB5", "T"}), {}, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsGump gump;
        // The section's layout is read first; these lines come on top of it.
        const size_t before = gump.Items().size();
        gump.LoadLayoutLines(c.lines);
        std::vector<int> tabs;
        std::vector<std::string> kinds;
        for (size_t i = before; i < gump.Items().size(); ++i) {
            tabs.push_back(gump.Items()[i]->tab);
            kinds.push_back(Kind(gump.Items()[i].get()));
        }
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_TRUE(gump.Notice() == c.lines[0]);
    }
    OptionsGump gump;
    gump.LoadLayoutLines(Lines({"n", "##", "#TAB3", "Third", "Its text"}));
    EXPECT_TRUE(gump.Title(3) == U("Third"));
    EXPECT_TRUE(gump.Description(3) == U("Its text"));
}

TEST(OptionItems, RadioChoicesComeFromTheBrackets) {
    struct Case {
        const char* keyword;
        std::vector<std::string> choices;
    } const cases[] = {
        {"#RADIO [640x480|800x600] %GamePlayWindowSize", {"640x480", "800x600"}},
        {"#RADIO [a||b] %x", {"a", "", "b"}},
        {"#RADIO [] %x", {}},
        {"#RADIO %x", {}},
        {"#RADIO [open|ended", {"open", "ended"}},
        {"#RADIO [1|2|3|4|5|6|7|8|9|10|11|12|13|14]",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        USimStr choices[RadioOptionItem::kMaxChoices];
        const int count =
            RadioOptionItem::ParseChoices(U(c.keyword), choices, RadioOptionItem::kMaxChoices);
        std::vector<std::string> got;
        for (int i = 0; i < count; ++i) {
            std::string text;
            for (const M_WORD* p = choices[i].c_str(); *p; ++p) text += static_cast<char>(*p);
            got.push_back(text);
        }
        EXPECT_EQ(got, c.choices);
    }
}

TEST(OptionItems, SliderPositionsGiveValuesAcrossTheBar) {
    struct Case {
        int x, length, minimum, maximum, value;
    } const cases[] = {
        {0, 140, 0, 255, 0},     {70, 140, 0, 255, 0},    {71, 140, 0, 255, 1},
        {140, 140, 0, 255, 127}, {209, 140, 0, 255, 253}, {210, 140, 0, 255, 255},
        {500, 140, 0, 255, 255}, {140, 140, 2, 256, 129}, {140, 140, 7, 7, 7},
        {140, 140, 9, 3, 9},     {140, 0, 0, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " [" << c.minimum << "-" << c.maximum
                                          << "] over " << c.length);
        EXPECT_EQ(SliderOptionItem::ValueAt(c.x, c.length, c.minimum, c.maximum), c.value);
    }
}

// ---- The window ----

TEST_F(OptionsWindowTest, TheWindowShowsItsFirstTabAndACheckBoxAppliedReachesTwCfg) {
    WriteFile("tw.cfg", "PlayerName=Someone\r\nMouse=on\r\n");
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    EXPECT_EQ(gump->CurrentTab(), 0);
    EXPECT_TRUE(tw::test::MatchesGolden(
        tw::test::ScreenPicture(
            RECT{gump->x, gump->y, gump->x + gump->width, gump->y + gump->height}),
        "shared/base/dialogs/golden/options_tab0.png"));

    // The first check box: "Play sound effects", at the top of the column.
    auto* sound = dynamic_cast<CheckboxOptionItem*>(gump->Items()[0].get());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->value, 1);
    Click(gump, OptionItem::kX + 4, OptionsGump::kColumnTop + 4);
    EXPECT_EQ(sound->value, 0);
    EXPECT_EQ(Sound, 1);  // not before Apply

    Click(gump, 258 + 10, 405 + 10);  // Apply
    EXPECT_EQ(Sound, 0);
    const std::string cfg = ReadFile("tw.cfg");
    EXPECT_EQ(cfg.rfind("PlayerName=Someone\r\nMouse=on\r\n;------------------------------\r\n"
                        "Sound=off\r\n",
                        0),
              0u)
        << cfg;
    EXPECT_EQ(CGumpManager::configGump, gump);  // Apply keeps it open

    // Another tab, then Cancel: nothing more is applied.
    gump->SetTab(2);
    auto* circle = dynamic_cast<CheckboxOptionItem*>(gump->Items()[9].get());
    ASSERT_NE(circle, nullptr);
    circle->value = 1;
    Click(gump, 164 + 10, 405 + 10);
    EXPECT_EQ(CGumpManager::configGump, nullptr);
    EXPECT_EQ(UseCircleTrans, 0);
}

TEST_F(OptionsWindowTest, DefaultResetsOnlyTheCurrentTabAndTheSliderFollowsTheMouse) {
    SoundVol = 100;
    Footsteps = 0;
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    auto* volume = dynamic_cast<SliderOptionItem*>(gump->Items()[3].get());
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->value, 100);
    gump->ResetTab();
    EXPECT_EQ(volume->value, 255);
    EXPECT_EQ(dynamic_cast<CheckboxOptionItem*>(gump->Items()[2].get())->value, 1);
    EXPECT_EQ(SoundVol, 100);

    // The bar's row: under the label of the fourth item.
    int top = OptionsGump::kColumnTop;
    for (int i = 0; i < 3; ++i) top += gump->Items()[i]->GetHeight();
    const int barY = top + volume->GetHeight() - 21 + 4;
    EXPECT_TRUE(volume->HandleClick(OptionItem::kX - 5, barY, top));
    EXPECT_EQ(volume->value, 0);
    EXPECT_TRUE(volume->HandleClick(OptionItem::kX + SliderOptionItem::BarLength() + 3, barY, top));
    EXPECT_EQ(volume->value, 255);
}

TEST_F(OptionsWindowTest, AFilterPasswordGuardsTheFilterTab) {
    FilterPWOn = 1;
    snprintf(FilterPassword, sizeof FilterPassword, "%s", "sesame");
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    OptionsPages* pages = gump->Pages();
    ASSERT_NE(pages->EntryField(), nullptr);
    gump->SetTab(OptionsGump::kFilterTab);
    EXPECT_EQ(gump->page, OptionsPages::kPasswordEntryPage);
    pages->EntryField()->SetText("open");
    gump->HandleButtonPress(1);
    EXPECT_EQ(gump->page, OptionsPages::kPasswordEntryPage);
    ASSERT_NE(CGumpManager::modalGump, nullptr);  // "Password incorrect!"
    delete CGumpManager::modalGump;
    pages->EntryField()->SetText("sesame");
    gump->HandleButtonPress(1);
    EXPECT_EQ(gump->page, OptionsPages::kFilterPage);
    // Unlocked for as long as the window is open.
    gump->SetTab(0);
    gump->SetTab(OptionsGump::kFilterTab);
    EXPECT_EQ(gump->page, OptionsPages::kFilterPage);
}

TEST_F(OptionsWindowTest, OnlyAnApplyThatNeedsARestartShowsTheNotice) {
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    auto* reverse = dynamic_cast<CheckboxOptionItem*>(gump->Items()[4].get());
    ASSERT_NE(reverse, nullptr);
    gump->Apply();
    EXPECT_EQ(CGumpManager::modalGump, nullptr);
    const std::string quiet = ReadFile("tw.cfg");

    reverse->value = 1;
    gump->Apply();
    ASSERT_NE(CGumpManager::modalGump, nullptr);
    EXPECT_TRUE(CGumpManager::modalGump->IsWaitingGump());
    EXPECT_EQ(ReverseSpeakers, 0);  // at the next start
    EXPECT_NE(ReadFile("tw.cfg").find("\r\nReverseSpeakers=on\r\n"), std::string::npos);
    delete CGumpManager::modalGump;

    // The same settings again: the same file, no notice.
    const std::string applied = ReadFile("tw.cfg");
    EXPECT_NE(applied, quiet);
    gump->Apply();
    EXPECT_EQ(CGumpManager::modalGump, nullptr);
    EXPECT_EQ(ReadFile("tw.cfg"), applied);
}

TEST_F(OptionsWindowTest, TheHuePickerChangesASwatchUnlessCancelled) {
    OptionsGump* gump = Open();
    ASSERT_NE(gump, nullptr);
    gump->SetTab(1);
    auto* colour = dynamic_cast<ColorOptionItem*>(gump->Items()[5].get());
    auto* hue = dynamic_cast<ColorOptionItem*>(gump->Items()[7].get());
    ASSERT_TRUE(colour && hue);
    EXPECT_FALSE(colour->isHue);
    EXPECT_TRUE(hue->isHue);
    EXPECT_EQ(hue->value, 89u);
    EXPECT_EQ(hue->SwatchColour(), HueManager::hueTable[89].colors[16]);

    // One picker at a time; cancelling keeps the value.
    auto pickers = [] {
        std::vector<CGump*> found;
        for (CGump* g = g_gumpList; g; g = g->next)
            if (g->IsHueGump()) found.push_back(g);
        return found;
    };
    gump->OpenHuePicker(hue);
    ASSERT_EQ(pickers().size(), 1u);
    CGump* picker = pickers()[0];
    gump->OpenHuePicker(colour);
    EXPECT_EQ(pickers().size(), 1u);
    gump->HueChosen(-1);
    EXPECT_EQ(hue->value, 89u);
    delete picker;

    // A hue item takes the hue, a colour item colour 16 of that hue.
    gump->OpenHuePicker(hue);
    gump->HueChosen(120);
    EXPECT_EQ(hue->value, 120u);
    gump->OpenHuePicker(colour);
    gump->HueChosen(120);
    EXPECT_EQ(colour->value, HueManager::hueTable[120].colors[16]);
    gump->Apply();
    EXPECT_EQ(HighlightHue[1], 120);
    EXPECT_EQ(ChatColorSelfText, static_cast<int>(HueManager::hueTable[120].colors[16]));
}

}  // namespace
