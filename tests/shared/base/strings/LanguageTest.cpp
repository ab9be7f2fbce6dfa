/*
 * Tests for the language manager and language sections. Each test writes IFF data files through
 * the datafiles helpers, or builds section images field by field, then starts the manager and
 * checks lookups, fallbacks and the messages in the report log. Services are started in SetUp, and
 * LanguageManager::reset is registered as a service reset so each test begins with no languages or
 * sections loaded. Later tests rely on behaviour the earlier ones establish, such as unknown codes
 * mapping to "enu" and missing sections being remembered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfigurationManager.h"
#include "FileManager.h"
#include "strings/LanguageManager.h"
#include "support/TwTest.h"
#include "support/WideText.h"
#include "support/datafiles/IffFormat.h"
#include "support/datafiles/LanguageFormats.h"

namespace {

using tw::datafiles::Bytes;
using tw::datafiles::IffWriter;
using tw::datafiles::LanguageSectionFile;
using tw::datafiles::LanguageSectionImage;
using tw::datafiles::WriteLanguageCodes;
using tw::datafiles::WriteLanguageSection;

// Registered during static initialisation, before any test runs, so every service reset also
// clears the language manager's codes, sections and flags.
const bool kResetRegistered = [] {
    tw::test::AddServiceReset(LanguageManager::reset);
    return true;
}();

// Counts overlapping matches because the search resumes one past each hit: Count("aaa", "aa") is
// 2. An empty `what` matches at every position, giving text.size() + 1.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string Text(const USimStr* s) {
    return s ? tw::test::Narrow(s->c_str()) : "(null)";
}

// Section images written field by field, for the ones that break a rule.
Bytes Section(const std::function<void(IffWriter&)>& body) {
    // Opens FORM DATA and FORM LANG, lets the body write its chunks inside them, then closes both
    // forms in reverse order so the sizes enclose the body.
    IffWriter w;
    w.form("DATA").form("LANG");
    body(w);
    w.end().end();
    return w.bytes();
}

// INFO holds the code, a 32-bit character size, a zero word, the section name, another zero word
// and the string count. The defaults "enu" and "bad" match the "bad.enu" file name used by the
// malformed-image cases.
void Info(IffWriter& w, int charSize, int count, const char* code = "enu",
          const char* name = "bad") {
    // Every field is little-endian; charSize and count are written exactly as given so cases can
    // supply illegal sizes and counts.
    w.chunk("INFO").str(code).i32le(charSize).u32le(0).str(name).u32le(0).i32le(count).end();
}

class LanguageTest : public tw::test::TwTest {
protected:
    // The file and configuration services must be up before LanguageManager::startup, which reads
    // the configured code and langcode.iff.
    void SetUp() override {
        TwTest::SetUp();
        FileManager::startup();
        ConfigurationManager::startup();
    }

    // Takes effect only for a LanguageManager::startup that runs after it, since startup is when
    // the user language is chosen.
    void Configure(const char* code) {
        auto* item = new ConfigurationItem;
        item->set("UserLanguageCodeString", code);
        // The item is handed to the configuration list and not deleted here.
        ConfigurationManager::addToList(item);
    }

    // "DEU" is written in upper case, yet tests configure "deu" and expect a match; French's id of
    // '?' is read back as 0.
    void WriteGermanCodes() {
        ASSERT_TRUE(WriteLanguageCodes(
            {{"DEU", 'd', "German", "Germany"}, {"fra", '?', "French", "France"}}));
    }
};

// With no langcode.iff, the configured "deu" is unknown, so the user language falls back to "enu".
// Any code, even "xyz", yields its id 101.
TEST_F(LanguageTest, WithoutLanguageCodesOnlyTheDefaultLanguageIsKnown) {
    Configure("deu");
    LanguageManager::startup();
    EXPECT_STREQ(LanguageManager::getUserLanguageCodeString(), "enu");
    EXPECT_STREQ(LanguageManager::getLanguageName(), "English");
    EXPECT_EQ(LanguageManager::getLanguageId("ENU"), 101);
    EXPECT_EQ(LanguageManager::getLanguageId("xyz"), 101);
    EXPECT_STREQ(LanguageManager::getUserLanguageCode()->code, "enu");
    std::string log = ReportLog();
    EXPECT_NE(log.find("LanguageManager::loadLanguageCodes: file 'langcode.iff'. no bytes read."),
              std::string::npos);
    EXPECT_NE(log.find("not supported by the Translation Server"), std::string::npos);
    EXPECT_NE(log.find("LanguageManager::startup: user language set to 'enu'."), std::string::npos);
}

TEST_F(LanguageTest, LanguageCodesComeFromTheCodeChunks) {
    IffWriter w;
    // The CODE chunks sit in FORM WIN3 inside LANG inside DATA, matching the path in the logged
    // messages.
    w.form("DATA").form("LANG").form("WIN3");
    // A configured "DEU" is expected to match this chunk's "DEUTSCH" and be stored as "deu". Its
    // id 0x1234 comes back as 0x34.
    w.chunk("CODE").str("DEUTSCH").u32le(0x1234).str("German").str("Germany").end();
    w.chunk("CODE").str("fra").u32le('?').str("French").str("FR").end();
    // An 1100-byte code string makes this chunk too large, so it is skipped with a message and
    // "big" is never known.
    w.chunk("CODE").str("big").u32le(7).raw(std::string(1100, 'x')).u8(0).str("").str("").end();
    // The NOTE chunk and the MISC form are the two unexpected entries counted in the log below.
    w.chunk("NOTE").u32le(0).end();
    w.form("MISC").end();
    w.end().end().end();
    tw::datafiles::WriteBytes("langcode.iff", w.bytes());
    // The load message quotes the exact file size, so it is taken from the bytes written.
    const std::string loaded = "loaded " + std::to_string(w.bytes().size()) + " bytes";
    Configure("DEU");
    LanguageManager::startup();

    EXPECT_STREQ(LanguageManager::getUserLanguageCodeString(), "DEU");
    EXPECT_STREQ(LanguageManager::getUserLanguageCode()->code, "deu");
    EXPECT_STREQ(LanguageManager::getLanguageName(), "German");
    EXPECT_EQ(LanguageManager::getLanguageId(nullptr), 0x34);
    EXPECT_EQ(LanguageManager::getLanguageId("fra"), 0);  // '?' means 0
    EXPECT_EQ(LanguageManager::findLanguageCode("fra")->country, "FR");
    EXPECT_EQ(LanguageManager::findLanguageCode("big"), nullptr);
    std::string log = ReportLog();
    EXPECT_NE(log.find(loaded + " from file 'langcode.iff'"), std::string::npos) << log;
    EXPECT_NE(log.find("LanguageManager::loadLanguageCodes: File:langcode.iff, Path:/DATA/LANG/"
                       "WIN3/CODE: Ignoring Unusually large CHUNK CODE."),
              std::string::npos);
    EXPECT_EQ(Count(log, "Ignoring Unexpected FORM or CHUNK."), 2u);
}

TEST_F(LanguageTest, AMalformedLanguageCodesFileAddsNoLanguage) {
    IffWriter w;
    w.form("DATA").form("LANG").form("WIN3");
    w.chunk("CODE").str("fra").u32le(2).str("French").str("France").end();
    // Without a terminator the country string runs to the chunk end. The whole file is then
    // dropped, the valid French entry included, and the user language falls back to "enu".
    w.chunk("CODE").str("deu").u32le(1).str("German").raw("Germany").end();  // no terminator
    w.end().end().end();
    tw::datafiles::WriteBytes("langcode.iff", w.bytes());
    Configure("deu");
    LanguageManager::startup();
    EXPECT_EQ(LanguageManager::findLanguageCode("deu"), nullptr);
    EXPECT_EQ(LanguageManager::findLanguageCode("fra"), nullptr);
    EXPECT_STREQ(LanguageManager::getUserLanguageCodeString(), "enu");
    EXPECT_NE(ReportLog().find("Path:/DATA/LANG/WIN3/CODE: At end of CHUNK. Not enough data ?"),
              std::string::npos)
        << ReportLog();
}

TEST_F(LanguageTest, SectionsLoadInBothCharacterSizes) {
    // This file goes in the working directory; the wide one goes under "language/", so both
    // locations are searched.
    ASSERT_TRUE(WriteLanguageSection({.name = "narrow",
                                      .charSize = 1,
                                      .texts = {u"Caf\u00e9", u"", u"odd"},
                                      .colours = {{{1, 2, 3}}, {{0, 0, 0x7fff}}, {{255, 255, 255}}},
                                      .fonts = {0, 1, 2},
                                      .positions = {{10, 20}, {30, 40}, {-5, 6}}}));
    // With no charSize given, the section loads with 2-byte characters, as getCharSize shows.
    ASSERT_TRUE(WriteLanguageSection(
        {.name = "wide", .texts = {u"\u4e2d\u6587", u"Hello"}, .frames = {{0, 9}, {10, 19}}},
        "language/"));
    LanguageManager::startup();

    // The fourth argument forces a reload and the fifth makes a missing section fatal, as later
    // tests show; here neither reload nor death is exercised.
    LanguageSection* narrow = LanguageManager::loadSection("narrow", "enu", "narrow", 0, 1);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->getCharSize(), 1);
    EXPECT_EQ(narrow->getNumStrings(), 3);
    EXPECT_EQ(Text(narrow->getStr(0)), "Caf\\u{00E9}");
    EXPECT_EQ(Text(narrow->getStr(1)), "");
    EXPECT_EQ(Text(narrow->getStr(2)), "odd");
    int value = 0;
    EXPECT_TRUE(narrow->getColor(0, value));
    // The colour {1, 2, 3} packs into 0x010203 with the first component in the high byte.
    EXPECT_EQ(value, 0x010203);
    EXPECT_TRUE(narrow->getColor(2, value));
    EXPECT_EQ(value, 0xFFFFFF);
    EXPECT_TRUE(narrow->getFont(2, value));
    EXPECT_EQ(value, 2);
    // Font and colour indexes outside the string range report false; positions out of range read
    // as 0.
    EXPECT_FALSE(narrow->getFont(3, value));
    EXPECT_FALSE(narrow->getColor(-1, value));
    EXPECT_EQ(narrow->getPosX(2), -5);
    EXPECT_EQ(narrow->getPosY(1), 40);
    EXPECT_EQ(narrow->getPosX(3), 0);
    // Seeded with 7 to prove getStrForFrame writes -1 when it finds no string.
    int index = 7;
    EXPECT_EQ(narrow->getStrForFrame(0, index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_NE(ReportLog().find("FILE:../../src/LanguageSection, Function:LanguageSection::"
                               "getStrForFrame: no frame timing information"),
              std::string::npos);

    LanguageSection* wide = LanguageManager::loadSection("wide", "enu", "wide", 0, 1);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getCharSize(), 2);
    EXPECT_EQ(Text(wide->getStr(0)), "\\u{4E2D}\\u{6587}");
    // Frames {0, 9} and {10, 19} give frame 15 to string 1. Frame 20 lies past both ranges, so the
    // result is null and the index -1.
    EXPECT_EQ(Text(wide->getStrForFrame(15, index)), "Hello");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(wide->getStrForFrame(20, index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(wide->getFont(0, value));

    // An out-of-range number logs both the range message and the null message.
    EXPECT_EQ(wide->getStr(2), nullptr);
    std::string log = ReportLog();
    EXPECT_NE(log.find("FILE:../../src/LanguageSection, Function:LanguageSection::getStr: given "
                       "string number (2) out of range (0-1)"),
              std::string::npos);
    EXPECT_NE(log.find("LanguageSection::getStr:string number (2) is NULL !"), std::string::npos);
}

TEST_F(LanguageTest, KeysMapSeveralNumbersToOneString) {
    // Each key record names a string index and the numbers that reach it: {2, {100, 101, 102}}
    // sends 100 to 102 to "two". The record for 7 points past the three strings.
    ASSERT_TRUE(WriteLanguageSection({.name = "gt_0000",
                                      .texts = {u"zero", u"one", u"two"},
                                      .keys = {{2, {100, 101, 102}}, {0, {5}}, {7, {9}}}}));
    LanguageManager::startup();  // loads it among the preloaded sections
    LanguageSection* s = LanguageManager::getSection("gt_0000", "enu", "gt_0000");
    EXPECT_EQ(Text(s->getStr(100)), "two");
    EXPECT_EQ(Text(s->getStr(102)), "two");
    EXPECT_EQ(Text(s->getStr(5)), "zero");
    EXPECT_EQ(s->getStr(1), nullptr);  // a number in no record
    // Counting shows the null message is logged exactly once for one call.
    EXPECT_EQ(Count(ReportLog(), "string number (1) is NULL"), 1u);
    EXPECT_EQ(s->getStr(9), nullptr);  // its record names string 7 of 3
    EXPECT_NE(ReportLog().find("string index (7) of key (9) out of range (0-2)"),
              std::string::npos);
}

TEST_F(LanguageTest, AMissingSectionFallsBackToTheDefaultLanguageOnce) {
    // Only the English "tips" exists, under "language/", while the user language is German.
    WriteGermanCodes();
    Configure("deu");
    ASSERT_TRUE(WriteLanguageSection({.name = "tips", .texts = {u"Tip"}}, "language/"));
    LanguageManager::startup();
    ASSERT_STREQ(LanguageManager::getUserLanguageCodeString(), "deu");

    // The German request is answered by the English section, whose language code stays "enu".
    LanguageSection* first =
        LanguageManager::loadSection("tips", LanguageManager::getUserLanguageCode(), "tips", 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->getLanguageCode(), "enu");
    EXPECT_EQ(Text(first->getStr(0)), "Tip");
    // The stand-in answers later requests instead of a fresh copy each time.
    EXPECT_EQ(LanguageManager::loadSection("tips", "deu", "tips", 0, 0), first);
    // Upper-case "DEU" finds the same section, so lookups ignore case.
    EXPECT_EQ(LanguageManager::getSection("tips", "DEU", "tips"), first);

    EXPECT_EQ(LanguageManager::loadSection("nothing", "deu", "nothing", 0, 0), nullptr);
    EXPECT_NE(ReportLog().find("LanguageSection::load: cannot load from file 'nothing'."),
              std::string::npos);
    // A missing section is looked for once: asking again searches nothing.
    const std::string searched = ReportLog();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(LanguageManager::loadSection("nothing", "deu", "nothing", 0, 0), nullptr);
    // An unchanged log shows the repeated requests searched no files.
    EXPECT_EQ(ReportLog(), searched);
    // With the fifth argument set, a missing section ends the process; EXPECT_DEATH runs it in a
    // child, so this process's state is untouched.
    EXPECT_DEATH(LanguageManager::loadSection("nothing", "deu", "nothing", 0, 1),
                 "LanguageManager::loadSection: no section <nothing> found for language <deu> in "
                 "file <nothing>\\.\n\n");
    // getSection only finds sections already loaded and dies for any other name.
    EXPECT_DEATH(LanguageManager::getSection("other", "deu", "other"),
                 "LanguageManager::getSection: no section named 'other' loaded.");
}

// A file whose INFO names another section is read once: the tool tip, the
// chat and a server's text message ask for their section again and again.
TEST_F(LanguageTest, ASectionIsReadOnceWhateverSectionItsInfoNames) {
    tw::datafiles::WriteBytes("tooltips.enu", Section([](IffWriter& w) {
                                  Info(w, 2, 1, "enu", "renamed");
                                  w.chunk("TEXT").str16(u"tip").end();
                              }));
    LanguageManager::startup();
    LanguageSection* first = LanguageManager::loadSection("tooltips", "enu", "tooltips", 0, 0);
    ASSERT_NE(first, nullptr);
    // The section takes its name from INFO, not from the requested name.
    EXPECT_STREQ(first->getSectionName(), "renamed");
    const std::string read = "file 'tooltips.enu'. allocating";
    // "allocating" is logged once per file read, so its count tracks how often the file was read.
    ASSERT_EQ(Count(ReportLog(), read), 1u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(LanguageManager::loadSection("tooltips", "ENU", "Tooltips", 0, 0), first);
    EXPECT_EQ(LanguageManager::getSection("tooltips", "enu", "tooltips"), first);
    // Asking by the INFO name "renamed" also returns it.
    EXPECT_EQ(LanguageManager::loadSection("tooltips", "enu", "renamed", 0, 0), first);
    EXPECT_EQ(Count(ReportLog(), read), 1u);
}

TEST_F(LanguageTest, AMalformedUserFileIsRefusedAndTheDefaultTried) {
    WriteGermanCodes();
    Configure("deu");
    tw::datafiles::WriteBytes("news.deu", Section([](IffWriter& w) {
                                  // INFO claims two strings but TEXT holds one, so the German file
                                  // is refused.
                                  Info(w, 2, 2, "deu", "news");
                                  w.chunk("TEXT").str16(u"one string too few").end();
                              }));
    // Written without a language directory, this English copy is what the required load falls back
    // to, so it does not die.
    ASSERT_TRUE(WriteLanguageSection({.name = "news", .texts = {u"news"}}));
    LanguageManager::startup();

    LanguageSection* s = LanguageManager::loadSection("news", "deu", "news", 0, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Text(s->getStr(0)), "news");
    std::string log = ReportLog();
    EXPECT_NE(log.find("LanguageSection::loadText: File:news.deu, Path:/DATA/LANG/TEXT: NOT ENOUGH "
                       "DATA! Check string count."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("LanguageSection::load: file 'news.deu' refused."), std::string::npos);
}

TEST_F(LanguageTest, ForcedLoadReplacesTheSection) {
    ASSERT_TRUE(WriteLanguageSection({.name = "motd", .texts = {u"old"}}));
    LanguageManager::startup();
    LanguageSection* old = LanguageManager::loadSection("motd", "enu", "motd", 0, 1);
    // The old text is checked before the file is rewritten, and the old pointer is not used after
    // the forced load.
    EXPECT_EQ(Text(old->getStr(0)), "old");
    ASSERT_TRUE(WriteLanguageSection({.name = "motd", .texts = {u"new"}}));
    // Force set to 1 rereads the changed file instead of returning the cached section.
    LanguageSection* fresh = LanguageManager::loadSection("motd", "enu", "motd", 1, 1);
    EXPECT_EQ(Text(fresh->getStr(0)), "new");
    EXPECT_NE(ReportLog().find("forcing load of section 'motd' from file 'motd'"),
              std::string::npos);
}

TEST_F(LanguageTest, UseBeforeStartupStartsTheManager) {
    ASSERT_TRUE(WriteLanguageSection({.name = "late", .texts = {u"x"}}));
    LanguageSection* s = LanguageManager::loadSection(
        "late", LanguageManager::getUserLanguageCode(), "late", 0, 0);  // null before startup
    ASSERT_NE(s, nullptr);
    EXPECT_NE(ReportLog().find("LanguageManager::loadSection: had to call 'startup'."),
              std::string::npos);
}

TEST_F(LanguageTest, MalformedSectionImagesAreRefused) {
    // The valid image that the last case truncates and that must load after the loop, showing the
    // failures come from each edit.
    Bytes good = LanguageSectionImage({.name = "bad", .texts = {u"ab"}, .fonts = {1}});
    struct Case {
        const char* what;
        Bytes image;
        const char* message;
    } cases[] = {
        {"character size 3", Section([](IffWriter& w) { Info(w, 3, 1); }),
         "Path:/DATA/LANG/INFO: Illegal character size."},
        {"no strings", Section([](IffWriter& w) { Info(w, 2, 0); }), "stringCount <= 0."},
        {"extra INFO bytes", Section([](IffWriter& w) {
             // A valid INFO followed by one stray byte.
             w.chunk("INFO").str("enu").i32le(1).u32le(0).str("bad").u32le(0).i32le(1).u8(9).end();
         }),
         "Extra data in CHUNK INFO."},
        {"INFO cut short", Section([](IffWriter& w) { w.chunk("INFO").str("enu").i32le(1).end(); }),
         "At end of CHUNK. Not enough data ?"},
        {"no INFO first", Section([](IffWriter& w) { w.chunk("TEXT").u8(0).end(); }),
         "Cannot enter CHUNK 'INFO'"},
        {"one byte after the last string", Section([](IffWriter& w) {
             Info(w, 1, 1);
             w.chunk("TEXT").str("a").u8('b').end();
         }),
         "TOO MUCH DATA! Check string count."},
        {"16-bit text of odd length", Section([](IffWriter& w) {
             Info(w, 2, 1);
             w.chunk("TEXT").u8('a').u8(0).u8('b').end();
         }),
         "NOT ENOUGH DATA! Check string count."},
        {"a count no chunk can hold", Section([](IffWriter& w) {
             // A count this large cannot be met by the one string present, so it is reported as
             // missing data.
             Info(w, 2, 0x7FFFFFFF);
             w.chunk("TEXT").str16(u"a").end();
         }),
         "NOT ENOUGH DATA! Check string count."},
        {"colours for too few strings", Section([](IffWriter& w) {
             Info(w, 1, 2);
             // Three values fall short of the colour data that two strings need.
             w.chunk("COLR").i32le(1).i32le(2).i32le(3).end();
         }),
         "Path:/DATA/LANG/COLR: At end of CHUNK. Not enough data ?"},
        {"a font too many", Section([](IffWriter& w) {
             Info(w, 1, 1);
             w.chunk("FONT").i32le(1).i32le(2).end();
         }),
         "Path:/DATA/LANG/FONT: extra data in CHUNK"},
        {"a key record of 1001 keys", Section([](IffWriter& w) {
             Info(w, 1, 1);
             // The record claims 1001 keys, one more than the permitted number.
             w.chunk("TKEY").i32le(0).i32le(1001);
             for (int i = 0; i < 1001; ++i) w.i32le(i);
             w.end();
         }),
         "Too many keys in a TKEY record."},
        {"a key count past the chunk", Section([](IffWriter& w) {
             Info(w, 1, 1);
             // The record claims three keys but holds one.
             w.chunk("TKEY").i32le(0).i32le(3).i32le(1).end();
         }),
         "Path:/DATA/LANG/TKEY: At end of CHUNK. Not enough data ?"},
        {"image cut inside TEXT", Bytes(good.begin(), good.begin() + 60),
         "does not fit in its parent"},
        {"not an IFF image", Bytes{'h', 'e', 'l', 'l', 'o'}, "Cannot enter FORM 'DATA'"},
    };
    // Each case gets a fresh service reset and a fresh section, so the log holds only that case's
    // messages. Each must fail, leave the section unloaded with no strings, and name the file and
    // path.
    for (const auto& c : cases) {
        tw::test::ResetServices();
        LanguageSection section;
        EXPECT_FALSE(section.loadFromImage(c.image.data(), c.image.size(), "bad.enu")) << c.what;
        EXPECT_FALSE(section.isLoaded());
        EXPECT_EQ(section.getNumStrings(), 0);
        std::string log = ReportLog();
        EXPECT_NE(log.find("File:bad.enu, Path:"), std::string::npos) << c.what << "\n" << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.what << "\n" << log;
    }
    LanguageSection section;
    EXPECT_TRUE(section.loadFromImage(good.data(), good.size(), "bad.enu"));
}

TEST_F(LanguageTest, OddChunksArePaddedAndUnknownOnesSkipped) {
    Bytes image = Section([](IffWriter& w) {
        Info(w, 1, 2);
        // "ab" and "c" with terminators take 5 bytes; the writer pads to an even length, and the
        // FONT read after it shows the reader honours the pad.
        w.chunk("TEXT").str("ab").str("c").end();  // 5 bytes and a pad
        // XTRA and the SUBF form are the two skipped entries counted below.
        w.chunk("XTRA").u8(1).end();
        w.form("SUBF").chunk("DEEP").end().end();
        w.chunk("FONT").i32le(4).i32le(5).end();
    });
    LanguageSection section;
    ASSERT_TRUE(section.loadFromImage(image.data(), image.size(), "odd.enu"));
    EXPECT_EQ(Text(section.getStr(1)), "c");
    int font = 0;
    EXPECT_TRUE(section.getFont(1, font));
    EXPECT_EQ(font, 5);
    EXPECT_EQ(Count(ReportLog(), "Ignoring Unexpected FORM or CHUNK."), 2u);

    // Zero bytes where a tag should stand end the reading; what came before
    // is kept.
    Bytes zeros = Section([](IffWriter& w) {
        Info(w, 1, 1);
        // Four zero bytes follow the TEXT chunk inside FORM LANG, where the next chunk tag should
        // be.
        w.chunk("TEXT").str("kept").end().raw(std::string(4, '\0'));
    });
    // The same section object is reloaded, replacing its earlier strings.
    ASSERT_TRUE(section.loadFromImage(zeros.data(), zeros.size(), "zeros.enu"));
    EXPECT_EQ(Text(section.getStr(0)), "kept");
    EXPECT_NE(ReportLog().find("Path:/DATA/LANG: Very Strange Error. Maybe Premature EOF?"),
              std::string::npos);
}

TEST_F(LanguageTest, NonEnglishIsDecidedOnceUnlessOverridden) {
    WriteGermanCodes();
    Configure("deu");
    // A configured "deu" found in the codes marks the language as non-English.
    CheckNonEnglishLanguage();
    EXPECT_TRUE(GetNonEnglishLanguage());
    ClearNonEnglishLanguage();
    CheckNonEnglishLanguage();  // once per run
    EXPECT_FALSE(GetNonEnglishLanguage());

    // Only a reset lets the check run again; the override then keeps the flag false until it is
    // set directly.
    LanguageManager::reset();
    SetNonEnglishOverride();
    CheckNonEnglishLanguage();
    EXPECT_FALSE(GetNonEnglishLanguage());
    SetNonEnglishLanguage();
    EXPECT_TRUE(GetNonEnglishLanguage());
}

TEST_F(LanguageTest, SupportedLanguagesAreRecordedOnce) {
    // Only "deu" being recorded and "iff" being refused as a file extension are checked.
    LanguageManager::recordSupportedLanguage("DEUX");
    LanguageManager::recordSupportedLanguage("deu");
    LanguageManager::recordSupportedLanguage("iff");
    EXPECT_TRUE(LanguageManager::isSupportedLanguage("deu"));
    EXPECT_FALSE(LanguageManager::isSupportedLanguage("iff"));
    EXPECT_NE(ReportLog().find("not recording system file extension 'iff' as a language."),
              std::string::npos);
}

}  // namespace
