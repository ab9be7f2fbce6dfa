#include "net/Blowfish.h"

#include <bit>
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
    storeBig(feedback, l);
    storeBig(feedback + 4, r);
    return i;
}

template <bool Decipher>
size_t wholeBlocks(const M_BYTE* input, M_BYTE* output, size_t i, size_t count,
                   const BlowfishSchedule* schedule, M_BYTE* feedback) {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool bextr = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("bmi") != 0;
    }();
    if (bextr) return wholeBlocks<Decipher, true>(input, output, i, count, schedule, feedback);
#endif
    return wholeBlocks<Decipher, false>(input, output, i, count, schedule, feedback);
}

}  // namespace

void BlowfishCfb64(const M_BYTE* input, M_BYTE* output, size_t count,
                   const BlowfishSchedule* schedule, M_BYTE* feedback, int* position,
                   int direction) {
    const bool decipher = direction == kBlowfishDecipher;
    int n = *position & 7;
    size_t i = 0;
    // One byte: the register is enciphered in place at the start of each
    // block, and the ciphertext byte takes the place of the key byte used.
    auto byte = [&] {
        if (n == 0) {
            M_DWORD l = loadBig(feedback), r = loadBig(feedback + 4);
            encipherBlock(&l, &r, schedule);
            storeBig(feedback, l);
            storeBig(feedback + 4, r);
        }
        M_BYTE in = input[i];
        M_BYTE out = in ^ feedback[n];
        output[i] = out;
        // The ciphertext feeds back in both directions.
        feedback[n] = decipher ? in : out;
        n = (n + 1) & 7;
        ++i;
    };
    // The rest of a block begun by an earlier call.
    while (i < count && n != 0) byte();
    if (count - i >= 8)
        i = decipher ? wholeBlocks<true>(input, output, i, count, schedule, feedback)
                     : wholeBlocks<false>(input, output, i, count, schedule, feedback);
    // A block begun here and finished by the next call.
    while (i < count) byte();
    *position = n;
}
