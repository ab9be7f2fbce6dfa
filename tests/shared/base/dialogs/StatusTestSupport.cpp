/*
 * Test support for the status dialog tests: a fake clock, fixture setup and teardown, builders for
 * status messages, a reader for the bytes the client has sent, mouse drivers and pixel readers for
 * the gumps' frames. SetUp installs the services, the dialog art, the fonts, the hues and the
 * packet handlers in a fixed order, and TearDown undoes them in roughly the reverse order. The
 * code under test reads the time only through FakeNow, so every timing in a test is set explicitly
 * with SetNow. Mouse helpers act at once, while Frame advances the mouse and gump logic by one
 * step.
 */
#include "StatusTestSupport.h"

#include <optional>

#include "Clock.h"
#include "config/Config.h"
#include "dialogs/DialogServices.h"
#include "dialogs/SkillChange.h"
#include "dialogs/StatusGump.h"
#include "dialogs/TargetManager.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "net/PacketManager.h"
#include "net/PacketTable.h"
#include "net/TargetState.h"
#include "net/WorldMessageState.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "support/datafiles/DataFiles.h"
#include "view/MapGump.h"
#include "view/ViewServices.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace tw::test {

namespace {

using datafiles::Image;
using datafiles::Rgb555;

// The time FakeNow reports once SetUp has made it the time source; SetUp starts it at 1000 ms.
M_DWORD g_now = 0;
M_DWORD FakeNow() {
    return g_now;
}

// The lambda runs once, during static initialisation, and registers a reset that clears the target
// manager, the skill changes, the world messages and the target state; the bool exists only to
// make it run.
const bool statusRegistered = [] {
    AddServiceReset([] {
        TargetManager::reset();
        ResetSkillChanges();
        worldmsg::reset();
        ResetTargetState();
    });
    return true;
}();

// A picture of one colour with a one-pixel edge of another, so that a
// picture shows where it ends.
Image Edged(int w, int h, M_WORD fill, M_WORD edge) {
    // The whole picture starts in the edge colour, and the inner part is then filled, leaving a
    // one-pixel border; for example, 160 x 52 gets a 158 x 50 fill at (1, 1).
    Image image(w, h, edge);
    image.fillRect(1, 1, w - 2, h - 2, fill);
    return image;
}

// Pairs of art id and picture; the gauge pictures are 109 wide, the full width that the gauge
// tests expect.
std::vector<std::pair<int, Image>> DialogArt() {
    std::vector<std::pair<int, Image>> art;
    const M_WORD edge = Rgb555(60, 40, 20);
    art.push_back({2050, Edged(kSheetWidth, kSheetHeight, kSheetColour, edge)});
    art.push_back({2051, Edged(kBarWidth, kBarHeight, kPlayerBarColour, edge)});
    art.push_back({2052, Edged(kBarWidth, kBarHeight, kOtherBarColour, edge)});
    art.push_back({2055, Edged(kBarWidth, kBarHeight, kWarBarColour, edge)});
    art.push_back({2053, Image(109, 11, kGaugeColour)});
    art.push_back({2054, Image(109, 11, kFillColour)});
    art.push_back({2056, Image(109, 11, kPoisonedColour)});
    art.push_back({2057, Image(109, 11, kBlessedColour)});
    // The target bar and its fill are grey, to take their hues.
    art.push_back({4200, Image(kTargetBarWidth, kTargetBarHeight, Rgb555(64, 64, 64))});
    art.push_back({4201, Image(kTargetBarWidth, kTargetBarHeight, Rgb555(200, 200, 200))});
    // The arrow's eight directions: grey pictures, each with a mark of its
    // own in its top row.
    for (int d = 0; d < 8; ++d) {
        Image arrow(20, 20, Rgb555(160, 160, 160));
        // Direction d gets a 2 x 2 dark mark at x = 2d, so d = 7 marks columns 14 and 15, which
        // tells the eight pictures apart.
        arrow.fillRect(d * 2, 0, 2, 2, Rgb555(8, 8, 8));
        art.push_back({4500 + d, arrow});
    }
    return art;
}

}  // namespace

void StatusDialogTest::InstallServices() {
    LoginGumpTest::InstallServices();
    InstallDialogs();
}

void StatusDialogTest::InstallApplication() {
    tw::Service<GumpsToApp>::Install(&dialogGumps_);
    // Held in a unique_ptr so that resetting it in UninstallApplication uninstalls the
    // world-message service.
    installedWorldApp_ = std::make_unique<tw::ScopedService<AppForWorldMessages>>(&worldApp_);
    texts = std::make_unique<tw::doubles::RecordingTextManager>();
}

void StatusDialogTest::UninstallApplication() {
    texts.reset();
    installedWorldApp_.reset();
}

void StatusDialogTest::RegisterHandlers() {
    RegisterWorldHandlers();
}

// The clock is set to 1000 before it becomes the time source, so anything read during setup
// already sees a defined time.
void StatusDialogTest::SetUp() {
    LoginGumpTest::SetUp();
    InstallApplication();
    installedView_ = std::make_unique<ScopedViewForWorld>(&ViewForWorldInstance());
    use565 = FALSE;
    SetNow(1000);
    SetTimeSourceForTests(FakeNow);

    InstallGumpArt(DialogArt());
    // Four font slots, of which only 1 and 3 hold a font.
    std::vector<std::optional<datafiles::BitmapFont>> fonts(4);
    fonts[1] = datafiles::TextFont(Rgb555(128, 128, 128));
    fonts[3] = datafiles::TextFont(Rgb555(128, 128, 128));
    datafiles::WriteBytes("fonts.mul", datafiles::EncodeFonts(fonts));
    FontManager::startup();
    // The text hue (hue n is entry n - 1) and the entries the bars and the
    // arrow are tinted with: the notoriety values and the fills' and the
    // flash's indices name entries as they stand.
    HueManager::MakeHue(902 - 1, Rgb555(40, 40, 40), Rgb555(248, 248, 248), "text");
    HueManager::MakeHue(89, Rgb555(0, 0, 40), Rgb555(0, 0, 248), "innocent");
    HueManager::MakeHue(63, Rgb555(0, 40, 0), Rgb555(0, 248, 0), "poisoned");
    HueManager::MakeHue(34, Rgb555(40, 0, 0), Rgb555(248, 0, 0), "murderer");

    datafiles::TileData tiles;
    datafiles::WriteBytes("tiledata.mul", tiles.bytes());
    CObjectManager::startup();
    // Empties the packet table before RegisterHandlers fills it for this test.
    PacketManager::reset();
    RegisterHandlers();
    connection = std::make_unique<CClientSock>();
    g_pGameSocket = connection.get();
}

void StatusDialogTest::TearDown() {
    GraphicManager::pMapGump = nullptr;
    // The gumps close while the objects they show still exist.
    while (CGump* head = g_gumpList) delete head;
    // The global socket pointer is cleared before the connection it points to is destroyed.
    g_pGameSocket = nullptr;
    connection.reset();
    SetTimeSourceForTests(nullptr);
    installedView_.reset();
    UninstallApplication();
    LoginGumpTest::TearDown();
}

void StatusDialogTest::SetNow(M_DWORD ms) {
    g_now = ms;
}

CPlayer* StatusDialogTest::MakePlayer() {
    // Sets the global player object; tests that drop it delete it and reset the global themselves.
    pPlayerObject = new CPlayer(kStatusPlayerSerial, 400, 0);
    return pPlayerObject;
}

CMobile* StatusDialogTest::MakeMobile(M_DWORD serial, int stateValue) {
    auto* mobile = new CMobile(serial, 400, 0);
    mobile->SetStateValue(stateValue);
    return mobile;
}

void StatusDialogTest::Dispatch(const std::vector<M_BYTE>& message) {
    PacketManager::Dispatch(PacketIn(message.data(), message.size()));
}

std::vector<M_BYTE> StatusDialogTest::Status(M_DWORD serial, const std::string& name, int current,
                                             int maximum, bool extended, bool rename) {
    // A 0x11 message: serial, the name in 30 bytes, the first pair, the rename flag and the
    // extended flag. Without the extended part, the message ends after the flag.
    Msg m(0x11);
    m.u32(serial).text(name, 30).u16(current).u16(maximum).u8(rename ? 1 : 0);
    m.u8(extended ? 1 : 0);
    if (extended) {
        m.u8(1).u16(55).u16(44).u16(33);    // sex F, strength, dexterity, intelligence
        // Pair 3 (45, 60) is written before pair 2 (10, 40), so a sheet shows 60 as vital3Maximum.
        m.u16(45).u16(60).u16(10).u16(40);  // pair 3, pair 2
        m.u32(1234).u16(7).u16(9);          // N1, N2, N3
    }
    return m;
}

std::vector<std::vector<M_BYTE>> StatusDialogTest::Sent() {
    std::vector<std::vector<M_BYTE>> packets;
    const M_BYTE* bytes = connection->PendingOutput();
    const size_t length = connection->OutputLength();
    for (size_t at = sentSoFar; at < length;) {
        const unsigned id = bytes[at];
        size_t size = 1;
        // An unknown id counts as one byte. A variable packet takes its big-endian length from
        // bytes 1 and 2, so 0x00 0x0A means 10 bytes, and falls back to FixedPacketLength when
        // fewer than 3 bytes remain.
        if (IsKnownPacket(id))
            size = IsVariablePacket(id) && at + 3 <= length
                       ? static_cast<size_t>(bytes[at + 1] << 8 | bytes[at + 2])
                       : FixedPacketLength(id);
        // A zero length, or one running past the output, makes the rest a single packet, so the
        // loop always advances.
        if (size == 0 || at + size > length) size = length - at;
        packets.emplace_back(bytes + at, bytes + at + size);
        at += size;
    }
    // Later calls return only newer output; calling Sent once discards what came before.
    sentSoFar = length;
    return packets;
}

void StatusDialogTest::Press(int x, int y) {
    MouseManager::OnLButtonDown(static_cast<short>(x), static_cast<short>(y));
}

void StatusDialogTest::Release(int x, int y) {
    MouseManager::OnLButtonUp(static_cast<short>(x), static_cast<short>(y));
}

// Press and release happen at the same moment; a double click needs SetNow between two Clicks.
void StatusDialogTest::Click(int x, int y) {
    Press(x, y);
    Release(x, y);
}

void StatusDialogTest::RightClick(int x, int y) {
    MouseManager::OnRButtonDown(static_cast<short>(x), static_cast<short>(y));
    MouseManager::OnRButtonUp(static_cast<short>(x), static_cast<short>(y));
}

void StatusDialogTest::MoveMouse(int x, int y) {
    MouseManager::SetPos(x, y);
}

void StatusDialogTest::Frame() {
    // The mouse is updated before the gumps within one frame.
    MouseManager::Update();
    CGumpManager::Update();
}

CMapGump* StatusDialogTest::MakePlayArea() {
    GraphicManager::setGameplayWindowPixelWidthAndHeight(640, 480);
    auto* map = new CMapGump();
    GraphicManager::pMapGump = map;
    return map;
}

CStatusGump* StatusDialogTest::OpenStatus(CMobile* mobile, int mouseX, int mouseY) {
    // The mouse moves first because the status gump is placed around the mouse position.
    MoveMouse(mouseX, mouseY);
    CGump* gump = CGumpManager::OpenGump(mobile, 8, nullptr, 0);
    // Any other kind of gump, or none, gives nullptr.
    return gump && gump->IsStatusGump() ? static_cast<CStatusGump*>(gump) : nullptr;
}

Image16 StatusDialogTest::FrameOf(CGump* gump, int frame) {
    Image16 image;
    const M_WORD* pixels = gump->FramePixels(frame);
    if (!pixels) return image;
    image.width = gump->FrameWidth(frame);
    image.height = gump->FrameHeight(frame);
    image.depth = use565 ? 16 : 15;
    // Rows are copied without their pitch padding, so the image is exactly width x height.
    const int pitch = FramePitch(image.width);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(pixels[static_cast<size_t>(y) * pitch + x]);
    return image;
}

int StatusDialogTest::RunOf(CGump* gump, int frame, int x, int y, M_WORD colour) {
    const M_WORD* pixels = gump->FramePixels(frame);
    const int width = gump->FrameWidth(frame);
    if (!pixels || y < 0 || y >= gump->FrameHeight(frame)) return 0;
    int n = 0;
    // Counts equal pixels rightwards from x, stopping at the frame's width; a gauge filled to 54
    // gives 54.
    while (x + n < width && pixels[static_cast<size_t>(y) * FramePitch(width) + x + n] == colour)
        ++n;
    return n;
}

}  // namespace tw::test
