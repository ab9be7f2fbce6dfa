#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ByteWriter.h"
#include "FileManager.h"
#include "support/HeldSave.h"

namespace {

using tw::test::ReadFile;
using tw::test::WriteFile;

class AppFilesTest : public tw::test::AppTest {};

// A word-list file as the client writes it: each unit + 13, then 23.
std::string WordFile(const std::vector<std::string>& entries) {
    std::vector<M_BYTE> bytes;
    ByteWriter out(bytes);
    for (const std::string& e : entries) {
        for (unsigned char c : e) out.u16le(c + 13u);
        out.u16le(23);
    }
    return std::string(bytes.begin(), bytes.end());
}

std::string Word(int i) {
    std::string s;
    for (const M_WORD* u = CApp::wordList[i]; *u; ++u) s += static_cast<char>(*u);
    return s;
}

TEST_F(AppFilesTest, WordListRoundTripsAndSkipsEmptyEntries) {
    // An entry also ends at a unit that reads as 13; an empty entry is
    // skipped.
    std::string file = WordFile({"alpha", "", "beta"});
    file += std::string("\x1a\x00", 2);  // 13 + 13: an empty entry
    file += std::string("\x6f\x00", 2);  // 'b' + 13, unended at the end
    WriteFile("twbscene.lst", file);
    CApp::LoadWordLists();
    ASSERT_EQ(CApp::wordCount, 3);
    EXPECT_EQ(Word(0), "alpha");
    EXPECT_EQ(Word(1), "beta");
    EXPECT_EQ(Word(2), "b");

    // Unchanged, the list is not written: the file keeps its own layout.
    CApp::SaveWordLists(0);
    EXPECT_EQ(ReadFile("twbscene.lst"), file);
    const M_WORD c[] = {'c', 0};
    memcpy(CApp::wordList[3], c, sizeof c);
    CApp::wordCount = 4;
    CApp::SaveWordLists(0);
    EXPECT_EQ(ReadFile("twbscene.lst"), WordFile({"alpha", "beta", "b", "c"}));

    // A list that cannot be written keeps the one saved before.
    CApp::wordCount = 1;
    EXPECT_EQ(tw::test::WhereNothingMayBeWritten("twbscene.lst",
                                                 [] {
                                                     CApp::SaveWordLists(0);
                                                     return 0;
                                                 }),
              0);
    EXPECT_EQ(ReadFile("twbscene.lst"), WordFile({"alpha", "beta", "b", "c"}));
    EXPECT_NE(
        ReportLog().find("CApp::SaveWordLists: cannot open file 'twbscene.lst' with mode 'wb'."),
        std::string::npos);
}

// A word holding a line end would read back as two: it is not saved, and
// the others are.
TEST_F(AppFilesTest, AWordWithALineEndIsNotSavedAsTwo) {
    const std::vector<std::vector<M_WORD>> words = {
        {'o', 'n', 'e'}, {'t', 'w', 10, 'o'}, {'t', 'h', 13, 'r'}, {'f', 'o', 'u', 'r'}};
    CApp::wordCount = 0;
    for (const auto& w : words) {
        std::copy(w.begin(), w.end(), CApp::wordList[CApp::wordCount]);
        CApp::wordList[CApp::wordCount++][w.size()] = 0;
    }
    CApp::SaveWordLists(0);
    EXPECT_EQ(ReadFile("twbscene.lst"), WordFile({"one", "four"}));
    EXPECT_NE(ReportLog().find("CApp::SaveWordLists: word 2 holds a line end; it is not saved."),
              std::string::npos);
    CApp::LoadWordLists();
    EXPECT_EQ(CApp::wordCount, 2);
}

TEST_F(AppFilesTest, WordListIsCappedAtItsTable) {
    std::vector<std::string> entries;
    for (int i = 0; i < 85; ++i) entries.push_back(std::string(1, 'w').append(std::to_string(i)));
    entries[3] = std::string(40, 'x');
    WriteFile("twbscene.lst", WordFile(entries));
    CApp::LoadWordLists();
    ASSERT_EQ(CApp::wordCount, CApp::MAX_WORDS);
    EXPECT_EQ(Word(3), std::string(29, 'x'));
    EXPECT_EQ(Word(79), "w79");
    EXPECT_NE(ReportLog().find("more than 80 entries of 29 units"), std::string::npos);
}

std::string IgnoreRecord(const std::string& name, M_DWORD serial) {
    std::vector<M_BYTE> bytes;
    ByteWriter out(bytes);
    out.fixedString(name, 30).u32le(serial);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(AppFilesTest, IgnoreListReadsWholeRecordsTerminatedAndCapped) {
    std::string file = IgnoreRecord("Bob", 0x00001234) + IgnoreRecord(std::string(30, 'N'), 7);
    for (int i = 0; i < 20; ++i) file += IgnoreRecord("x", 100 + i);
    file += "partial";
    WriteFile("ignore.lst", file);
    CApp::LoadWordLists();
    ASSERT_EQ(CApp::ignoreCount, CApp::MAX_IGNORED);
    EXPECT_STREQ(CApp::ignoreList[0].name, "Bob");
    EXPECT_EQ(CApp::ignoreList[0].serial, 0x1234u);
    EXPECT_EQ(std::string(CApp::ignoreList[1].name), std::string(30, 'N'));
    EXPECT_TRUE(CApp::IsSerialInList(0x1234));
    EXPECT_TRUE(CApp::IsSerialInList(117));
    EXPECT_FALSE(CApp::IsSerialInList(118));  // the 21st record was dropped

    CApp::ignoreCount = 2;
    CApp::SaveWordLists(1);
    EXPECT_EQ(ReadFile("ignore.lst"),
              IgnoreRecord("Bob", 0x1234) + IgnoreRecord(std::string(30, 'N'), 7));
    CApp::SaveWordLists(2);  // nothing
}

TEST_F(AppFilesTest, MissingListsStayEmpty) {
    CApp::wordCount = 3;
    CApp::LoadWordLists();
    EXPECT_EQ(CApp::wordCount, 0);
    EXPECT_EQ(CApp::ignoreCount, 0);
}

TEST_F(AppFilesTest, CharDataHoldsTheHuesOfFiveSlots) {
    CApp::LoadCharData();
    EXPECT_EQ(CApp::savedSpeechHues[4], 690);
    EXPECT_EQ(CApp::savedEmoteHues[0], 549);
    EXPECT_NE(ReportLog().find("CApp::LoadCharData: cannot open file 'chardata.mul'."),
              std::string::npos);

    for (int i = 0; i < CApp::CHAR_SLOTS; ++i) {
        CApp::savedSpeechHues[i] = static_cast<M_WORD>(100 + i);
        CApp::savedEmoteHues[i] = static_cast<M_WORD>(0x0200 + i);
    }
    CApp::SaveCharData();
    const std::string file = ReadFile("chardata.mul");
    ASSERT_EQ(file.size(), 20u);
    EXPECT_EQ(file.substr(0, 4), std::string("\x64\x00\x65\x00", 4));
    EXPECT_EQ(file.substr(10, 2), std::string("\x00\x02", 2));

    CApp::reset();
    CApp::LoadCharData();
    EXPECT_EQ(CApp::savedSpeechHues[3], 103);
    EXPECT_EQ(CApp::savedEmoteHues[4], 0x0204);
}

TEST_F(AppFilesTest, CharDataHuesOutsideTheTableAndShortFiles) {
    // Slot 0 speech hue 3000 (no such hue), slot 1 2999; then the file ends
    // in the middle of the emote hues.
    WriteFile("chardata.mul",
              std::string("\xb8\x0b\xb7\x0b\x01\x00\x02\x00\x03\x00\x05\x00\x06", 13));
    CApp::LoadCharData();
    EXPECT_EQ(CApp::savedSpeechHues[0], 1);
    EXPECT_EQ(CApp::savedSpeechHues[1], 2999);
    EXPECT_EQ(CApp::savedEmoteHues[0], 5);
    EXPECT_EQ(CApp::savedEmoteHues[1], 549);
}

// The lists as the client holds them.
void SetWords(const std::vector<std::string>& words) {
    CApp::wordCount = 0;
    for (const std::string& w : words) {
        M_WORD* slot = CApp::wordList[CApp::wordCount++];
        for (size_t i = 0; i <= w.size(); ++i) slot[i] = static_cast<unsigned char>(w.c_str()[i]);
    }
}

std::vector<std::string> Words() {
    std::vector<std::string> words;
    for (int i = 0; i < CApp::wordCount; ++i) words.push_back(Word(i));
    return words;
}

// Two clients of one folder: each save of a list makes the entries this
// client added and removed since it read or wrote the file on the list
// another client saved meanwhile, and the client takes the result (TRUE).
// A change both made counts once; a save that changed nothing writes
// nothing; what does not fit the table is named in the log.
TEST_F(AppFilesTest, ASavedListKeepsWhatAnotherClientSavedMeanwhile) {
    WriteFile("twbscene.lst", WordFile({"darn", "drat", "heck"}));
    WriteFile("ignore.lst", IgnoreRecord("Pest", 7) + IgnoreRecord("Troll", 9));
    CApp::LoadWordLists();
    // The other client: "drat" out, "blast" and "same" in, Spam ignored.
    WriteFile("twbscene.lst", WordFile({"darn", "heck", "blast", "same"}));
    WriteFile("ignore.lst",
              IgnoreRecord("Pest", 7) + IgnoreRecord("Troll", 9) + IgnoreRecord("Spam", 3));
    // This one: "darn" out, "same" and "zounds" in, Troll no longer ignored.
    SetWords({"drat", "heck", "same", "zounds"});
    CApp::ignoreCount = 1;
    EXPECT_TRUE(CApp::SaveWordLists(0));
    EXPECT_EQ(ReadFile("twbscene.lst"), WordFile({"heck", "blast", "same", "zounds"}));
    EXPECT_EQ(Words(), (std::vector<std::string>{"heck", "blast", "same", "zounds"}));
    EXPECT_TRUE(CApp::SaveWordLists(1));
    EXPECT_EQ(ReadFile("ignore.lst"), IgnoreRecord("Pest", 7) + IgnoreRecord("Spam", 3));
    EXPECT_TRUE(CApp::IsSerialInList(3));

    // Unchanged here: the other client's later list is taken, not written.
    const std::string later = WordFile({"heck"}) + std::string("\x17\0", 2);
    WriteFile("twbscene.lst", later);
    EXPECT_TRUE(CApp::SaveWordLists(0));
    EXPECT_EQ(ReadFile("twbscene.lst"), later);
    EXPECT_EQ(Words(), std::vector<std::string>{"heck"});
    EXPECT_FALSE(CApp::SaveWordLists(0));

    // The other client filled the list: a word added here finds no room.
    std::vector<std::string> full;
    for (int i = 0; i < CApp::MAX_WORDS; ++i) full.push_back("w" + std::to_string(i));
    WriteFile("twbscene.lst", WordFile(full));
    SetWords({"heck", "mine"});
    EXPECT_TRUE(CApp::SaveWordLists(0));
    EXPECT_EQ(ReadFile("twbscene.lst"), WordFile(full));
    EXPECT_NE(ReportLog().find("CApp::SaveWordLists: 'twbscene.lst' is full with the entries of "
                               "another client; 'mine', added here, is not saved."),
              std::string::npos);

    // No client removes the lists: one that is gone gets the client's again.
    for (const char* name : {"twbscene.lst", "ignore.lst"}) remove(name);
    EXPECT_FALSE(CApp::SaveWordLists(0));
    EXPECT_FALSE(CApp::SaveWordLists(1));
    EXPECT_EQ(ReadFile("twbscene.lst"), WordFile(full));
    EXPECT_EQ(ReadFile("ignore.lst"), IgnoreRecord("Pest", 7) + IgnoreRecord("Spam", 3));
}

// Each hue this client changed since it read or wrote "chardata.mul" is
// written; every other keeps what another client saved meanwhile.  Where
// both changed one hue, this client's (the later) is written and the
// report names the other's.
TEST_F(AppFilesTest, SavedHuesKeepTheHuesAnotherClientSavedMeanwhile) {
    auto file = [](std::vector<M_WORD> hues) {
        std::vector<M_BYTE> bytes;
        ByteWriter out(bytes);
        for (M_WORD h : hues) out.u16le(h);
        return std::string(bytes.begin(), bytes.end());
    };
    WriteFile("chardata.mul", file({10, 11, 12, 13, 14, 20, 21, 22, 23, 24}));
    CApp::LoadCharData();
    // The other client: the second character's speech and emote hues.
    const std::string theirs = file({10, 111, 12, 13, 14, 20, 121, 22, 23, 24});
    WriteFile("chardata.mul", theirs);
    // This one: the third character's speech hue and the first's emote hue.
    CApp::savedSpeechHues[2] = 212;
    CApp::savedEmoteHues[0] = 220;
    CApp::SaveCharData();
    EXPECT_EQ(ReadFile("chardata.mul"), file({10, 111, 212, 13, 14, 220, 121, 22, 23, 24}));
    EXPECT_EQ(ReportLog().find("CApp::SaveCharData: the emote hue"), std::string::npos);
    // The next Apply, with nothing changed here, keeps the other's hues.
    CApp::SaveCharData();
    EXPECT_EQ(ReadFile("chardata.mul"), file({10, 111, 212, 13, 14, 220, 121, 22, 23, 24}));

    WriteFile("chardata.mul", file({10, 111, 212, 13, 14, 320, 121, 22, 23, 24}));
    CApp::savedEmoteHues[0] = 420;
    CApp::SaveCharData();
    EXPECT_EQ(ReadFile("chardata.mul"), file({10, 111, 212, 13, 14, 420, 121, 22, 23, 24}));
    EXPECT_NE(ReportLog().find("CApp::SaveCharData: the emote hue of character 1 was changed to "
                               "320 by another client since 'chardata.mul' was read; this "
                               "client's 420 is written."),
              std::string::npos);

    // Nothing changed here since: nothing is written, whatever the file holds.
    const std::string later = file({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    WriteFile("chardata.mul", later);
    CApp::SaveCharData();
    EXPECT_EQ(ReadFile("chardata.mul"), later);
    // No client removes or empties it: such a file gets the client's hues
    // (the other client's went with it).
    for (const char* gone : {"removed", "emptied"}) {
        SCOPED_TRACE(gone);
        if (gone[0] == 'r')
            remove("chardata.mul");
        else
            WriteFile("chardata.mul", "");
        CApp::SaveCharData();
        EXPECT_EQ(ReadFile("chardata.mul"), file({10, 11, 212, 13, 14, 420, 21, 22, 23, 24}));
    }
}

// The same, raced alike every run: the other client's save is held in a
// child process once it has looked at its file and is about to replace it,
// while this client saves.  Each save reads, merges and writes in the
// folder's turn: this one waits and keeps the other's change.  Read outside
// the turn, it reads the file before the other's write and puts back what
// was there before it.
TEST_F(AppFilesTest, ASaveMadeWhileAnotherClientSavesKeepsBothChanges) {
    auto hues = [](M_WORD second, M_WORD seventh) {
        std::vector<M_BYTE> bytes;
        ByteWriter out(bytes);
        for (M_WORD h : {10, int(second), 12, 13, 14, 20, int(seventh), 22, 23, 24})
            out.u16le(static_cast<M_WORD>(h));
        return std::string(bytes.begin(), bytes.end());
    };
    struct Case {
        const char* file;
        std::function<void()> load;
        std::function<void()> theirs, mine;  // each changes, then saves
        std::string saved;
    };
    const Case cases[] = {
        {"twbscene.lst", [] { CApp::LoadWordLists(); },
         [] {
             SetWords({"darn", "theirs"});
             CApp::SaveWordLists(0);
         },
         [] {
             SetWords({"darn", "mine"});
             CApp::SaveWordLists(0);
         },
         WordFile({"darn", "theirs", "mine"})},
        {"chardata.mul", [] { CApp::LoadCharData(); },
         [] {
             CApp::savedSpeechHues[1] = 111;
             CApp::SaveCharData();
         },
         [] {
             CApp::savedEmoteHues[1] = 121;
             CApp::SaveCharData();
         },
         hues(111, 121)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile("twbscene.lst", WordFile({"darn"}));
        WriteFile("chardata.mul", hues(11, 21));
        c.load();
        tw::test::HeldSave other(c.file, [&c] {
            c.theirs();
            return true;
        });
        ASSERT_TRUE(other.held());
        const tw::test::BesideHeld outcome = tw::test::SaveBesideHeld(other, c.file, c.mine);
        EXPECT_EQ(other.Wait(), 0);
        EXPECT_FALSE(outcome.reachedWhileHeld);
        EXPECT_EQ(ReadFile(c.file), c.saved);
    }
}

TEST_F(AppFilesTest, PathsOfTheInstallation) {
    WriteFile("verdata.mul", std::string("x"));
    FileManager::startup();
    EXPECT_EQ(std::string(CApp::get_HDpath("verdata.mul")), "./verdata.mul");
    EXPECT_NE(ReportLog().find("CApp::get_HDpath: found './verdata.mul'."), std::string::npos);
    EXPECT_DEATH(CApp::get_HDpath("nowhere.mul"),
                 "currently no code support for this hardware version");

    strcpy(CdRomDataPath, "/mnt/cd");
    EXPECT_STREQ(CApp::get_CDpath("art.mul"), "/mnt/cd/art.mul");
    strcpy(CdRomDataPath, "/mnt/cd/");
    EXPECT_STREQ(CApp::get_CDpath("art.mul"), "/mnt/cd/art.mul");
    CdRomDataPath[0] = 0;
    EXPECT_STREQ(CApp::get_CDpath("art.mul"), "art.mul");
    EXPECT_DEATH(CApp::get_CDpath(""), "CApp::get_CDpath: currently no code support");
    EXPECT_DEATH(CApp::get_CDpath(std::string(2000, 'a').c_str()), "CApp::get_CDpath");
    EXPECT_STREQ(CApp::GetDefaultDataDir(), "/home/lorin/mako/data");
}

TEST_F(AppFilesTest, RecordCounts) {
    WriteFile("skills.idx", std::string(36, 'i'));
    EXPECT_EQ(NumRecsInFile("skills.idx", 12), 3);
    EXPECT_EQ(NumRecsInFile("skills.idx", 10), 3);
    EXPECT_EQ(NumRecsInFile("skills.idx", 0), 0);
    EXPECT_EQ(NumRecsInFile("missing.idx", 12), 0);
}

TEST_F(AppFilesTest, OutOfMemoryEndsWithStatus1WithoutTheExitChain) {
    // The services' shutdowns must not run under a live cursor thread: a
    // registered handler that ran would change the status.
    EXPECT_EXIT(
        {
            atexit([] { _exit(2); });
            CApp::OutOfMemory();
        },
        testing::ExitedWithCode(1), "Out of memory. Exiting.");
}

}  // namespace
