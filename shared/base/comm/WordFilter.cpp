#include "comm/WordFilter.h"

#include <cstring>
#include <vector>

#include "comm/AppSpeech.h"
#include "gumps/UnicodeSearch.h"
#include "resources/UnicodeFont.h"

namespace {

const char kWordFilterMask[] = "!@#$%&*";
constexpr int kWordFilterSlot = 30;  // units per word, terminator included

M_WORD WordFilterMaskOf(M_WORD c) {
    return static_cast<M_BYTE>(kWordFilterMask[c % 7]);
}

// Masking a found place changes each of its characters, walking it down the
// chain ! & $ @ (the other mask characters lead into it), so the search
// that starts again after each replacement ends, unless the place is all
// '@': a word that is empty, or whose every character matches only '@',
// would be found again for ever.  Such a word masks nothing and is skipped.
bool WordFilterMasksToItself(const M_WORD* word) {
    const M_WORD at = UnicodeFold('@');
    for (const M_WORD* c = word; *c; ++c)
        if (UnicodeFold(*c) != at) return false;
    return true;
}

void MaskWordIn(M_WORD* text, const M_WORD* slot) {
    // The word's own terminated copy: a slot of the list need not hold one.
    M_WORD word[kWordFilterSlot] = {};
    int length = 0;
    while (length < kWordFilterSlot - 1 && slot[length]) {
        word[length] = slot[length];
        ++length;
    }
    if (WordFilterMasksToItself(word)) return;
    for (int at; (at = UnicodeFindNoCase(word, text)) >= 0;)
        for (int i = 0; i < length; ++i) text[at + i] = WordFilterMaskOf(text[at + i]);
}

}  // namespace

void FilterWords(M_WORD* text, const M_WORD* const* words, int count) {
    if (!text || !words) return;
    for (int i = 0; i < count; ++i)
        if (words[i]) MaskWordIn(text, words[i]);
}

void FilterProfanityUnicode(M_WORD* text) {
    if (!text) return;
    AppSpeech& app = AppSpeech::Get();
    const int count = app.FilterWordCount();
    for (int i = 0; i < count; ++i)
        if (const M_WORD* word = app.FilterWord(i)) MaskWordIn(text, word);
}

void FilterProfanity(char* text) {
    if (!text) return;
    const size_t length = strlen(text);
    std::vector<M_WORD> wide(length + 1, 0);
    for (size_t i = 0; i < length; ++i) wide[i] = static_cast<unsigned char>(text[i]);
    FilterProfanityUnicode(wide.data());
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(wide[i] & 0xFF);
}
