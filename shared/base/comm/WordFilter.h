// The word filter: masks, in place, every case-blind occurrence of a word of
// the user's word list (owned by the application, reached through
// AppSpeech) in a text about to be shown.  Each masked character becomes
// the character of "!@#$%&*" at its code modulo 7, so the same text always
// masks the same way and keeps its length.
#pragma once

#include "TWTypes.h"

// An 8-bit text: filtered through a 16-bit copy of its own length; bytes of
// 128 and above pass through unchanged.
void FilterProfanity(char* text);
void FilterProfanityUnicode(M_WORD* text);

// The masking itself, over any word list (count words of at most 29 units,
// each zero-terminated within its 30-unit slot).
void FilterWords(M_WORD* text, const M_WORD* const* words, int count);
