// The course gump's picture: the art or the density map of the world's land
// from "multimap.rle", then the course over it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ByteReader.h"
#include "FileManager.h"
#include "MMF.h"
#include "TWReport.h"
#include "config/Config.h"
#include "dialogs/CourseGump.h"
#include "gumps/GumpDraw.h"
#include "gumps/TiledDraw.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "resources/HueManager.h"
#include "resources/SpanHandlers.h"
#include "world/Obj.h"

namespace {

constexpr const char* kWorldPictureFile = "multimap.rle";
constexpr int kNumberFont = 3;
constexpr int kNumberStep = 16;  // pixels left of the pin per digit
constexpr int kNumberRise = 5;
constexpr size_t kCourseBlockHeader = 2;

M_WORD CourseWhite() {
    return use565 ? 0xFFFF : 0x7FFF;
}

// The file through the search paths, mapped read-only; null (with a log
// line) when it cannot be found or mapped.
CMMF* OpenWorldPicture() {
    FILE* probe = FileManager::open(kWorldPictureFile, "rb");
    if (!probe) {
        TWReport::warning("CCourseGump::RenderMap: cannot open file '%s'; the map shows no land.\n",
                          kWorldPictureFile);
        return nullptr;
    }
    char path[FileManager::MAX_NAME_LENGTH];
    const char* actual = FileManager::getNameOfStream(probe);
    snprintf(path, sizeof path, "%s", actual ? actual : kWorldPictureFile);
    FileManager::close(probe);
    auto* file = new CMMF(path);
    if (!file->Open() || file->getLength() <= 0) {
        delete file;
        return nullptr;
    }
    return file;
}

}  // namespace

int CCourseGump::CountLand(const M_BYTE* file, size_t size, int x1, int y1, int x2, int y2, int w,
                           int h, std::vector<M_BYTE>* counters) {
    counters->assign(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0), 0);
    int highest = 1;
    ByteReader r(file, size);
    const long long columns = r.u32le();
    const long long rows = r.u32le();
    if (!r.ok() || columns == 0 || rows == 0 || w <= 0 || h <= 0) return highest;

    // Products in 64 bits: the file's sizes are 32-bit.
    const long long cx1 = x1 * columns / kWorldWidth, cx2 = x2 * columns / kWorldWidth;
    const long long cy1 = y1 * rows / kWorldHeight, cy2 = y2 * rows / kWorldHeight;
    const long long sx = w * 256LL / (cx2 - cx1 ? cx2 - cx1 : 1);
    const long long sy = h * 256LL / (cy2 - cy1 ? cy2 - cy1 : 1);

    long long column = 0, row = 0;
    // Nothing below the window's last row counts: the walk may stop there.
    const long long lastRow = std::min(rows, std::max(cy2, 0LL));
    while (row < lastRow && !r.atEnd()) {
        const M_BYTE run = r.u8();
        long long n = run & 0x7F;
        if (!(run & 0x80)) {
            column += n;
            while (column >= columns) {
                column -= columns;
                ++row;
            }
            continue;
        }
        while (n > 0 && row < lastRow) {
            const long long k = std::min(n, columns - column);
            if (row >= cy1 && row < cy2) {
                const long long first = std::max(column, cx1), end = std::min(column + k, cx2);
                const long long py = ((row - cy1) * sy) >> 8;
                for (long long c = first; c < end && py < h; ++c) {
                    const long long px = ((c - cx1) * sx) >> 8;
                    if (px >= w) break;
                    M_BYTE& counter = (*counters)[static_cast<size_t>(py * w + px)];
                    if (counter != 255) ++counter;
                    highest = std::max(highest, static_cast<int>(counter));
                }
            }
            column += k;
            n -= k;
            if (column == columns) {
                column = 0;
                ++row;
            }
        }
    }
    return highest;
}

void CCourseGump::BuildBase() {
    const int blockPitch = FramePitch(width);
    base_.assign(kCourseBlockHeader + static_cast<size_t>(blockPitch) * height, 0);
    base_[0] = static_cast<M_WORD>(width);
    base_[1] = static_cast<M_WORD>(height);
    M_WORD* pixels = base_.data() + kCourseBlockHeader;
    const BlitTarget target(pixels, blockPitch, width, height);
    if (art_ != kDensityArt) {
        DrawGumpArt(CopySpanTransparent, art_, 0, 0, target);
        return;
    }
    DrawTiledFrame(kFrameArt, base_.data(), TRUE);

    CMMF* file = OpenWorldPicture();
    if (!file) return;
    std::vector<M_BYTE> counters;
    const int highest = CountLand(static_cast<const M_BYTE*>(file->getPtr()),
                                  static_cast<size_t>(file->getLength()), x1_, y1_, x2_, y2_,
                                  mapWidth_, mapHeight_, &counters);
    file->Close();
    delete file;

    // The densest pixels take colour 0 of the ramp's hue.
    M_WORD ramp[256] = {};
    const Hue* hue = HueManager::GetHue(kRampHue);
    for (int k = 1; k <= highest; ++k) {
        const M_WORD c = hue ? hue->colors[(highest - k) * 31 / highest] : 0;
        ramp[k] = use565 ? To565(c) : c;
    }
    for (int py = 0; py < mapHeight_; ++py)
        for (int px = 0; px < mapWidth_; ++px) {
            const M_BYTE counter = counters[static_cast<size_t>(py) * mapWidth_ + px];
            if (counter == 0) continue;
            const int fx = kMapLeft + px, fy = kMapTop + py;
            if (fx < width && fy < height)
                pixels[static_cast<size_t>(fy) * blockPitch + fx] = ramp[counter];
        }
}

void CCourseGump::DrawPinArt(int art, int px, int py, int number) {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    const BlitTarget target(pixels, pitch, width, height);
    int artWidth = 0, artHeight = 0;
    GetGumpArtSize(art, &artWidth, &artHeight);
    DrawGumpArt(CopySpanTransparent, art, px - artWidth / 2, py - artHeight / 2, target);
    // Without the font the pins go unnumbered (the font manager would ask
    // for it with a message box at every pin).
    if (!FontManager::ValidFont(kNumberFont)) return;
    char text[16];
    const int digits = snprintf(text, sizeof text, "%d", number);
    int textWidth = 0, textHeight = 0, baseline = 0;
    FontManager::GetStringSize(kNumberFont, "Aq", &textWidth, &textHeight, &baseline);
    FontManager::DrawString(px - kNumberStep * digits, py - kNumberRise + baseline, kNumberFont, 0,
                            text, target);
}

void CCourseGump::RenderMap() {
    // A drag names its pin by its index: the server's edit ends it at once,
    // before the next mouse event uses that index, not at the next picture.
    if (dragStarted_ && Pins() != dragPins_) CancelDrag(FALSE);
    stale_ = TRUE;
}

void CCourseGump::EnsureRendered() {
    if (stale_) Render();
}

void CCourseGump::Render() {
    stale_ = FALSE;
    bandDrawn_ = FALSE;
    // Taken through FramePixels: the picture changes (the frame shows it).
    M_WORD* block = FramePixels(0) ? frames[0].block : nullptr;
    if (!block) return;
    if (base_.empty()) BuildBase();
    std::vector<Point> pins = Pins();
    // The server changed the pins under a drag: the drag ends.
    if (dragStarted_ && pins != dragPins_) CancelDrag(FALSE);
    // The dragged pin is left out, the course drawn as it would be without.
    if (dragStarted_) pins.erase(pins.begin() + dragIndex_);
    std::copy(base_.begin(), base_.end(), block);
    const BlitTarget target(block + kCourseBlockHeader, pitch, width, height);

    OnPitchWide(block, [&] {
        for (size_t i = 0; i + 1 < pins.size(); ++i) {
            if (hideLine_ && static_cast<int>(i) == hiddenFrom_) continue;
            FontManager::DrawLine(pins[i].x, pins[i].y, pins[i + 1].x, pins[i + 1].y, CourseWhite(),
                                  block);
        }
    });
    for (size_t i = 0; i < pins.size(); ++i)
        DrawPinArt(kPinArt, pins[i].x, pins[i].y, static_cast<int>(i) + 1);

    if (markerOn_) {
        int artWidth = 0, artHeight = 0;
        GetGumpArtSize(kPinArt, &artWidth, &artHeight);
        DrawGumpArt(BlendSpan50, kPinArt, marker_.x - artWidth / 2, marker_.y - artHeight / 2,
                    target);
    }
    int cornerWidth = 0, cornerHeight = 0;
    GetGumpArtSize(kDensityArt, &cornerWidth, &cornerHeight);
    DrawGumpArt(CopySpanTransparent, kDensityArt, width - cornerWidth - 26,
                height - cornerHeight - 34, target);
    backup_.assign(block, block + base_.size());
    backup_[0] = static_cast<M_WORD>(pitch);
}

void CCourseGump::DrawBand(int bx, int by) {
    EnsureRendered();
    // Taken through FramePixels: the picture changes (the frame shows it).
    M_WORD* block = FramePixels(0) ? frames[0].block : nullptr;
    if (!block) return;
    OnPitchWide(block, [&] {
        for (int i = 0; i < anchorCount_; ++i)
            FontManager::DrawBlendLine(bx, by, anchors_[i].x, anchors_[i].y, block);
    });
    for (int i = 0; i < anchorCount_; ++i)
        DrawPinArt(kPinArt, anchors_[i].x, anchors_[i].y, anchors_[i].number);
    bandDrawn_ = TRUE;
    bandPoint_ = {bx, by};
}

void CCourseGump::EraseBand() {
    // A picture out of date is built first: it has no band to erase, and
    // the backup is the picture the band was drawn over.
    EnsureRendered();
    // Taken through FramePixels: the picture changes (the frame shows it).
    M_WORD* block = FramePixels(0) ? frames[0].block : nullptr;
    if (!bandDrawn_ || !block || backup_.size() != base_.size()) return;
    OnPitchWide(block, [&] {
        for (int i = 0; i < anchorCount_; ++i)
            FontManager::DrawLineFromBuffer(bandPoint_.x, bandPoint_.y, anchors_[i].x,
                                            anchors_[i].y, block, backup_.data());
    });
    bandDrawn_ = FALSE;
}
