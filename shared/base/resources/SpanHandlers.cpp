/*
 * Defines the span handlers declared in SpanHandlers.h, each a thin wrapper that hands
 * spanops::Run a per-pixel operation and says whether a source pixel of 0 is skipped. Hued
 * handlers read DrawHue once per span through WithRedHue or WithGreenHue, which pick either a hue
 * row or a pass-through for the whole span. Table blends read CurrentBlendTable once per span. The
 * transparent copy has several builds: on x86 with GCC, the widest one the processor supports is
 * picked on the first span of 32 pixels or more and kept for the rest of the process.
 */
#include "resources/SpanHandlers.h"

#include <cstddef>
#include <cstring>

#include "config/Config.h"
#include "resources/PixelFormat.h"
#include "resources/SpanOps.h"

// Static storage, so both start zeroed: hue 0 and an all-zero scale table until the light module
// fills it.
int DrawHue = 0;
M_BYTE ChannelScaleTable[32][32];

namespace {

using spanops::Channel;
using spanops::Load;
using spanops::Run;
using spanops::WithGreenHue;
using spanops::WithRedHue;

// The two masked pixels are summed and shifted right once, halving every channel in one step. Bit
// 0 is set so the result is never 0 and cannot read as transparent later.
inline M_WORD Blend50(unsigned s, unsigned d, unsigned half) {
    return static_cast<M_WORD>((((s & half) + (d & half)) >> 1) | 1);
}

// Three quarters a, one quarter b.
inline M_WORD Blend75(unsigned a, unsigned b, unsigned half, unsigned quarter) {
    // The inner sum averages a and b, and averaging that with a gives (a + b) / 4 + a / 2, which
    // is three quarters a and one quarter b. Swapping the arguments gives the 25% blend.
    return static_cast<M_WORD>((((((a & quarter) + (b & quarter)) >> 1) + (a & half)) >> 1) | 1);
}

// Bit 15 is dropped before comparing. With a shift of 5, this compares the red-green bits with the
// green-blue bits, so it holds only when all three channels match: 0x4210 (16, 16, 16) gives 0x210
// on both sides.
inline bool Gray(unsigned p, int grayShift) {
    p &= 0x7FFF;
    return (p >> grayShift) == (p & 0x3FF);
}

// Each channel is looked up on its own as entry s + 32 * d of the table. The & 31 keeps bit 15 of
// either pixel out of the red index.
inline M_WORD TableBlend(const M_WORD* t, unsigned s, unsigned d) {
    return static_cast<M_WORD>(t[(s >> 10 & 31) + 32 * (d >> 10 & 31)] << 10 |
                               t[(s >> 5 & 31) + 32 * (d >> 5 & 31)] << 5 |
                               t[(s & 31) + 32 * (d & 31)]);
}

}  // namespace

void CopySpan(M_WORD* dst, const void* src, int count) {
    // The guard keeps a negative count from turning into a huge size_t length.
    if (count > 0) memcpy(dst, src, static_cast<size_t>(count) * sizeof(M_WORD));
}

namespace {

// The transparent copy's loop, compiled once for the processor every build
// runs on and, on x86, once more for each of the wider vector units that the
// processor in use may have (picked when first needed).
inline void CopyTransparentLoop(M_WORD* dst, const void* src, int count) {
    // Plain copy with zero skipped: op returns the source, and Run keeps the destination wherever
    // the source is 0.
    Run<true>(dst, src, count, [](unsigned s, unsigned) { return static_cast<M_WORD>(s); });
}

using TransparentCopy = void (*)(M_WORD*, const void*, int);

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void CopyTransparentAvx2(M_WORD* dst, const void* src, int count) {
    CopyTransparentLoop(dst, src, count);
}
__attribute__((target("avx512f,avx512bw,avx512vl"))) void CopyTransparentAvx512(M_WORD* dst,
                                                                                const void* src,
                                                                                int count) {
    CopyTransparentLoop(dst, src, count);
}
// Fills builds in order of width (plain, AVX2, AVX-512) and returns how many it filled. AVX-512 is
// only added when AVX2 is present too, so the last filled entry is always the widest usable one.
int Builds(TransparentCopy builds[3]) {
    int n = 0;
    builds[n++] = CopyTransparentLoop;
    // Makes sure the processor's features are detected before they are queried, even when this
    // runs during static initialisation.
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx2")) return n;
    builds[n++] = CopyTransparentAvx2;
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        builds[n++] = CopyTransparentAvx512;
    return n;
}
#else
int Builds(TransparentCopy builds[3]) {
    builds[0] = CopyTransparentLoop;
    return 1;
}
#endif

TransparentCopy WidestTransparentCopy() {
    TransparentCopy builds[3];
    // Keeps only the last, widest build.
    return builds[Builds(builds) - 1];
}

}  // namespace

int TransparentCopyBuilds(SpanHandler builds[3]) {
    return Builds(builds);
}

// With 10 pixels this runs the inline loop. With 40, it calls the build chosen on the first long
// span; that choice is made once, in a function-local static, and never changes afterwards.
void CopySpanTransparent(M_WORD* dst, const void* src, int count) {
    // Short spans (text, small art) are not worth the call.
    if (count < 32) {
        CopyTransparentLoop(dst, src, count);
        return;
    }
    static const TransparentCopy widest = WidestTransparentCopy();
    widest(dst, src, count);
}

void BlendSpan50(M_WORD* dst, const void* src, int count) {
    const unsigned h = PixelHalfMask;
    // Transparent: where the source is 0, the destination keeps its pixel and is not darkened.
    Run<true>(dst, src, count, [h](unsigned s, unsigned d) { return Blend50(s, d, h); });
}

void Blend75SpanTransparent(M_WORD* dst, const void* src, int count) {
    const unsigned h = PixelHalfMask, q = PixelQuarterMask;
    Run<true>(dst, src, count, [h, q](unsigned s, unsigned d) { return Blend75(s, d, h, q); });
}

void Blend75Span(M_WORD* dst, const void* src, int count) {
    const unsigned h = PixelHalfMask, q = PixelQuarterMask;
    // No zero skip: a 0 source pixel is blended in too, so only runs of opaque pixels should be
    // passed.
    Run<false>(dst, src, count, [h, q](unsigned s, unsigned d) { return Blend75(s, d, h, q); });
}

void Blend25Span(M_WORD* dst, const void* src, int count) {
    const unsigned h = PixelHalfMask, q = PixelQuarterMask;
    // Arguments swapped, so the destination keeps three quarters and the source adds one quarter.
    Run<false>(dst, src, count, [h, q](unsigned s, unsigned d) { return Blend75(d, s, h, q); });
}

void ShadowSpan(M_WORD* dst, const void* src, int count) {
    const unsigned h = PixelHalfMask;
    // The source colour is ignored. Each covered destination pixel is halved per channel and gets
    // bit 0; source 0 leaves it untouched.
    Run<true>(dst, src, count,
              [h](unsigned, unsigned d) { return static_cast<M_WORD>(((d & h) >> 1) | 1); });
}

void HueSpanTransparent(M_WORD* dst, const void* src, int count) {
    // The hue is chosen once for the span. If DrawHue names no hue, the lambda runs with NoHue and
    // the pixels are copied unhued.
    WithRedHue([&](auto hue) {
        Run<true>(dst, src, count, [hue](unsigned s, unsigned) { return hue(s); });
    });
}

void HueSpan(M_WORD* dst, const void* src, int count) {
    WithRedHue([&](auto hue) {
        Run<false>(dst, src, count, [hue](unsigned s, unsigned) { return hue(s); });
    });
}

void HueGraySpanTransparent(M_WORD* dst, const void* src, int count) {
    const int g = PixelGrayShift;
    WithRedHue([&](auto hue) {
        Run<true>(dst, src, count, [hue, g](unsigned s, unsigned) {
            // Only gray source pixels are recoloured; coloured ones are written as they are.
            return Gray(s, g) ? hue(s) : static_cast<M_WORD>(s);
        });
    });
}

void HueGraySpan(M_WORD* dst, const void* src, int count) {
    const int g = PixelGrayShift;
    WithRedHue([&](auto hue) {
        Run<false>(dst, src, count, [hue, g](unsigned s, unsigned) {
            return Gray(s, g) ? hue(s) : static_cast<M_WORD>(s);
        });
    });
}

void HueBlendSpanTransparent(M_WORD* dst, const void* src, int count) {
    const unsigned h = PixelHalfMask, q = PixelQuarterMask;
    WithRedHue([&](auto hue) {
        Run<true>(dst, src, count,
                  [hue, h, q](unsigned s, unsigned d) { return Blend75(hue(s), d, h, q); });
    });
}

void HueBlendSpan(M_WORD* dst, const void* src, int count) {
    const unsigned h = PixelHalfMask, q = PixelQuarterMask;
    WithRedHue([&](auto hue) {
        Run<false>(dst, src, count,
                   [hue, h, q](unsigned s, unsigned d) { return Blend75(hue(s), d, h, q); });
    });
}

void HueGrayBlendSpanTransparent(M_WORD* dst, const void* src, int count) {
    const unsigned h = PixelHalfMask, q = PixelQuarterMask;
    const int g = PixelGrayShift;
    WithRedHue([&](auto hue) {
        Run<true>(dst, src, count, [hue, h, q, g](unsigned s, unsigned d) {
            // Gray pixels are hued and then blended three quarters over the destination. Other
            // pixels are copied unblended.
            return Gray(s, g) ? Blend75(hue(s), d, h, q) : static_cast<M_WORD>(s);
        });
    });
}

void HueGrayBlendSpan(M_WORD* dst, const void* src, int count) {
    const unsigned h = PixelHalfMask, q = PixelQuarterMask;
    const int g = PixelGrayShift;
    WithRedHue([&](auto hue) {
        Run<false>(dst, src, count, [hue, h, q, g](unsigned s, unsigned d) {
            return Gray(s, g) ? Blend75(hue(s), d, h, q) : static_cast<M_WORD>(s);
        });
    });
}

void HueGreenSpan(M_WORD* dst, const void* src, int count) {
    // Indexes the hue row by the green channel instead of the red one.
    WithGreenHue([&](auto hue) {
        Run<false>(dst, src, count, [hue](unsigned s, unsigned) { return hue(s); });
    });
}

void BlendTableSpan(M_WORD* dst, const void* src, int count) {
    // Table 0 is all zeros, so a span drawn with it selected would write black.
    const M_WORD* t = CurrentBlendTable;
    Run<false>(dst, src, count, [t](unsigned s, unsigned d) { return TableBlend(t, s, d); });
}

void HueGreenBlendTableSpan(M_WORD* dst, const void* src, int count) {
    const M_WORD* t = CurrentBlendTable;
    WithGreenHue([&](auto hue) {
        Run<false>(dst, src, count,
                   [hue, t](unsigned s, unsigned d) { return TableBlend(t, hue(s), d); });
    });
}

void CensoredBloodSpan(M_WORD* dst, const void* src, int count) {
    // Bit 15 is dropped so every channel of k stays within 0..31.
    const unsigned k = static_cast<unsigned>(CensoredBloodColor) & 0x7FFF;
    Run<false>(dst, src, count, [k](unsigned s, unsigned) {
        const unsigned r = Channel(s, 10), g = Channel(s, 5), b = Channel(s, 0);
        // Only pixels whose red exceeds green plus blue are replaced. For (20, 4, 3), 20 > 7, so
        // the pixel is redrawn from row 31 - 20 = 11 of the scale table; (10, 8, 5) is kept. A
        // brighter red reads a lower row.
        if (r <= g + b) return static_cast<M_WORD>(s);
        const M_BYTE* scale = ChannelScaleTable[31 - r];
        // Each channel of the censor colour is scaled through the same row. The & 31 stops a table
        // entry above 31 from spilling into the next channel.
        return static_cast<M_WORD>((scale[Channel(k, 10)] & 31) << 10 |
                                   (scale[Channel(k, 5)] & 31) << 5 | (scale[Channel(k, 0)] & 31));
    });
}
