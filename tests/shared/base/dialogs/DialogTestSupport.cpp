/*
 * Sets up the dialog tests' fixture and the helpers the tests drive it with. SetUp installs the
 * real services, sets a fake clock the test moves, writes the fixture's data files, starts the
 * resource and world managers, lends the display a 640x480 back buffer, places the player wearing
 * a backpack and connects the game socket to the loopback server. Reset callbacks registered at
 * static initialization restore the display globals and call each manager's reset. The mouse
 * helpers feed the mouse manager presses, moves and frames, with Advance moving the clock it
 * reads. TearDown closes every gump before the socket and the base fixture go.
 */
#include "DialogTestSupport.h"

#include <optional>
#include <string>

#include "FileManager.h"
#include "FrameBuf.h"
#include "config/Config.h"
#include "dialogs/DialogServices.h"
#include "dialogs/SkillGroups.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "login/FrontEnd.h"
#include "net/ClientSock.h"
#include "resources/DHDCache.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "resources/SkipDraw.h"
#include "resources/UnicodeFont.h"
#include "support/FixtureFiles.h"
#include "support/datafiles/FontFormats.h"
#include "support/datafiles/MapArt.h"
#include "support/datafiles/PatchFormats.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "view/ViewServices.h"
#include "world/ObjectManager.h"
#include "world/Player.h"

namespace tw::test {

// Read through FakeClock once SetUp installs it, so time moves only by Advance or by a test
// writing it.
M_DWORD DialogTest::now = 0;

namespace {

namespace sample = datafiles::sample;
// The byte Sent hands to SentBeforeMarker; the messages collected are those that arrive before it.
constexpr M_BYTE kMarker = 0x5A;

// The lambda runs once during static initialization to register four reset callbacks; the bool
// exists only to make it run.
const bool registered = [] {
    AddServiceReset([] {
        // g_backBuffer points into backBuffer_, which dies with the fixture, so it is nulled here.
        g_backBuffer = nullptr;
        g_displayWidth = 640;
        g_displayHeight = 480;
        g_ringStart = g_viewX = g_viewY = 0;
        g_viewOffsetX = g_viewOffsetY = 0;
    });
    AddServiceReset([] {
        DrawManager::reset();
        MapManager::reset();
        thelightthingie::reset();
        CDHDCache::reset();
        HueManager::reset();
        // Tests that load fonts must not leave them to the tests after them.
        FontManager::reset();
        GraphicManager::reset();
        ResetConfigForTests();
    });
    AddServiceReset([] { CObjectManager::reset(); });
    AddServiceReset([] {
        CGumpManager::reset();
        MouseManager::reset();
        ResetGumpFramework();
        ForgetSkillGroupFileForTests();
    });
    return true;
}();

// Installed with SetTimeSourceForTests after SetUp sets now, so the first read gives 100000.
M_DWORD FakeClock() {
    return DialogTest::now;
}

// The container windows the tests open, with the two pictures of art 9's
// animation and a picture-layout item's art (2331 for graphic 13700).
void AddContainerArt(datafiles::IndexedPair& gumps) {
    using datafiles::Image;
    using datafiles::Rgb555;
    // A filled image with one-pixel top and bottom borders; framed(20, 20, c) borders rows 0 and
    // 19.
    auto framed = [](int w, int h, M_WORD fill) {
        Image img(w, h, fill);
        img.fillRect(0, 0, w, 1, Rgb555(120, 90, 50));
        img.fillRect(0, h - 1, w, 1, Rgb555(120, 90, 50));
        return img;
    };
    AddGumpArt(gumps, 60, framed(200, 175, Rgb555(150, 110, 70)));
    AddGumpArt(gumps, 80, framed(40, 40, Rgb555(150, 110, 70)));
    AddGumpArt(gumps, 9, framed(140, 210, Rgb555(100, 100, 100)));
    AddGumpArt(gumps, 69, framed(20, 20, Rgb555(250, 0, 0)));
    AddGumpArt(gumps, 70, framed(20, 20, Rgb555(0, 0, 250)));
    // One window of each other row of the sound table.
    for (int art : {61, 65, 62, 66}) AddGumpArt(gumps, art, framed(60, 60, Rgb555(130, 100, 60)));
    AddGumpArt(gumps, 2350, framed(290, 220, Rgb555(90, 120, 90)));
    AddGumpArt(gumps, 2331, framed(30, 30, Rgb555(200, 200, 200)));
}

}  // namespace

void DialogTest::Advance(int ms) {
    // Unsigned arithmetic: a negative ms moves the clock back by wrapping.
    now += static_cast<M_DWORD>(ms);
}

// The real services of the libraries up to the dialogs, in the program's
// order.
void DialogTest::InstallServices() {
    InstallNet();
    InstallGumps();
    InstallView();
    InstallLogin();
    InstallDialogs();
}

void DialogTest::SetUp() {
    TwTest::SetUp();
    InstallServices();
    FileManager::startup();
    now = 100000;
    SetTimeSourceForTests(FakeClock);

    // The same files for every test whose fixture adds the same art.
    datafiles::IndexedPair testArt;
    AddTestGumpArt(testArt);
    const datafiles::Bytes artIndex = testArt.indexBytes();
    // The key is "dialogs" followed by the index and data bytes of the test's own art. Fixtures
    // adding the same art therefore share one set of files, and different art gives a different
    // key.
    std::string filesKey = "dialogs";
    filesKey.append(artIndex.begin(), artIndex.end());
    filesKey.append(testArt.data().begin(), testArt.data().end());
    WriteFixtureFiles(filesKey, [&] {
        sample::SampleWorld world = sample::MakeSampleWorld();
        datafiles::dialogs::AddDialogItems(world);
        // An ASSERT inside the lambda returns only from the lambda, which is why HasFatalFailure
        // is checked after WriteFixtureFiles.
        ASSERT_TRUE(sample::WriteSampleWorld(world, dir()));
        datafiles::IndexedPair gumps;
        AddContainerArt(gumps);
        datafiles::dialogs::AddDialogGumpArt(gumps);
        datafiles::AddMapGumpArt(gumps);
        for (const auto& [id, image] : datafiles::dialogs::SharedDialogPieceArt())
            AddGumpArt(gumps, id, image);
        // The same art whose bytes went into the key.
        AddTestGumpArt(gumps);
        ASSERT_TRUE(gumps.write("gumpidx.mul", "gumpart.mul"));
        for (const char* name : {"soundidx.mul", "sound.mul", "multi.idx", "multi.mul"})
            datafiles::WriteBytes(name, datafiles::Bytes(12, 0xFF));
        // Six skills; bit 0 of the flag: the skill can be used.
        datafiles::IndexedPair skills;
        const struct {
            M_BYTE flag;
            const char* name;
        } kSkills[] = {{1, "Alchemy"}, {0, "Blacksmithy"}, {1, "Camping"},
                       {3, "Hiding"},  {0, "Lore"},        {0, "Mining"}};
        // Six matches the six entries of kSkills; Hiding's flag 3 sets bit 0 along with bit 1.
        for (int i = 0; i < 6; ++i)
            skills.add(i, datafiles::EncodeSkill(kSkills[i].flag, kSkills[i].name));
        ASSERT_TRUE(skills.write("skills.idx", "skills.mul"));
    });
    ASSERT_FALSE(HasFatalFailure());

    hdConfig = MaxHD;
    GraphicManager::startup();
    HueManager::startup();
    CDHDCache::startup();
    CDHDCache::Init();
    CObjectManager::startup();
    DrawManager::ClearTable();
    DrawManager::startup();
    MapManager::startup();
    thelightthingie::startup();

    // 640*480 zeroed 16-bit pixels; g_backBuffer borrows this storage for the test's lifetime.
    backBuffer_.assign(640 * 480, 0);
    g_backBuffer = backBuffer_.data();
    g_displayWidth = 640;
    g_displayHeight = 480;
    GraphicManager::setGameplayWindowPixelWidthAndHeight(640, 480);

    const int x = sample::kCrossroads.x, y = sample::kCrossroads.y;
    // The player is kept both in the program's global and in the fixture's member.
    pPlayerObject = player = new CPlayer(kPlayerSerial, sample::kMaleBody, 0);
    player->ToWorld(Coords(static_cast<short>(x), static_cast<short>(y), 0));
    MapManager::SetCenter(x, y, 0, 0);
    // The static_cast relies on IsContainerTile accepting kBackpack, so that Wear builds a
    // CContainerObj.
    backpack = static_cast<CContainerObj*>(Wear(kBackpackSerial, datafiles::dialogs::kBackpack,
                                                datafiles::dialogs::kBackpackLayer, player));

    g_pGameSocket = new CClientSock;
    // Connect first, then wait until the server sees the one connection and has read the client's
    // seed, whose value is discarded.
    ASSERT_TRUE(g_pGameSocket->Connect(LoopbackServer::kAddress, server.port()));
    ASSERT_TRUE(server.WaitForConnections(1));
    M_DWORD seed = 0;
    ASSERT_TRUE(server.ReadSeed(&seed));
    // Parks the mouse near the bottom-right corner.
    MouseManager::SetPos(600, 470);
}

void DialogTest::TearDown() {
    // Every window closes while the objects it shows still exist.
    while (g_gumpList) delete g_gumpList;
    delete g_pGameSocket;
    g_pGameSocket = nullptr;
    TwTest::TearDown();
}

CDynamicObj* DialogTest::Put(M_DWORD serial, M_WORD graphic, int amount, int x, int y,
                             M_DWORD container, M_WORD hue) {
    CObjectManager::HandleAddToContainer(serial, graphic, 0, amount, x, y, container, hue);
    // Null if the add handler made no object under that serial.
    return CObjectManager::FindObject(serial);
}

CDynamicObj* DialogTest::Wear(M_DWORD serial, M_WORD graphic, int layer, CMobile* wearer,
                              M_WORD hue) {
    // Container tiles become CContainerObj so they can hold items and open a container gump; other
    // graphics go through NewDynamicObj.
    CDynamicObj* item = CObjectManager::IsContainerTile(graphic)
                            ? new CContainerObj(serial, graphic, 0, TRUE)
                            : NewDynamicObj(serial, graphic, 0);
    item->hue = hue;
    item->ToEquipped(wearer, layer);
    return item;
}

void DialogTest::MoveTo(int x, int y) {
    MouseManager::SetPos(x, y);
}

void DialogTest::Press(int x, int y) {
    MouseManager::OnLButtonDown(static_cast<short>(x), static_cast<short>(y));
}

void DialogTest::Release(int x, int y) {
    MouseManager::OnLButtonUp(static_cast<short>(x), static_cast<short>(y));
}

void DialogTest::Frame() {
    MouseManager::Update();
}

void DialogTest::PickUpAndLetGo(int x, int y, bool byMoving) {
    // A 5-pixel move starts the drag; otherwise holding still 251 ms outlasts a click. The release
    // lands where the mouse then is, and 400 ms more plus a frame covers the click's wait.
    if (byMoving) {
        MoveTo(x + 5, y);
    } else {
        Advance(251);
    }
    Frame();
    Release(x + (byMoving ? 5 : 0), y);
    Advance(400);
    Frame();
}

void DialogTest::ScreenPoint(CGump* gump, int gx, int gy, int* sx, int* sy) {
    *sx = gx;
    *sy = gy;
    // Converts the gump point in place through sx and sy.
    CGump::GumpToScreenCoords(gump, sx, sy);
}

bool DialogTest::PointOnItem(CGump* containerGump, CDynamicObj* item, int* gx, int* gy) {
    const SkipImage art = item->GetArt();
    // Scans rows top to bottom, each left to right, and takes the first set pixel past the first
    // two rows and columns. The point is the item's loc plus that offset, in the container gump's
    // coordinates; false if no such pixel.
    for (int y = 0; y < art.Height(); ++y)
        for (int x = 0; x < art.Width(); ++x)
            if (GetArtPixel(art, x, y) && x > 1 && y > 1) {
                *gx = item->locX + x;
                *gy = item->locY + y;
                (void)containerGump;
                return true;
            }
    return false;
}

void DialogTest::LoadUnicodeFonts() {
    const datafiles::Bytes font = datafiles::EncodeUnicodeFont(datafiles::TextUnicodeGlyphs());
    // One encoded font written under all three names.
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"})
        datafiles::WriteBytes(name, font);
    LoadUnicodeFont();
}

void DialogTest::LoadFonts() {
    // Ten fonts, ids 0 to 9, all the same grey design.
    std::vector<std::optional<datafiles::BitmapFont>> fonts(10);
    for (auto& font : fonts) font = datafiles::TextFont(datafiles::Rgb555(128, 128, 128));
    datafiles::WriteBytes("fonts.mul", datafiles::EncodeFonts(fonts));
    FontManager::startup();
    // Hues are stored one below their number: hue 902 goes to slot 901.
    HueManager::MakeHue(902 - 1, datafiles::Rgb555(40, 40, 40), datafiles::Rgb555(248, 248, 248),
                        "text");
    HueManager::MakeHue(543 - 1, datafiles::Rgb555(40, 20, 0), datafiles::Rgb555(120, 70, 30),
                        "list");
    HueManager::MakeHue(33 - 1, datafiles::Rgb555(40, 0, 0), datafiles::Rgb555(248, 40, 40),
                        "chosen");
    HueManager::MakeHue(88 - 1, datafiles::Rgb555(0, 0, 40), datafiles::Rgb555(60, 60, 248),
                        "selected");
}

std::vector<Bytes> DialogTest::Sent() {
    std::vector<Bytes> sent;
    if (!SentBeforeMarker(*g_pGameSocket, server, kMarker, &sent))
        ADD_FAILURE() << "the marker did not arrive";
    return sent;
}

std::vector<int> DialogTest::Ids(const std::vector<Bytes>& messages) {
    std::vector<int> ids;
    // An empty message gets id -1 so the list keeps its length.
    for (const Bytes& m : messages) ids.push_back(m.empty() ? -1 : m[0]);
    return ids;
}

std::vector<int> DialogTest::Sounds() {
    std::vector<int> ids;
    for (const auto& p : sound.played) ids.push_back(p.id);
    // Cleared so the next call returns only sounds played after this one.
    sound.played.clear();
    return ids;
}

Image16 FramePicture(CGump* gump, int frame) {
    Image16 image;
    image.width = gump->FrameWidth(frame);
    image.height = gump->FrameHeight(frame);
    image.depth = Display565 ? 16 : 15;
    const M_WORD* pixels = gump->FramePixels(frame);
    // A row may be wider than the frame; row y starts at y * pitch, and only the first width
    // pixels are copied.
    const int pitch = FramePitch(image.width);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(pixels[static_cast<size_t>(y) * pitch + x]);
    return image;
}

Image16 ScreenPicture(const RECT& rect) {
    // Clearing first leaves every pixel outside a gump at 0; the rectangle must lie within
    // 640x480.
    std::fill_n(g_backBuffer, 640 * 480, 0);
    CGumpManager::DrawAllGumps(RECT{0, 0, 640, 480}, 0);
    Image16 image;
    image.width = rect.right - rect.left;
    image.height = rect.bottom - rect.top;
    image.depth = Display565 ? 16 : 15;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            image.pixels.push_back(g_backBuffer[static_cast<size_t>(y) * 640 + x]);
    return image;
}

}  // namespace tw::test
