#include "net/Blowfish.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Byte k of x (0 the lowest) as a table index.  Every round waits for its
// first two indexes (bytes 3 and 2), then for a lookup and four operations:
// each step taken out of an index is taken out of every round.  Bytes 2 and
// 1 are shifted down, then zero-extended into another register, which the
// processor can do while renaming, at no cost: one step each, where the
// other ways take two (a shift and a mask, or a bit field extraction, for
// byte 2; for byte 1 a read of the second-lowest byte register, which waits
// three cycles).
template <int K>
inline size_t byteOf(M_DWORD x) {
#if defined(__x86_64__) && defined(__GNUC__)
    if constexpr (K == 1 || K == 2) {
        M_DWORD shifted = x;
        size_t out;
        asm("shrl %[s], %k[t]\n\tmovzbl %b[t], %k[o]"
            : [t] "+r"(shifted), [o] "=r"(out)
            : [s] "i"(8 * K));
        return out;
    }
#endif
    return (x >> (8 * K)) & 0xFF;
}

inline M_DWORD round(const BlowfishSchedule* s, M_DWORD x) {
    return ((s->S[0][byteOf<3>(x)] + s->S[1][byteOf<2>(x)]) ^ s->S[2][byteOf<1>(x)]) +
           s->S[3][byteOf<0>(x)];
}

// A value the compiler must compute as written (it would otherwise fold
// the exclusive ors of a round into one chain after the lookups).
inline M_DWORD settled(M_DWORD v) {
#if defined(__GNUC__)
    asm("" : "+r"(v));
#endif
    return v;
}

// The block cipher on two words kept in registers: inlined into the feedback
// loop, where each block waits for the last.
[[gnu::always_inline]] inline void encipherWords(M_DWORD& left, M_DWORD& right,
                                                 const BlowfishSchedule* s) {
    // Two rounds per step, so the halves never need swapping.  Each half
    // takes its P word before the round function's value, which comes
    // last: only one exclusive or follows the S-box lookups.
    M_DWORD l = left ^ s->P[0], r = right;
    for (int i = 0; i < kBlowfishRounds; i += 2) {
        r = settled(r ^ s->P[i + 1]) ^ round(s, l);
        l = settled(l ^ s->P[i + 2]) ^ round(s, r);
    }
    r ^= s->P[kBlowfishRounds + 1];
    left = r;
    right = l;
}

void encipherBlock(M_DWORD* left, M_DWORD* right, const BlowfishSchedule* s) {
    encipherWords(*left, *right, s);
}

void decipherBlock(M_DWORD* left, M_DWORD* right, const BlowfishSchedule* s) {
    M_DWORD l = *left, r = *right;
    for (int i = kBlowfishRounds + 1; i > 1; i -= 2) {
        l ^= s->P[i];
        r ^= round(s, l);
        r ^= s->P[i - 1];
        l ^= round(s, r);
    }
    l ^= s->P[1];
    r ^= s->P[0];
    *left = r;
    *right = l;
}

}  // namespace

void BlowfishInit(BlowfishSchedule* schedule, int keyLength, const M_BYTE* key) {
    memcpy(schedule->P, kBlowfishPiWords, sizeof schedule->P);
    memcpy(schedule->S, kBlowfishPiWords + kBlowfishPWords, sizeof schedule->S);
    if (keyLength > kBlowfishMaxKeyBytes) keyLength = kBlowfishMaxKeyBytes;
    if (keyLength > 0) {
        int k = 0;
        for (M_DWORD& p : schedule->P) {
            M_DWORD word = 0;
            for (int j = 0; j < 4; ++j) {
                word = word << 8 | key[k];
                k = (k + 1) % keyLength;
            }
            p ^= word;
        }
    }
    M_DWORD l = 0, r = 0;
    for (int i = 0; i < kBlowfishPWords; i += 2) {
        encipherBlock(&l, &r, schedule);
        schedule->P[i] = l;
        schedule->P[i + 1] = r;
    }
    for (auto& box : schedule->S) {
        for (int i = 0; i < 256; i += 2) {
            encipherBlock(&l, &r, schedule);
            box[i] = l;
            box[i + 1] = r;
        }
    }
}

void BlowfishEncipher(M_DWORD* left, M_DWORD* right, const BlowfishSchedule* schedule,
                      int direction) {
    if (direction == kBlowfishDecipher)
        decipherBlock(left, right, schedule);
    else
        encipherBlock(left, right, schedule);
}

namespace {

inline M_DWORD loadBig(const M_BYTE* p) {
    M_DWORD v;
    memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    return v;
}

inline void storeBig(M_BYTE* p, M_DWORD v) {
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
    memcpy(p, &v, sizeof v);
}

// Bytes of a block in its two big-endian words.
struct BlockBytes {
    M_DWORD left, right;
};

// count bytes from p (at most 8 - n) where they stand in a block from its
// byte n on; the block's other bytes zero.
inline BlockBytes gatherBytes(const M_BYTE* p, size_t count, int n) {
    std::uint64_t v = 0;
    for (size_t j = 0; j < count; ++j)
        v |= static_cast<std::uint64_t>(p[j]) << (56 - 8 * (static_cast<size_t>(n) + j));
    return {static_cast<M_DWORD>(v >> 32), static_cast<M_DWORD>(v)};
}

// The block's bytes n to n + count - 1 to p.
inline void scatterBytes(M_BYTE* p, size_t count, int n, M_DWORD left, M_DWORD right) {
    const std::uint64_t v = static_cast<std::uint64_t>(left) << 32 | right;
    for (size_t j = 0; j < count; ++j)
        p[j] = static_cast<M_BYTE>(v >> (56 - 8 * (static_cast<size_t>(n) + j)));
}

// Bytes n to n + count - 1 of a block all ones, the others zero.
inline BlockBytes gatherMask(size_t count, int n) {
    const std::uint64_t from = ~std::uint64_t{0} >> (8 * n);
    const size_t end = static_cast<size_t>(n) + count;
    const std::uint64_t v = end >= 8 ? from : from & ~(~std::uint64_t{0} >> (8 * end));
    return {static_cast<M_DWORD>(v >> 32), static_cast<M_DWORD>(v)};
}

// Bytes n to n + count - 1 of the block in the register words l and r
// (count at most 8 - n): each input byte XORed with the register's byte
// there, which the ciphertext byte then replaces.  All input bytes are read
// before any output byte is written, so the two may be the same buffer.
template <bool Decipher>
inline void partialBlock(const M_BYTE* input, M_BYTE* output, size_t count, int n, M_DWORD& l,
                         M_DWORD& r) {
    const BlockBytes in = gatherBytes(input, count, n);
    scatterBytes(output, count, n, l ^ in.left, r ^ in.right);
    if constexpr (Decipher) {
        // The ciphertext feeds back: the input bytes replace the register's.
        const BlockBytes mask = gatherMask(count, n);
        l = (l & ~mask.left) | in.left;
        r = (r & ~mask.right) | in.right;
    } else {
        // The ciphertext is the register's byte XORed with the input's.
        l ^= in.left;
        r ^= in.right;
    }
}

// Cipher feedback from the register's position on: the rest of a block
// begun by an earlier call, whole blocks, and a block begun here for the
// next call to finish.  The register stays in two words from its load to
// its store, once each per call: a call of a few bytes (a walk request is
// 7) is mostly the one block it enciphers, and each block waits for the
// last, through the register in memory between calls.
template <bool Decipher>
void feedbackBytes(const M_BYTE* input, M_BYTE* output, size_t count,
                   const BlowfishSchedule* schedule, M_BYTE* feedback, int* position) {
    int n = *position & 7;
    if (count == 0) {
        *position = n;
        return;
    }
    M_DWORD l = loadBig(feedback), r = loadBig(feedback + 4);
    size_t i = 0;
    if (n != 0) {
        i = std::min<size_t>(count, static_cast<size_t>(8 - n));
        partialBlock<Decipher>(input, output, i, n, l, r);
        n = static_cast<int>((static_cast<size_t>(n) + i) & 7);
    }
    // Whole blocks while eight bytes remain.
    for (; count - i >= 8; i += 8) {
        encipherWords(l, r, schedule);
        // All eight input bytes are read before any output byte is
        // written, so the two may be the same buffer.
        const M_DWORD inL = loadBig(input + i), inR = loadBig(input + i + 4);
        const M_DWORD outL = inL ^ l, outR = inR ^ r;
        storeBig(output + i, outL);
        storeBig(output + i + 4, outR);
        l = Decipher ? inL : outL;
        r = Decipher ? inR : outR;
    }
    if (i < count) {
        // n is 0: the register is enciphered in place for a new block.
        encipherWords(l, r, schedule);
        partialBlock<Decipher>(input + i, output + i, count - i, 0, l, r);
        n = static_cast<int>(count - i);
    }
    storeBig(feedback, l);
    storeBig(feedback + 4, r);
    *position = n;
}

}  // namespace

void BlowfishCfb64(const M_BYTE* input, M_BYTE* output, size_t count,
                   const BlowfishSchedule* schedule, M_BYTE* feedback, int* position,
                   int direction) {
    if (direction == kBlowfishDecipher)
        feedbackBytes<true>(input, output, count, schedule, feedback, position);
    else
        feedbackBytes<false>(input, output, count, schedule, feedback, position);
}
