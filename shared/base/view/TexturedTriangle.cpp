// The two fillers share the set-up and the walk down the triangle's rows;
// they differ only in the columns of a row they write and in the grey
// lookup.
//
// Fixed point is 20.12; products of two fixed-point values, and of a
// coordinate and 4096, are taken in 64 bits so that no corner position can
// overflow them.  Texture coordinates are kept inside the texture and
// levels inside the scale table whatever the rounding does at a row's far
// end.  Each texel is darkened through the light scale table
// (ChannelScaleTable), one lookup a channel.
#include "view/TexturedTriangle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "resources/GraphicManager.h"
#include "resources/SpanHandlers.h"
#include "view/Light.h"

namespace {

using Fixed = std::int64_t;
constexpr int kShift = 12;
constexpr Fixed kOne = 4096;

struct Vertex {
    int x, y, u, v, light;
};

// n / d truncating toward zero, in 32 bits where both fit (the same
// quotient, sooner).
inline Fixed Divide(Fixed n, Fixed d) {
    if (n >= INT32_MIN && n <= INT32_MAX && d >= INT32_MIN && d <= INT32_MAX && d != -1)
        return static_cast<std::int32_t>(n) / static_cast<std::int32_t>(d);
    return n / d;
}

// An edge's values and their steps per row.  Without Shade only its column
// is kept: what decides which pixels a row writes.
template <bool Shade>
struct EdgeOf {
    Fixed x = 0, u = 0, v = 0, light = 0;
    Fixed dx = 0, du = 0, dv = 0, dlight = 0;

    // From vertex a towards b over dy rows (dy > 0); the left edge runs one
    // pixel left of the line between its corners.
    void Start(const Vertex& a, const Vertex& b, bool left) {
        const Fixed dy = b.y - a.y;
        x = (static_cast<Fixed>(a.x) - (left ? 1 : 0)) * kOne;
        dx = Divide((static_cast<Fixed>(b.x) - a.x) * kOne, dy);
        if constexpr (Shade) {
            u = static_cast<Fixed>(a.u) * kOne;
            v = static_cast<Fixed>(a.v) * kOne;
            light = static_cast<Fixed>(a.light) * kOne;
            du = Divide((static_cast<Fixed>(b.u) - a.u) * kOne, dy);
            dv = Divide((static_cast<Fixed>(b.v) - a.v) * kOne, dy);
            dlight = Divide((static_cast<Fixed>(b.light) - a.light) * kOne, dy);
        }
    }
    void Step() {
        x += dx;
        if constexpr (Shade) {
            u += du;
            v += dv;
            light += dlight;
        }
    }
    // k rows at once: exactly k steps, as the values are whole numbers.
    void Step(Fixed k) {
        x += dx * k;
        if constexpr (Shade) {
            u += du * k;
            v += dv * k;
            light += dlight * k;
        }
    }
};
using Edge = EdgeOf<true>;

Vertex MakeVertex(const TriangleCorner* c, int light, int m) {
    Vertex v{c->x, c->y, 0, 0, light};
    switch (c->corner) {
        case 2:
            v.u = m;
            break;
        case 3:
            v.u = m;
            v.v = m;
            break;
        case 4:
            v.v = m;
            break;
        default:
            break;
    }
    return v;
}

// The texture of a call and how a texel turns into a pixel.
struct Texture {
    const M_BYTE* texels;
    int sizeCode;
    int m;
    bool grey;
};

// The pixel of texel (tu, tv) (within the texture), each 5-bit channel
// darkened through the light scale row `scale` of its level.
template <bool Grey, int SizeCode>
inline unsigned LitTexel(const M_BYTE* texels, const M_BYTE* scale, unsigned tu, unsigned tv) {
    M_WORD word;
    std::memcpy(&word, texels + 2 * ((std::size_t(tv) << (6 + SizeCode)) + tu), sizeof word);
    // Texels are 15-bit colours; a stray top bit must not index past the
    // tables.
    unsigned t = word & 0x7FFFu;
    if constexpr (Grey) t = GraphicManager::greyTable[t] & 0x7FFFu;
    return scale[t & 31] | unsigned(scale[(t >> 5) & 31]) << 5 | unsigned(scale[t >> 10]) << 10;
}

// Writes n columns from `out`, starting from the values (20.12) of the
// first column and stepping them once a column.  The values run straight,
// so the columns where all three lie inside the texture and the level table
// form one run: its columns are written in 32 bits without clamping, two
// pixels a pass; the few columns before and after it (where the rounding
// of the steps carries a value just past the texture's edge) clamp each
// value.
template <bool Grey, int SizeCode>
void SpanOf(M_WORD* out, int n, Fixed u, Fixed v, Fixed light, Fixed du, Fixed dv, Fixed dl,
            const M_BYTE* texels) {
    constexpr int m = (64 << SizeCode) - 1;
    constexpr Fixed texLimit = Fixed(m + 1) << kShift;
    constexpr Fixed levelLimit = Fixed(32) << kShift;
    const M_BYTE* scale = &ChannelScaleTable[0][0];
    auto inside = [](Fixed cu, Fixed cv, Fixed cl) {
        return cu >= 0 && cu < texLimit && cv >= 0 && cv < texLimit && cl >= 0 && cl < levelLimit;
    };
    auto clamped = [&](int i, Fixed cu, Fixed cv, Fixed cl) {
        const int level = static_cast<int>(std::clamp<Fixed>(cl >> kShift, 0, 31));
        out[i] = static_cast<M_WORD>(
            LitTexel<Grey, SizeCode>(texels, scale + (level << 5),
                                     static_cast<unsigned>(std::clamp<Fixed>(cu >> kShift, 0, m)),
                                     static_cast<unsigned>(std::clamp<Fixed>(cv >> kShift, 0, m))));
    };
    int first = 0;
    while (first < n && !inside(u, v, light)) {
        clamped(first++, u, v, light);
        u += du;
        v += dv;
        light += dl;
    }
    if (first == n) return;
    int end = n;
    const Fixed k = end - 1 - first;
    for (Fixed eu = u + du * k, ev = v + dv * k, el = light + dl * k; !inside(eu, ev, el);
         eu -= du, ev -= dv, el -= dl)
        clamped(--end, eu, ev, el);

    // Every value of the run lies in 0 .. 2^19, so the steps may wrap in
    // unsigned arithmetic and still land on it.
    std::uint32_t uu = static_cast<std::uint32_t>(u), vv = static_cast<std::uint32_t>(v),
                  ll = static_cast<std::uint32_t>(light);
    const std::uint32_t su = static_cast<std::uint32_t>(du), sv = static_cast<std::uint32_t>(dv),
                        sl = static_cast<std::uint32_t>(dl);
    auto next = [&] {
        const unsigned p = LitTexel<Grey, SizeCode>(texels, scale + ((ll >> kShift) << 5),
                                                    uu >> kShift, vv >> kShift);
        uu += su;
        vv += sv;
        ll += sl;
        return p;
    };
    int i = first;
    if ((end - first) & 1) out[i++] = static_cast<M_WORD>(next());
    for (; i < end; i += 2) {
        const unsigned p0 = next();
        const unsigned p1 = next();
        out[i] = static_cast<M_WORD>(p0);
        out[i + 1] = static_cast<M_WORD>(p1);
    }
}

// Columns [first, end) of a row.
void TexturedTriangleSpan(M_WORD* row, Fixed first, Fixed end, Fixed u, Fixed v, Fixed light,
                          Fixed du, Fixed dv, Fixed dl, const Texture& tex) {
    if (end <= first) return;
    const int n = static_cast<int>(end - first);
    M_WORD* out = row + first;
    if (tex.grey)
        (tex.sizeCode ? SpanOf<true, 1> : SpanOf<true, 0>)(out, n, u, v, light, du, dv, dl,
                                                           tex.texels);
    else
        (tex.sizeCode ? SpanOf<false, 1> : SpanOf<false, 0>)(out, n, u, v, light, du, dv, dl,
                                                             tex.texels);
}

// The columns [*first, *end) that row y writes between the left and the
// right edge; false when it writes none.  The grey filler reaches the right
// end column in the upper part; the other never writes it.
template <class E>
bool RowColumns(int y, const E& l, const E& r, const RECT& clip, bool grey, bool upper,
                Fixed* first, Fixed* end) {
    if (y < clip.top || y >= clip.bottom) return false;
    const Fixed xl = l.x >> kShift;
    const Fixed xr = r.x >> kShift;
    if (xr - xl + 1 < 1) return false;
    *end = std::min<Fixed>(grey && upper ? xr + 1 : xr, clip.right);
    *first = std::max<Fixed>(xl, clip.left);
    return *first < *end;
}

void DrawRow(M_WORD* target, int pitch, int y, const Edge& l, const Edge& r, const RECT& clip,
             const Texture& tex, bool upper) {
    Fixed first, end;
    if (!RowColumns(y, l, r, clip, tex.grey, upper, &first, &end)) return;
    M_WORD* row = target + static_cast<long>(y) * pitch;
    const Fixed xl = l.x >> kShift;
    const Fixed xr = r.x >> kShift;
    const Fixed w = xr - xl + 1;
    // The one division of the row, in 32 bits where the width allows.
    const Fixed recip =
        w <= INT32_MAX ? Fixed(std::int32_t(kOne) / static_cast<std::int32_t>(w)) : kOne / w;
    const Fixed dl = ((r.light - l.light) * recip) >> kShift;
    const Fixed du = ((r.u - l.u) * recip) >> kShift;
    const Fixed dv = ((r.v - l.v) * recip) >> kShift;
    // A row starting left of the clip starts with the values the columns
    // before would have stepped to.
    const Fixed skip = first - xl;
    TexturedTriangleSpan(row, first, end, l.u + du * skip, l.v + dv * skip, l.light + dl * skip, du,
                         dv, dl, tex);
}

// Walks the rows of the triangle (a, b, c) from top to bottom that lie
// within the clip's rows: row(y, left edge, right edge, upper part).  The
// rows above the clip are stepped over at once and those below it are not
// walked: they write nothing.
template <bool Shade, class Row>
void Walk(const Texture& tex, const TriangleCorner* a, const TriangleCorner* b,
          const TriangleCorner* c, int la, int lb, int lc, const RECT& clip, Row row) {
    const Vertex vx[3] = {MakeVertex(a, la, tex.m), MakeVertex(b, lb, tex.m),
                          MakeVertex(c, lc, tex.m)};
    int bottom = vx[1].y > vx[0].y ? 1 : 0;
    int top = vx[1].y < vx[0].y ? 1 : 0;
    if (vx[2].y > vx[bottom].y) bottom = 2;
    if (vx[2].y < vx[top].y) top = 2;
    if (vx[bottom].y - vx[top].y < 1) return;  // all three on one row
    const int mid = 3 - top - bottom;
    const Vertex& T = vx[top];
    const Vertex& M = vx[mid];
    const Vertex& B = vx[bottom];

    EdgeOf<Shade> left, right;
    bool leftEndsAtMid = false, rightEndsAtMid = false;
    if (M.y == T.y) {
        if (T.x >= M.x) {
            left.Start(M, B, true);
            right.Start(T, B, false);
        } else {
            left.Start(T, B, true);
            right.Start(M, B, false);
        }
    } else {
        bool midLeft;
        if (T.x == B.x)
            midLeft = M.x <= T.x;
        else if (T.x == M.x)
            midLeft = T.x < B.x;
        else if (M.y == B.y)
            midLeft = M.x <= B.x;
        else {
            const Fixed sl = Divide((static_cast<Fixed>(B.x) - T.x) * kOne, B.y - T.y);
            const Fixed sm = Divide((static_cast<Fixed>(M.x) - T.x) * kOne, M.y - T.y);
            midLeft = sl >= sm;
        }
        left.Start(T, midLeft ? M : B, true);
        right.Start(T, midLeft ? B : M, false);
        leftEndsAtMid = midLeft;
        rightEndsAtMid = !midLeft;
    }

    int y = T.y;
    if (clip.top > y) {
        const int k = std::min(clip.top, M.y + 1) - y;
        left.Step(k);
        right.Step(k);
        y += k;
    }
    for (; y <= M.y; ++y) {
        if (y >= clip.bottom) return;
        row(y, left, right, true);
        left.Step();
        right.Step();
    }
    if (y > B.y) return;
    // The edge that ended at the middle corner goes on towards the bottom,
    // started one row on.
    if (leftEndsAtMid) {
        left.Start(M, B, true);
        left.Step();
    } else if (rightEndsAtMid) {
        right.Start(M, B, false);
        right.Step();
    }
    if (clip.top > y) {
        const int k = std::min(clip.top, B.y + 1) - y;
        left.Step(k);
        right.Step(k);
        y += k;
    }
    for (; y <= B.y; ++y) {
        if (y >= clip.bottom) return;
        row(y, left, right, false);
        left.Step();
        right.Step();
    }
}

void Fill(M_WORD* target, const Texture& tex, const TriangleCorner* a, const TriangleCorner* b,
          const TriangleCorner* c, int la, int lb, int lc, const RECT* clip) {
    if (!target || !tex.texels || !a || !b || !c || !clip) return;
    // The light module builds the scale table at start-up; a caller that
    // comes first finds it built here.
    if (ChannelScaleTable[0][31] != 31 || ChannelScaleTable[31][31] != 0)
        thelightthingie::BuildLightTables();
    const int pitch = thelightthingie::target.pitch;
    Walk<true>(tex, a, b, c, la, lb, lc, *clip,
               [&](int y, const Edge& l, const Edge& r, bool upper) {
                   DrawRow(target, pitch, y, l, r, *clip, tex, upper);
               });
}

}  // namespace

void TexturedTriangleSpans(bool grey, const M_BYTE* texels, int sizeCode, const TriangleCorner* a,
                           const TriangleCorner* b, const TriangleCorner* c, const RECT* clip,
                           std::vector<PixelSpan>* spans) {
    if (sizeCode != 0 && sizeCode != 1) return;
    if (!texels || !a || !b || !c || !clip) return;
    const Texture tex{texels, sizeCode, (64 << sizeCode) - 1, grey};
    Walk<false>(
        tex, a, b, c, 0, 0, 0, *clip,
        [&](int y, const EdgeOf<false>& l, const EdgeOf<false>& r, bool upper) {
            Fixed first, end;
            if (RowColumns(y, l, r, *clip, grey, upper, &first, &end))
                spans->push_back(PixelSpan{y, static_cast<int>(first), static_cast<int>(end)});
        });
}

void DrawTexturedTriangle(M_WORD* target, const M_BYTE* texels, int sizeCode,
                          const TriangleCorner* a, const TriangleCorner* b, const TriangleCorner* c,
                          int lightA, int lightB, int lightC, const RECT* clip) {
    if (sizeCode != 0 && sizeCode != 1) return;
    const Texture tex{texels, sizeCode, (64 << sizeCode) - 1, false};
    Fill(target, tex, a, b, c, lightA, lightB, lightC, clip);
}

void DrawTexturedTriangleGrey(M_WORD* target, const M_BYTE* texels, int sizeCode,
                              const TriangleCorner* a, const TriangleCorner* b,
                              const TriangleCorner* c, int lightA, int lightB, int lightC,
                              const RECT* clip) {
    if (sizeCode != 0 && sizeCode != 1) return;
    const Texture tex{texels, sizeCode, (64 << sizeCode) - 1, true};
    Fill(target, tex, a, b, c, lightA, lightB, lightC, clip);
}
