// SampleWritten: the sample world's written things and the shard's answers
// about them:
//   game 0x06  use   the book -> 0x93 its header (writable) and 0x66 all its
//                    pages; the spellbook -> 0x24 (gump 0xFFFF) and 0x3C its
//                    spells; the board -> 0x71 open board and 0x3C its
//                    messages
//   game 0x93, 0x66  the book's header and pages as the client edited them
//                    are kept; a page request (line count 0xFFFF) -> 0x66
//                    the page
//   game 0x71  4 a summary request -> 0x71 1; 3 a body request -> 0x71 2;
//              5 a post -> 0x25 the new message into the board; 6 a
//              removal -> 0x1D
//   "learn"    said: 0x25 the first spell the spellbook lacks into it (an
//              open book shows it at once; the contents keep their order
//              by spell, so it may come before the spells on view)
// The book and the spellbook lie in the player's backpack (SampleItems
// carries them); the board stands on the ground by the crossroads with a few
// threads.  One client at a time: entering the world starts them over.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "SampleSerials.h"
#include "support/ScriptedServer.h"
#include "support/datafiles/SampleWorld.h"

namespace sampleshard {

using tw::test::Bytes;

constexpr M_DWORD kBookSerial = kSerials.book;
constexpr M_DWORD kSpellbookSerial = kSerials.spellbook;
constexpr M_DWORD kBoardSerial = kSerials.board;
// The board stands eight steps west and eight south of the crossroads.
constexpr int kBoardX = tw::datafiles::sample::kCrossroads.x - 8;
constexpr int kBoardY = tw::datafiles::sample::kCrossroads.y + 8;
constexpr M_DWORD kFirstSpellSerial = kSerials.spells;
constexpr M_DWORD kFirstMessageSerial = kSerials.boardMessages;

class SampleWritten {
public:
    // The book's pages and the board's threads as they are at the start.
    void Reset();
    // The answers to using one of the written things; empty for anything
    // else.
    std::vector<Bytes> Use(const Bytes& message);
    std::vector<Bytes> BookHeader(const Bytes& message);
    std::vector<Bytes> BookPages(const Bytes& message);
    std::vector<Bytes> Board(const Bytes& message);
    // The answer to words the player said: "learn" hands the spellbook the
    // lowest spell it lacks; empty for other words and a full book.
    std::vector<Bytes> AnswerWords(const std::string& words);

    // What the shard keeps of the book (for its tests).
    std::string Title();
    std::vector<std::string> PageLines(int page);

private:
    struct Post {
        M_DWORD serial;
        M_DWORD parent;
        std::string poster, subject, time;
        std::vector<std::string> lines;
    };
    Bytes Summary(const Post& post) const;
    Bytes Body(const Post& post) const;
    Bytes BookPage(int page) const;

    std::mutex mutex_;
    std::string title_, author_;
    std::vector<std::vector<std::string>> pages_;
    std::vector<Post> posts_;
    // The spellbook's spells (spell number, serial), in the order given.
    std::vector<std::pair<int, M_DWORD>> spells_;
};

}  // namespace sampleshard
