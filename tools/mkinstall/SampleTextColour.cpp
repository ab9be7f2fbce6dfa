// Colours and text: hues, palette, bitmap and Unicode fonts, the language
// files and the hue lists of the hue tools.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Sample.h"
#include "support/datafiles/ChatData.h"
#include "support/datafiles/CreationArt.h"

namespace mkinstall {

namespace {

using namespace tw::datafiles;

// The sections the language manager loads at start-up, and the tool tips'
// ("tooltips"); those the sample fills with nothing of its own hold a few
// placeholder texts.
std::vector<std::string> sectionNames() {
    std::vector<std::string> names = {"intro",   "gt_0000", "gt_1010", "gt_2000", "gt_2310",
                                      "gt_2400", "gt_4000", "gt_5000", "gt_5400", "skilname",
                                      "chat",    "options", "tooltips"};
    for (int i = 1; i <= 6; ++i) names.push_back(std::to_string(i) + "gen");
    for (int i = 1; i <= 46; ++i) {
        char name[16];
        snprintf(name, sizeof name, "skill%02d", i);
        names.push_back(name);
    }
    return names;
}

// The hues the sample's speech and system lines are written in, made light
// so that, with the dark outline of the speech font, every line stands out
// from the grass, the roads and the parchment: the player's speech (690,
// the saved speech hue) and emotes (549), what the guard, the merchant and
// the server say (946), a mobile's line under the pointer (53) and the
// skill notice (88).  The generated table's ramps at these numbers ended in
// dark or green colours that a line over the grass vanished into.  The
// hues that mark people by their standing (innocent 89, friend 63, one you
// may attack or a criminal 946, enemy 144, murderer 34) tint their names
// and the status bars under their dark names: light too.  A name takes the
// record of its hue number (hue - 1), while the status and target bars take
// the standing's value itself as the record, so both records are light;
// but for record 34, the chosen character's name, which no mobile of the
// sample's standing needs.  The windows' own inks, for the middle brown of
// the framed windows (the character selection, the options, the front
// end's questions) and the login box's grey as for paper: the chosen
// character's name (35) a bright red in font 5's dark outline, the front
// end's headings and labels (847) a dark blue and the fields' and labels'
// ink of the windows (902) a dark teal, both nearly black.
std::vector<HueRecord> SampleHues(const SampleWorld& world) {
    std::vector<HueRecord> hues = world.hues;
    const struct {
        int hue;
        M_WORD end;
    } text[] = {
        {690, Rgb555(255, 236, 170)}, {549, Rgb555(255, 196, 240)}, {946, Rgb555(196, 228, 255)},
        {53, Rgb555(255, 255, 140)},  {88, Rgb555(255, 214, 160)},  {89, Rgb555(180, 204, 255)},
        {63, Rgb555(176, 240, 176)},  {144, Rgb555(255, 200, 144)}, {34, Rgb555(255, 176, 176)}};
    for (const auto& t : text)
        if (t.hue - 1 < static_cast<int>(hues.size()))
            hues[t.hue - 1] = RampHue(0x0421, t.end, "Text " + std::to_string(t.hue));
    const struct {
        int value;
        M_WORD end;
    } standing[] = {{89, Rgb555(180, 204, 255)},
                    {63, Rgb555(176, 240, 176)},
                    {946, Rgb555(196, 228, 255)},
                    {144, Rgb555(255, 200, 144)}};
    for (const auto& bar : standing)
        if (bar.value < static_cast<int>(hues.size()))
            hues[bar.value] = RampHue(0x0421, bar.end, "Bar " + std::to_string(bar.value));
    const struct {
        int hue;
        M_WORD start, end;
    } inks[] = {{35, Rgb555(24, 0, 0), Rgb555(255, 84, 72)},
                {847, 0x0421, Rgb555(16, 24, 88)},
                {902, 0x0421, Rgb555(8, 48, 56)}};
    for (const auto& ink : inks)
        if (ink.hue - 1 < static_cast<int>(hues.size()))
            hues[ink.hue - 1] = RampHue(ink.start, ink.end, "Ink " + std::to_string(ink.hue));
    // The disabled buttons' record: every grey stays as it is.
    constexpr int kDisabledRecord = 960;
    if (kDisabledRecord < static_cast<int>(hues.size()))
        hues[kDisabledRecord] = RampHue(0, 0x7FFF, "Disabled");
    return hues;
}

// The front end's tool tips (the section "tooltips", by tool-tip id less
// 100000): what each button and field of the main menu, the shard list,
// the character selection and creation does.  Ids the client does not use
// stay empty, as do the sections of tool tips by art ("gt_..."): a window
// of the sample shows no tool tip rather than a placeholder.
std::vector<std::u16string> FrontEndToolTips() {
    const struct {
        int id;
        const char* text;
    } tips[] = {
        {100000, "The game's web site"},
        {100001, "Make a new account"},
        {100002, "Help and support"},
        {100003, "Manage your account"},
        {100005, "Back to the main menu"},
        {100006, "Roll the credits"},
        {100008, "Log in"},
        {100009, "Your account name"},
        {100010, "Your password"},
        {100011, "Quit"},
        {100015, "Play on the suggested shard"},
        {100018, "Back to the main menu"},
        {100019, "Play on the chosen shard"},
        {100022, "A character: a double click plays it"},
        {100023, "A free place for a new character"},
        {100024, "Delete the chosen character"},
        {100025, "Make a new character"},
        {100026, "Back to the shard list"},
        {100027, "Play the chosen character"},
        {100035, "The colour of the hair"},
        {100036, "The style of the hair"},
        {100037, "The facial hair and its colour"},
        {100038, "Male or female"},
        {100039, "The tone of the skin"},
        {100040, "The colour of the shirt"},
        {100041, "The colour of the pants"},
        {100042, "The colour of the skirt"},
        {100043, "The character's name"},
        {100044, "Back to the professions"},
        {100045, "On to the starting city"},
        {100058, "Ping the shards and sort them by speed"},
        {100059, "Sort the shards by time zone"},
        {100060, "Sort the shards by load"},
    };
    std::vector<std::u16string> texts;
    for (const auto& tip : tips) {
        texts.resize(std::max(texts.size(), static_cast<size_t>(tip.id - 100000 + 1)));
        const std::string text = tip.text;
        texts[tip.id - 100000] = std::u16string(text.begin(), text.end());
    }
    return texts;
}

}  // namespace

void WriteTextAndColour(Output& out, const SampleWorld& world) {
    out.bytes("hues.mul", EncodeHues(SampleHues(world)));
    out.bytes("palette.mul", GreyPalette());
    out.text(
        "skinhue.txt",
        EncodeHueList({{200, 150, 120}, {180, 130, 100}, {0, 0, 0}, {120, 80, 60}, {90, 60, 40}}));
    out.text("hairhue.txt",
             EncodeHueList({{60, 40, 20}, {120, 90, 40}, {0, 0, 0}, {200, 200, 200}}));

    // Ten bitmap fonts in grey (hues recolour them: a grey's brightness
    // picks the colour of the hue's ramp); font 0 is twice as large.
    // Font 3, the font of speech, system lines and the course map's pin
    // numbers, which stand over the world and over parchment alike, is dark
    // grey in a white outline: hued, the letters take a dark colour of the
    // hue and the outline its lightest.  Font 9, in which the journal
    // repeats those lines on its parchment, is a dark grey too, so that the
    // light text hues show dark there.  Font 6 is written unhued on
    // parchment (the skill groups' names, the spellbook's headings, a board
    // message's labels): dark ink.  The plain fonts' glyphs end in two
    // rows below the baseline (at font 0's double size, two of its dots):
    // the tails of g, j, p, q, y and the like reach into the first, and the
    // second stays blank, so that the lines of wrapped or stacked text (a
    // list's rows, a label over two lines) keep a gap between them; the
    // outlined fonts' outline already parts their lines.  Every font has
    // the letters of the character set's upper half (160..255) too.
    constexpr int kLineGap = 2;
    std::vector<std::optional<BitmapFont>> fonts(kFontCount);
    fonts[0] = TextFont(0x7FFF, 2, 2 * kLineGap);
    for (int i = 1; i < 10; ++i)
        fonts[i] = TextFont(static_cast<M_WORD>(0x7BDE - i * 0x0421), 1, kLineGap);
    fonts[3] = OutlinedTextFont(0x2529, 0x7FFF);
    // Font 5, the front end's fields (the account, the character names, the
    // shard list's rows), is light grey in a dark outline: hued, the letters
    // take the colour near the hue's light end and the outline its darkest,
    // so a name stands out from the middle brown of the character selection
    // as from the list's paper.  The tails' outline row below the baseline
    // and one blank row under it keep its lines apart.
    fonts[5] = OutlinedTextFont(0x739C, 0x0842, kLineGap - 1);
    fonts[6] = TextFont(Rgb555(56, 36, 20), 1, kLineGap);
    fonts[9] = TextFont(0x318C, 1, kLineGap);
    out.bytes("fonts.mul", EncodeFonts(fonts));

    // The three Unicode fonts are one: the mail lists shrink a cell's text
    // to the small font where it does not fit the normal one, and a normal
    // font twice the size made rows of mixed sizes and cut the windows'
    // one-line fields.
    const Bytes unicode = EncodeUnicodeFont(TextUnicodeGlyphs(1, 5));
    out.bytes("unifont.mul", unicode);
    out.bytes("unifont1.mul", unicode);
    out.bytes("unifont2.mul", unicode);

    // The language codes are looked for in "language/" first and the
    // sections beside the other files first: each is where it is found at
    // the first try.
    out.bytes("language/langcode.iff",
              LanguageCodesImage({{"enu", 101, "English", "United States"}}));
    for (const std::string& name : sectionNames()) {
        LanguageSectionFile section;
        section.name = name;
        if (name == "chat") {
            // The chat window's labels, notices and command words.
            section.texts = chat::ChatTexts();
            out.bytes(LanguageSectionFileName(section), LanguageSectionImage(section));
            continue;
        }
        if (name == "options") {
            // The options window's layout: its tabs and their items.
            section.texts = SampleOptionsTexts();
            out.bytes(LanguageSectionFileName(section), LanguageSectionImage(section));
            continue;
        }
        if (name == "tooltips" || name.rfind("gt_", 0) == 0) {
            section.texts =
                name == "tooltips" ? FrontEndToolTips() : std::vector<std::u16string>{u""};
            out.bytes(LanguageSectionFileName(section), LanguageSectionImage(section));
            continue;
        }
        for (int i = 0; i < 8; ++i) {
            std::string text = name + " text " + std::to_string(i);
            section.texts.push_back(std::u16string(text.begin(), text.end()));
        }
        out.bytes(LanguageSectionFileName(section), LanguageSectionImage(section));
    }
    // The descriptions of character creation.
    for (LanguageSectionFile section :
         {LanguageSectionFile{.name = "professn", .texts = SampleProfessionTexts()},
          LanguageSectionFile{.name = "citytext", .texts = SampleCityTexts()}})
        out.bytes(LanguageSectionFileName(section), LanguageSectionImage(section));
}

}  // namespace mkinstall
