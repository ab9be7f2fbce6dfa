/*
 * Shared support for the gump framework tests: a recording test gump, recording doubles of the
 * services above the framework, a frame buffer that copies instead of showing, and the fixture
 * that wires them up. At load, a reset hook is registered that clears the gump manager, objects,
 * data cache, fonts, language, config and the closed-gump log. SetUp installs a program's real
 * services first, then the doubles over them, with each double passing calls on to the service it
 * replaced. TearDown closes every gump before removing the doubles and before the base teardown
 * resets the services.
 */
#include "GumpTestSupport.h"

#include "gumps/MouseManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "FileManager.h"
#include "config/Config.h"
#include "gumps/GumpManager.h"
#include "gumps/ToolTipGump.h"
#include "resources/DHDCache.h"
#include "resources/UnicodeFont.h"
#include "strings/LanguageManager.h"
#include "support/datafiles/DataFiles.h"
#include "world/ObjectManager.h"

namespace tw::test {

namespace {
// The lambda runs once during static initialization to register the resets; the bool only exists
// to trigger it.
const bool gumpsRegistered = [] {
    AddServiceReset([] {
        CGumpManager::reset();
        CObjectManager::reset();
        CDHDCache::reset();
        ResetUnicodeFontsForTests();
        LanguageManager::reset();
        ResetConfigForTests();
        // Clearing the list means closes recorded before a reset do not show up in later checks.
        ClosedGumps().clear();
    });
    return true;
}();
}  // namespace

std::vector<std::string>& ClosedGumps() {
    static std::vector<std::string> closed;
    return closed;
}

TestGump::TestGump(int x, int y, int w, int h, const char* gumpName)
    : CGump(x, y, nullptr, nullptr, 1, w, h) {
    name = gumpName;
}

TestGump::~TestGump() {
    // The name is recorded before onClose runs, so a gump that onClose deletes is logged after the
    // gump that closed it.
    ClosedGumps().push_back(name);
    if (onClose) onClose();
}

void TestGump::Fill(M_WORD colour) {
    // The fill covers pitch times height, padding included. If no block is made, the gump keeps no
    // pixels.
    if (M_WORD* pixels = NewFrameBlock(0, width, height))
        std::fill_n(pixels, static_cast<size_t>(FramePitch(width)) * height, colour);
}

CGump* GumpDoubles::Made(TestGump* gump, const std::string& call) {
    // Each call is logged as "<call> x y", using the position the gump ended up with.
    calls.push_back(call + " " + std::to_string(gump->x) + " " + std::to_string(gump->y));
    return gump;
}

CGump* GumpDoubles::CreateTextGump(int x, int y) {
    auto* g = new TestGump(x, y, 100, 100, "text gump");
    g->text = TRUE;
    return Made(g, "CreateTextGump");
}

CGump* GumpDoubles::CreateStatusGump(CObj* object, int flag) {
    auto* g = new TestGump(0, 0, 100, 60, "status gump");
    g->status = TRUE;
    g->owner = object;
    return Made(g, "CreateStatusGump " + std::to_string(flag));
}

CGump* GumpDoubles::CreatePaperdollGump(int x, int y, CGump*, CObj* object, int, int width,
                                        int height, const char*, int) {
    auto* g = new TestGump(x, y, width, height, "paperdoll gump");
    g->paperdoll = TRUE;
    g->owner = object;
    return Made(g, "CreatePaperdollGump");
}

CGump* GumpDoubles::CreateShopGump(int x, int y, CObj* object) {
    auto* g = new TestGump(x, y, 100, 100, "shop gump");
    g->shop = TRUE;
    g->owner = object;
    return Made(g, "CreateShopGump");
}

CGump* GumpDoubles::CreateStackGump(int x, int y, CObj* object) {
    auto* g = new TestGump(x, y, 60, 40, "stack gump");
    g->stack = TRUE;
    g->owner = object;
    return Made(g, "CreateStackGump");
}

CGump* GumpDoubles::CreateOptionsGump() {
    return Made(new TestGump(0, 0, 100, 100, "options gump"), "CreateOptionsGump");
}

CGump* GumpDoubles::CreateRadarGump(int x, int y, int id) {
    auto* g = new TestGump(x, y, 100, 100, "radar gump");
    g->radar = TRUE;
    return Made(g, "CreateRadarGump " + std::to_string(id));
}

CGump* GumpDoubles::CreateContainerGump(int x, int y, CGump*, CObj* object, int, int width,
                                        int height, int gumpId) {
    auto* g = new TestGump(x, y, width, height, "container gump");
    g->container = TRUE;
    g->owner = object;
    return Made(g, "CreateContainerGump " + std::to_string(gumpId));
}

CGump* GumpDoubles::CreatePointGump(int x, int y, BOOL) {
    // The gump itself is placed at (0,0); the requested point is kept only as its target.
    auto* g = new TestGump(0, 0, 10, 10, "point gump");
    g->point = TRUE;
    g->outlivesCloseAll = TRUE;
    g->target = {x, y};
    return Made(g, "CreatePointGump");
}

CGump* GumpDoubles::CreateGMChatGump(int x, int y, int w, int h) {
    auto* g = new TestGump(x, y, w, h, "help chat");
    // Storing the gump in the manager's slot lets a close clear it, as the manager's own creation
    // path would.
    CGumpManager::pGMChatGump = g;
    return Made(g, "CreateGMChatGump");
}

CGump* GumpDoubles::CreateHTMLGump(int x, int y, int w, int h) {
    auto* g = new TestGump(x, y, w, h, "html gump");
    CGumpManager::pHTMLGump = g;
    return Made(g, "CreateHTMLGump");
}

CGump* GumpDoubles::CreateMailGump(int x, int y, int w, int h) {
    auto* g = new TestGump(x, y, w, h, "mail gump");
    CGumpManager::pMailGump = g;
    return Made(g, "CreateMailGump");
}

void GumpDoubles::ForgetGump(CGump* gump) {
    // Only the current tool-tip, and only once it has been drawn, is counted. Its place is stored
    // as left, top, right and bottom.
    if (gump == CGumpManager::toolTipGump && gump->drawn) {
        ++toolTipsClosed;
        toolTips.push_back(RECT{gump->x, gump->y, gump->x + gump->width, gump->y + gump->height});
    }
}

void CaptureFrameBuf::PresentWrapped(int x, int y) {
    ++presents;
    const long w = g_displayWidth, total = w * g_displayHeight;
    // The copy starts at ring index y*w + x and wraps modulo the buffer size. At 640x480 with
    // (0,1), shown[0] is back-buffer pixel 640, and the last 640 pixels come from the start of the
    // buffer.
    const long start = static_cast<long>(y) * w + x;
    shown.resize(static_cast<size_t>(total));
    for (long i = 0; i < total; ++i) shown[i] = g_backBuffer[(start + i) % total];
}

void GumpTest::SetUp() {
    TwTest::SetUp();
    // Real services go in first, so the scoped doubles installed below capture them as the
    // previous services and pass calls on to them.
    InstallServices();
    view.dragGumpMaker = tw::doubles::PlainDragGump;
    // The world model meets the real framework.
    objectGumps_ = std::make_unique<ScopedWorldGumps>(&worldGumps_);
    app_ = std::make_unique<tw::ScopedService<GumpsToApp>>(&doubles);
    doubles.PassOnGumpsToApp::PassOnTo(app_->previous());
    screen_ = std::make_unique<tw::ScopedService<GumpsToView>>(&doubles);
    doubles.PassOnGumpsToView::PassOnTo(screen_->previous());
    // The screen is sized after the doubles are installed, since SizeSaveBuffer uses the manager's
    // globals.
    UseScreen(640, 480);
    MouseManager::reset();
}

void GumpTest::TearDown() {
    while (CGump* head = g_gumpList) delete head;
    g_frameBuf = nullptr;
    g_backBuffer = nullptr;
    g_displayWidth = 640;
    g_displayHeight = 480;
    g_ringStart = g_viewX = g_viewY = 0;
    // The doubles are removed in reverse order of installation.
    screen_.reset();
    app_.reset();
    // The resets free the world objects, which still tell their gumps.
    TwTest::TearDown();
    objectGumps_.reset();
}

void GumpTest::UseScreen(int width, int height) {
    g_displayWidth = width;
    g_displayHeight = height;
    g_ringStart = g_viewX = g_viewY = 0;
    // The manager's save buffer is resized to match, so the screen and the save buffer stay the
    // same size.
    backBuffer.assign(static_cast<size_t>(width) * height, 0);
    for (size_t i = 0; i < backBuffer.size(); ++i)
        backBuffer[i] = static_cast<M_WORD>((i * 7 + 3) & 0x7FFF);
    g_backBuffer = backBuffer.data();
    CGumpManager::SizeSaveBuffer(width, height);
    CGumpManager::mainBitmapReleased = FALSE;
}

M_WORD& GumpTest::ScreenPixel(int x, int y) {
    const long total = static_cast<long>(g_displayWidth) * g_displayHeight;
    // The ring start is added and the view offset subtracted, then the result is folded into
    // range. At 640x480 with viewX = 7 and everything else 0, pixel (0,0) gives -7, which becomes
    // 307193.
    long index = (static_cast<long>(y) * g_displayWidth + x + g_ringStart - g_viewX -
                  static_cast<long>(g_displayWidth) * g_viewY) %
                 total;
    if (index < 0) index += total;
    return g_backBuffer[index];
}

TestGump* GumpTest::Open(int x, int y, int w, int h, CGump* parent, const char* gumpName) {
    auto* g = new TestGump(x, y, w, h, gumpName);
    // The link result is ignored here; a fresh gump is never already linked.
    g->PutInGump(parent);
    return g;
}

std::vector<std::pair<int, datafiles::Image>> ToolTipArt(int changed, int widthChange) {
    std::vector<std::pair<int, datafiles::Image>> art;
    for (auto& piece : datafiles::ToolTipFrameArt(changed, widthChange))
        art.emplace_back(piece.id, piece.image);
    return art;
}

void InstallGumpArt(const std::vector<std::pair<int, datafiles::Image>>& art,
                    const datafiles::IndexedPair* staticArt) {
    // The file manager starts before any file is written or opened.
    FileManager::startup();
    for (int i = 0; i < CDHDCache::NUM_FILES; ++i)
        datafiles::WriteBytes(CDHDCache::GetFileName(i),
                              datafiles::Bytes(i == FN_MAP0 ? 196 : 12, 0xFF));
    datafiles::IndexedPair gumps;
    for (const auto& [id, image] : art) datafiles::AddGumpArt(gumps, id, image);
    gumps.write("gumpidx.mul", "gumpart.mul");
    if (staticArt) staticArt->write("artidx.mul", "art.mul");
    const datafiles::Bytes font = datafiles::EncodeUnicodeFont(datafiles::TextUnicodeGlyphs());
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
        datafiles::WriteBytes(name, font);
    // The "cd" directory and CdRomDataPath give the cache a data path. The cache is started only
    // after every file has been written.
    mkdir("cd", 0755);
    hdConfig = MaxHD;
    CacheSize = 1;
    snprintf(CdRomDataPath, sizeof CdRomDataPath, "cd/");
    CDHDCache::startup();
    CDHDCache::Init();
}

}  // namespace tw::test
