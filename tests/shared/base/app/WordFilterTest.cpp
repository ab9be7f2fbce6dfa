// The word filter over the application's word list: what it masks, how,
// and that it always ends.
#include <cstring>
#include <string>
#include <vector>

#include "Service.h"
#include "app/App.h"
#include "app/AppServices.h"
#include "comm/AppSpeech.h"
#include "comm/WordFilter.h"
#include "support/TwTest.h"
#include "support/WideText.h"

namespace {

using tw::test::Narrow;
using tw::test::Wide;

class WordFilterTest : public ::testing::Test {
protected:
    void SetUp() override { CApp::wordCount = 0; }
    void TearDown() override { CApp::wordCount = 0; }

    static void SetWords(const std::vector<std::string>& words) {
        CApp::wordCount = 0;
        for (const std::string& word : words) {
            M_WORD* slot = CApp::wordList[CApp::wordCount++];
            std::fill_n(slot, CApp::WORD_LENGTH, 0);
            for (size_t i = 0; i < word.size() && i + 1 < CApp::WORD_LENGTH; ++i)
                slot[i] = static_cast<unsigned char>(word[i]);
        }
    }

    tw::ScopedService<AppSpeech> app_{&ApplicationSpeech()};
};

TEST_F(WordFilterTest, MasksEveryCaseBlindOccurrenceByTheMaskedCharacters) {
    struct {
        std::vector<std::string> words;
        const char* text;
        const char* masked;
    } cases[] = {
        {{"abc"}, "xABCx", "x#$%x"},
        {{"abc"}, "abc abc", "*!@ *!@"},
        {{"abc"}, "nothing here", "nothing here"},
        {{}, "xABCx", "xABCx"},
        // The search starts again from the text's start: a place that
        // overlaps one masked already no longer matches.
        {{"aa"}, "aaa", "**a"},
        // Words apply in list order, each to the text the last one left.
        {{"ab", "*!c"}, "abc", "!&@"},
        {{"darn", "heck"}, "Heck, darn it", "#$@#, #*#& it"},
        // A word made of mask characters walks down to '@' and stops.
        {{"!&"}, "!&!&", "&$&$"},
        // Empty words and words of '@' only would be found for ever: they
        // mask nothing and the filter still ends.
        {{"", "@@", "ab"}, "@@@ ab", "@@@ *!"},
        {{"@"}, "a@b", "a@b"},
    };
    for (const auto& c : cases) {
        SetWords(c.words);
        Wide text(c.text);
        FilterProfanityUnicode(text.data());
        EXPECT_EQ(Narrow(text), c.masked) << c.text;
        std::string bytes = c.text;
        FilterProfanity(bytes.data());
        EXPECT_EQ(bytes, c.masked) << "8-bit: " << c.text;
    }
}

TEST_F(WordFilterTest, BytesFrom128PassTheEightBitFilterUnchanged) {
    SetWords({"abc"});
    std::string bytes =
        "\xE9"
        "abc\xFF"
        "ABC";
    FilterProfanity(bytes.data());
    EXPECT_EQ(bytes, "\xE9*!@\xFF#$%");
    Wide wide{0x3042, 'a', 'b', 'c', 0x00E9};
    FilterProfanityUnicode(wide.data());
    EXPECT_EQ(Narrow(wide), "\\u{3042}*!@\\u{00E9}");
}

TEST_F(WordFilterTest, AWordThatFillsItsSlotIsReadWithinIt) {
    // 29 units and no room to spare: the word is its slot's 29 units.
    const std::string word(CApp::WORD_LENGTH - 1, 'q');
    SetWords({word});
    // Each sum starts from a std::string: with a literal on the left, GCC 12
    // warns of an overlap that cannot happen when this file shares its batch
    // with certain others.
    std::string text = std::string("x") + word + "q";
    FilterProfanity(text.data());
    EXPECT_EQ(text, std::string("x") + std::string(29, '@') + "q");

    // FilterWords reads a slot without a terminator only to its 29 units.
    M_WORD full[CApp::WORD_LENGTH + 4];
    std::fill_n(full, CApp::WORD_LENGTH + 4, static_cast<M_WORD>('q'));
    const M_WORD* words[] = {full};
    Wide wide(std::string(31, 'q'));
    FilterWords(wide.data(), words, 1);
    EXPECT_EQ(Narrow(wide), std::string(29, '@') + "qq");
    FilterWords(nullptr, words, 1);
}

}  // namespace
