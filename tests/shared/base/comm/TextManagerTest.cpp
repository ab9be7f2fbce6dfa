// The text manager over the real barks: the journal and its log file, system
// messages, typed speech through the throttle.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CommTestSupport.h"
#include "comm/BarkGump.h"
#include "comm/Journal.h"
#include "config/Config.h"
#include "gumps/TextManager.h"
#include "support/WideText.h"

namespace {

using tw::test::Wide;

// Adds nothing to CommTest, so each test here runs on the shared communication fixture and reads
// the journal back through its JournalTexts helper.
class TextManagerTest : public tw::test::CommTest {};

TEST_F(TextManagerTest, TheJournalKeepsTheNewest100Lines) {
    // With 77 in the value list, the last line (added with colour 77) is expected to be stored
    // with colour 0, while the others keep colour 5.
    Journal::valueList = {77};
    for (int i = 1; i <= 101; ++i)
        TextManager::AddJournalText(("line " + std::to_string(i)).c_str(), i == 101 ? 77 : 5);
    EXPECT_EQ(Journal::count, 100);
    const auto texts = JournalTexts();
    ASSERT_EQ(texts.size(), 100u);
    EXPECT_EQ(texts.front(), "line 2");
    EXPECT_EQ(texts.back(), "line 101");
    // The prev links run from newest to oldest, so after the drop the oldest node, head, must have
    // no prev.
    EXPECT_EQ(Journal::head->prev, nullptr);
    EXPECT_EQ(Journal::tail->colour, 0u) << "a value of the list is stored as 0";
    EXPECT_EQ(Journal::tail->prev->colour, 5u);
    EXPECT_GT(Journal::tail->height, 0) << "measured in font 9";

    Journal::off = TRUE;
    TextManager::AddJournalText("not kept", 5);
    EXPECT_EQ(JournalTexts().back(), "line 101");
}

// Two clients of one folder log their journals to one file: each line
// reaches it whole, however long, never cut by the other's lines (a line
// longer than a stream's buffer went out in pieces, and the other client's
// writes landed between them).
TEST_F(TextManagerTest, TwoClientsLoggingToOneFileEachWriteWholeLines) {
    // Many long lines from each client, so any write that lands inside the other client's line
    // shows up as a broken line.
    constexpr int kLines = 1500;
    constexpr size_t kLetters = 6016;
    // The same race is run once per encoding of the log file.
    for (const BOOL unicode : {FALSE, TRUE}) {
        SCOPED_TRACE(unicode ? "UTF-16" : "8-bit");
        // The log is opened fresh each round, so the counts below see only this round's lines.
        remove("journal.log");
        // The pipe works as a starting gate: each child blocks in read until every write end is
        // closed, and then read returns 0 (end of file). Only a negative result, an error, makes
        // the child exit with status 2.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t clients[2];
        for (int c = 0; c < 2; ++c) {
            // Flushes all stdio buffers before forking, so no pending output is copied into both
            // processes and written twice.
            fflush(nullptr);
            clients[c] = fork();
            if (clients[c] == 0) {
                // The child drops its own copy of the write end; while it held one, its read would
                // never see end of file.
                close(go[1]);
                char start = 0;
                if (read(go[0], &start, 1) < 0) _exit(2);
                // Journal state and log settings are set after the fork, so each client owns its
                // own journal and its own handle on the shared file.
                Journal::reset();
                strcpy(JournalSaveFile, "journal.log");
                SaveJournal = TRUE;
                JournalSaveUnicode = unicode;
                // Client 0 writes only 'A', client 1 only 'B', so a mixed or short line shows an
                // interleaved write.
                const std::string line(kLetters, c == 0 ? 'A' : 'B');
                for (int i = 0; i < kLines; ++i) TextManager::AddJournalText(line.c_str(), 0);
                // _exit skips stdio's flushing at exit, so the log must be closed here for all
                // lines to reach the file.
                TextManager::CloseJournalFile();
                _exit(0);
            }
            ASSERT_GT(clients[c], 0);
        }
        // The parent closes its read end too; closing the write end releases both waiting children
        // together.
        close(go[0]);
        close(go[1]);  // both start at once
        for (pid_t client : clients) {
            int status = 0;
            ASSERT_EQ(waitpid(client, &status, 0), client);
            // A status of 0 means the child got past the gate and logged all its lines.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // Each line, as units: 8-bit bytes or UTF-16 code units.
        const std::string file = tw::test::ReadFile("journal.log");
        std::vector<M_WORD> units;
        if (unicode) {
            // In UTF-16 mode the file is read as 16-bit units in host byte order; an odd trailing
            // byte would be dropped.
            units.resize(file.size() / 2);
            memcpy(units.data(), file.data(), units.size() * 2);
        } else {
            units.assign(file.begin(), file.end());
        }
        int whole[2] = {0, 0}, broken = 0;
        size_t start = 0;
        // The units are split at each LF (10); a line runs from start up to, but not including, i.
        for (size_t i = 0; i < units.size(); ++i) {
            if (units[i] != 10) continue;
            const size_t length = i - start;
            // For an empty line, units[start] is the LF itself, which is neither 'A' nor 'B', so
            // the line counts as broken.
            const M_WORD letter = units[start];
            // A whole line has exactly kLetters units, all equal to its first unit.
            const bool same =
                length == kLetters && std::all_of(units.begin() + static_cast<long>(start),
                                                  units.begin() + static_cast<long>(i),
                                                  [letter](M_WORD u) { return u == letter; });
            // letter - 'A' maps 'A' to 0 and 'B' to 1.
            if (same && (letter == 'A' || letter == 'B'))
                ++whole[letter - 'A'];
            else
                ++broken;
            start = i + 1;
        }
        EXPECT_EQ(broken, 0);
        EXPECT_EQ(whole[0], kLines);
        EXPECT_EQ(whole[1], kLines);
        // start reaches units.size() only when the last unit is an LF, so a cut-off final line
        // fails here.
        EXPECT_EQ(start, units.size()) << "the file ends with a whole line";
    }
}

TEST_F(TextManagerTest, TheLogFileIsWrittenAsTextOrAsUtf16) {
    const std::string narrow = "Hi\nOk?\n\n";
    // 'H' 'i' LF, 'O' 'k' U+263A LF; the empty line writes nothing.
    const std::vector<M_WORD> units = {'H', 'i', 10, 'O', 'k', 0x263A, 10};
    for (const BOOL unicode : {FALSE, TRUE}) {
        Journal::reset();
        remove("journal.log");
        strcpy(JournalSaveFile, "journal.log");
        SaveJournal = TRUE;
        JournalSaveUnicode = unicode;
        TextManager::AddJournalText("Hi", 0);
        Wide wide("Ok?");
        // Index 2 replaces '?' with U+263A, giving the line a character above 127.
        wide.data()[2] = 0x263A;
        TextManager::AddJournalText(wide.data(), 0);
        TextManager::AddJournalText("", 0);
        TextManager::CloseJournalFile();
        const std::string file = tw::test::ReadFile("journal.log");
        // In 8-bit mode the empty line still writes a lone LF, so the file ends in two LFs, while
        // the UTF-16 log gets nothing for it.
        if (!unicode) {
            EXPECT_EQ(file, "Hi\nOk\n\n") << "only the characters below 128 of a wide line";
        } else {
            // The expected bytes are the units in host byte order, with nothing written before the
            // first line.
            EXPECT_EQ(file, std::string(reinterpret_cast<const char*>(units.data()),
                                        units.size() * sizeof(M_WORD)));
        }
    }
    (void)narrow;

    // What a server says is one line of the log, whatever it holds.
    for (const BOOL unicode : {FALSE, TRUE}) {
        // This part keeps SaveJournal and the file name set in the loop above, and only switches
        // the encoding.
        remove("journal.log");
        JournalSaveUnicode = unicode;
        TextManager::AddJournalText("a\nb\rc\r\nd", 0);
        Wide wide("e\nf\rg");
        TextManager::AddJournalText(wide.data(), 0);
        TextManager::CloseJournalFile();
        const std::string file = tw::test::ReadFile("journal.log");
        if (!unicode) {
            // Each CR and each LF becomes one space, so "c\r\nd" gives "c  d" with two spaces, and
            // each added text ends with one LF.
            EXPECT_EQ(file, "a b c  d\ne f g\n");
        } else {
            const std::vector<M_WORD> lines = {'a', ' ', 'b', ' ', 'c', ' ', ' ', 'd',
                                               10,  'e', ' ', 'f', ' ', 'g', 10};
            EXPECT_EQ(file, std::string(reinterpret_cast<const char*>(lines.data()),
                                        lines.size() * sizeof(M_WORD)));
        }
    }

    // Saving off: nothing is written.
    remove("journal.log");
    // With saving off, not even an empty log file is created.
    SaveJournal = FALSE;
    TextManager::AddJournalText("quiet", 0);
    EXPECT_FALSE(tw::test::FileExists("journal.log"));
}

TEST_F(TextManagerTest, ASystemMessageIsABarkAtTheFootOfTheGameWindow) {
    TextManager::AddSystemMessage(0, 3, "Welcome");
    ASSERT_NE(g_gumpList, nullptr);
    ASSERT_TRUE(g_gumpList->IsBarkGump());
    auto* bark = static_cast<CBarkGump*>(g_gumpList);
    EXPECT_EQ(bark->x, 0);
    // The bark's bottom edge sits at 435, that is 45 above 480.
    EXPECT_EQ(bark->y + bark->height, 480 - 45);
    EXPECT_EQ(CBarkGump::systemHead, static_cast<ObjectText*>(bark));
    // A system message is also added to the journal, as its only line here.
    EXPECT_EQ(JournalTexts(), std::vector<std::string>{"Welcome"});

    // A font that is not loaded shows nothing and adds nothing.
    TextManager::AddSystemMessage(0, 12, "Lost");
    // A message in font 12 adds no gump to g_gumpList and no journal line.
    EXPECT_EQ(g_gumpList, bark);
    EXPECT_EQ(JournalTexts().size(), 1u);
}

}  // namespace
