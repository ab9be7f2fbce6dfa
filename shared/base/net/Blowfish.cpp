#include "net/Blowfish.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Bits 16-23 of x, the second S-box's index.  In cipher feedback every
// round waits for the last, and this index is the one that takes two steps
// (a shift, then a zero extension) where the other three take one; the bit
// field extraction of BMI1 takes it in one.  Used only where the processor
// has it.
// The index is extracted into a whole 64-bit register, so that no zero
// extension (another step) stands between it and the lookup; the bits above
// x's 32 in the source register are not read.
template <bool Bextr>
inline size_t secondByte(M_DWORD x) {
#if defined(__x86_64__) && defined(__GNUC__)
    if constexpr (Bextr) {
        size_t out;
        // Control: start at bit 16, 8 bits long.
        asm("bextr %q2, %q1, %q0" : "=r"(out) : "r"(x), "r"(size_t{0x0810}));
        return out;
    }
#endif
    return (x >> 16) & 0xFF;
}

template <bool Bextr = false>
inline M_DWORD round(const BlowfishSchedule* s, M_DWORD x) {
    return ((s->S[0][x >> 24] + s->S[1][secondByte<Bextr>(x)]) ^ s->S[2][(x >> 8) & 0xFF]) +
           s->S[3][x & 0xFF];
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
template <bool Bextr = false>
[[gnu::always_inline]] inline void encipherWords(M_DWORD& left, M_DWORD& right,
                                                 const BlowfishSchedule* s) {
    // Two rounds per step, so the halves never need swapping.  Each half
    // takes its P word before the round function's value, which comes
    // last: only one exclusive or follows the S-box lookups.
    M_DWORD l = left ^ s->P[0], r = right;
    for (int i = 0; i < kBlowfishRounds; i += 2) {
        r = settled(r ^ s->P[i + 1]) ^ round<Bextr>(s, l);
        l = settled(l ^ s->P[i + 2]) ^ round<Bextr>(s, r);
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

// The feedback register as one 64-bit value, byte j of it in bits 8j to
// 8j + 7, read and written whole: a register written byte by byte and read
// as words would wait for the bytes to reach memory at every block.
inline std::uint64_t loadRegister(const M_BYTE* p) {
    std::uint64_t v;
    memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

inline void storeRegister(M_BYTE* p, std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    memcpy(p, &v, sizeof v);
}

// The register's two big-endian halves, as the block cipher takes them.
inline M_DWORD leftHalf(std::uint64_t reg) {
    return __builtin_bswap32(static_cast<M_DWORD>(reg));
}
inline M_DWORD rightHalf(std::uint64_t reg) {
    return __builtin_bswap32(static_cast<M_DWORD>(reg >> 32));
}
inline std::uint64_t fromHalves(M_DWORD left, M_DWORD right) {
    return __builtin_bswap32(left) | static_cast<std::uint64_t>(__builtin_bswap32(right)) << 32;
}

// Whole blocks of cipher feedback from i while eight bytes remain; the
// register stays in two words from block to block.
template <bool Decipher, bool Bextr>
size_t wholeBlocks(const M_BYTE* input, M_BYTE* output, size_t i, size_t count,
                   const BlowfishSchedule* schedule, M_BYTE* feedback) {
    M_DWORD l = loadBig(feedback), r = loadBig(feedback + 4);
    for (; count - i >= 8; i += 8) {
        encipherWords<Bextr>(l, r, schedule);
        // All eight input bytes are read before any output byte is
        // written, so the two may be the same buffer.
        const M_DWORD inL = loadBig(input + i), inR = loadBig(input + i + 4);
        const M_DWORD outL = inL ^ l, outR = inR ^ r;
        storeBig(output + i, outL);
        storeBig(output + i + 4, outR);
        l = Decipher ? inL : outL;
        r = Decipher ? inR : outR;
    }
    storeRegister(feedback, fromHalves(l, r));
    return i;
}

// Cipher feedback from the register's position on: the rest of a block
// begun by an earlier call byte by byte, whole blocks in registers, and a
// block begun here for the next call to finish.  A call of a few bytes (a
// walk request is 7) is mostly the one block it enciphers, so that block
// takes the same fast rounds as the whole blocks.
// Bytes n to n + count - 1 of the block in the register (count at most
// 8 - n): each input byte XORed with the register's byte there, which the
// ciphertext byte then replaces.  All input bytes are read before any output
// byte is written, so the two may be the same buffer.
template <bool Decipher>
inline void partialBlock(const M_BYTE* input, M_BYTE* output, size_t count, int n,
                         std::uint64_t* reg) {
    std::uint64_t in = 0, mask = 0;
    for (size_t j = 0; j < count; ++j) {
        in |= static_cast<std::uint64_t>(input[j]) << (8 * (n + j));
        mask |= std::uint64_t{0xFF} << (8 * (n + j));
    }
    const std::uint64_t out = (in ^ *reg) & mask;
    for (size_t j = 0; j < count; ++j) output[j] = static_cast<M_BYTE>(out >> (8 * (n + j)));
    // The ciphertext feeds back in both directions.
    *reg = (*reg & ~mask) | (Decipher ? in : out);
}

// Cipher feedback from the register's position on: the rest of a block
// begun by an earlier call, whole blocks in registers, and a block begun
// here for the next call to finish.  A call of a few bytes (a walk request
// is 7) is mostly the one block it enciphers, so that block takes the same
// rounds as the whole blocks, and the register goes to memory once.
template <bool Decipher, bool Bextr>
void feedbackBytes(const M_BYTE* input, M_BYTE* output, size_t count,
                   const BlowfishSchedule* schedule, M_BYTE* feedback, int* position) {
    int n = *position & 7;
    size_t i = 0;
    if (n != 0 && count > 0) {
        std::uint64_t reg = loadRegister(feedback);
        i = std::min<size_t>(count, static_cast<size_t>(8 - n));
        partialBlock<Decipher>(input, output, i, n, &reg);
        storeRegister(feedback, reg);
        n = static_cast<int>((n + i) & 7);
    }
    if (count - i >= 8)
        i = wholeBlocks<Decipher, Bextr>(input, output, i, count, schedule, feedback);
    if (i < count) {
        // n is 0: the register is enciphered in place for a new block.
        std::uint64_t reg = loadRegister(feedback);
        M_DWORD l = leftHalf(reg), r = rightHalf(reg);
        encipherWords<Bextr>(l, r, schedule);
        reg = fromHalves(l, r);
        partialBlock<Decipher>(input + i, output + i, count - i, 0, &reg);
        storeRegister(feedback, reg);
        n = static_cast<int>(count - i);
    }
    *position = n;
}

template <bool Decipher>
void feedbackBytes(const M_BYTE* input, M_BYTE* output, size_t count,
                   const BlowfishSchedule* schedule, M_BYTE* feedback, int* position) {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool bextr = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("bmi") != 0;
    }();
    if (bextr)
        return feedbackBytes<Decipher, true>(input, output, count, schedule, feedback, position);
#endif
    feedbackBytes<Decipher, false>(input, output, count, schedule, feedback, position);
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
