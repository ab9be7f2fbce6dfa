// The client's entry point.  Once the log is open it makes every library's
// installation, bottom up (InstallNet, InstallGumps, InstallView,
// InstallLogin, InstallDialogs, InstallComm, InstallApp and the platform's
// InstallPlatform): each puts its side of the interfaces that the libraries
// below it declare in place and registers its message handlers into the
// packet table, and none of them starts anything, so every interface is
// answered before the first service that uses it starts.  Then it starts
// every service in one fixed order, registering each shutdown with atexit
// right after the start, so that at exit they stop in exactly the reverse
// order.  Then it opens the display, creates the three long-lived objects it
// owns (the frame buffer, the speech input line and the game connection),
// starts the cursor thread and runs the main loop until the quit flag is
// set: by the game (the quit button), by the window's close request or by
// SIGTERM, SIGINT or SIGHUP, which take the close request's road.  It reads
// no arguments and no environment variables.
//
// The game code reaches the platform only through the seam's services (key
// names, sound, the platform hooks), which InstallPlatform installs.
#include <pthread.h>
#include <signal.h>
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Clock.h"
#include "ConfigurationManager.h"
#include "FileManager.h"
#include "FrameBuf.h"
#include "MainLoop.h"
#include "MemoryManager.h"
#include "OssSound.h"
#include "PerformanceManager.h"
#include "Platform.h"
#include "PlatformServices.h"
#include "Service.h"
#include "SoundManager.h"
#include "TWReport.h"
#include "X11Lock.h"
#include "app/App.h"
#include "app/ClientServices.h"
#include "app/Desktop.h"
#include "app/SmallMessages.h"
#include "app/VersionManager.h"
#include "comm/Chat.h"
#include "comm/CommServices.h"
#include "comm/GumpMessages.h"
#include "comm/SpeechPackets.h"
#include "comm/WrittenMessages.h"
#include "config/Config.h"
#include "dialogs/DialogLinks.h"
#include "dialogs/DialogMessages.h"
#include "gumps/GumpManager.h"
#include "gumps/InputWindow.h"
#include "gumps/MouseManager.h"
#include "gumps/TextManager.h"
#include "gumps/Weather.h"
#include "login/CharCreation.h"
#include "login/FrontEnd.h"
#include "login/LoginRoad.h"
#include "login/PlayAreaWarnings.h"
#include "net/ClientSock.h"
#include "net/GMSSock.h"
#include "net/PacketManager.h"
#include "net/WorldMessageState.h"
#include "resources/AnimData.h"
#include "resources/DHDCache.h"
#include "resources/FontManager.h"
#include "resources/GraphicManager.h"
#include "resources/HueManager.h"
#include "resources/SkipDraw.h"
#include "strings/LanguageManager.h"
#include "view/CircleTrans.h"
#include "view/DrawManager.h"
#include "view/Light.h"
#include "view/MapManager.h"
#include "view/ViewServices.h"
#include "view/WorldView.h"
#include "world/MultiManager.h"
#include "world/ObjectManager.h"
#include "world/PathManager.h"
#include "world/Player.h"
#include "world/RegionManager.h"
#include "world/WeatherManager.h"

namespace {

void DeleteGlobalList() {
    delete g_globalList;
    g_globalList = nullptr;
}

// The local time zone in minutes west of Greenwich.  The C library's
// gettimeofday no longer fills its time-zone argument; the broken-down
// local time knows the offset.
int LocalMinutesWest() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    time_t seconds = now.tv_sec;
    struct tm local;
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<int>(-local.tm_gmtoff / 60);
}

// False when the folder has no room for another client (TWReport has said
// why on standard error), before anything in it was touched.
bool StartServices() {
    TWReport::start();
    if (TWReport::logNumbersInUse()) return false;
    atexit(TWReport::stop);
    TWReport::error("reached main!\n");

    // Every library's installation, bottom up (see above).
    InstallClientServices();
    InstallPlatform();

    PerformanceManager::startup();
    atexit(PerformanceManager::shutdown);

    MemoryManager::startup();
    atexit(MemoryManager::shutdown);

    ConfigurationManager::startup();
    atexit(ConfigurationManager::shutdown);
    ConfigurationManager::loadFromFile("tw.cfg");

    g_globalList = new CGlobalList;
    atexit(DeleteGlobalList);

    FileManager::startup();
    atexit(FileManager::shutdown);

    MouseManager::startup();
    atexit(MouseManager::shutdown);
    atexit(MouseManager::FreeCursorArt);

    GraphicManager::startup();
    atexit(GraphicManager::shutdown);

    DrawManager::ClearTable();
    DrawManager::startup();
    atexit(DrawManager::shutdown);

    TextManager::startup();
    atexit(TextManager::shutdown);
    MapManager::startup();
    atexit(MapManager::shutdown);

    SkipDrawHandler::startup();
    atexit(SkipDrawHandler::shutdown);
    CVersionManager::startup();
    atexit(CVersionManager::shutdown);
    HueManager::startup();
    atexit(HueManager::shutdown);
    FontManager::startup();
    atexit(FontManager::shutdown);
    CObjectManager::startup();
    atexit(CObjectManager::shutdown);
    CGumpManager::startup();
    atexit(CGumpManager::shutdown);
    PacketManager::startup();
    atexit(PacketManager::shutdown);

    // The macros that CApp reads name their keys through the platform hooks;
    // the window work waits for the frame buffer.
    CApp::startup();
    atexit(CApp::shutdown);

    CDHDCache::startup();
    atexit(CDHDCache::shutdown);
    MusicManager::startup();
    atexit(MusicManager::shutdown);
    SoundManager::Get().startup();
    atexit([] { SoundManager::Get().shutdown(); });
    PathManager::startup();
    atexit(PathManager::shutdown);
    CCircleTrans::Reset();
    MultiManager::startup();
    atexit(MultiManager::shutdown);
    RegionManager::startup();
    atexit(RegionManager::shutdown);
    WeatherManager::startup();
    atexit(WeatherManager::shutdown);
    LoadAnimData();
    atexit(FreeAnimData);
    thelightthingie::startup();
    atexit(thelightthingie::shutdown);

    g_timeZoneMinutesWest = LocalMinutesWest();

    CApp::LoadWordLists();
    CDHDCache::Init();
    LoadVersionFile();
    CApp::LoadPlayerFile();
    return true;
}

// Opens the display at the configured depth, then at the other one; a
// failure says what each depth met.
bool OpenDisplay() {
    const int depth = use565 ? 16 : 15;
    X11Lock lock;
    std::string tried;
    if (OpenDisplayAtEitherDepth(g_displayWidth, g_displayHeight, depth, &tried)) return true;
    fprintf(stderr, "linstuff,main: Failed to initialize %dx%dx%d display.\n", g_displayWidth,
            g_displayHeight, depth);
    fprintf(stderr, "linstuff,main: tried %s.\n", tried.c_str());
    return false;
}

}  // namespace

int main() {
    // A write past a file-size limit fails and is handled where it happens
    // (a configuration save keeps the old file); the signal's default
    // would end the client instead.
    signal(SIGXFSZ, SIG_IGN);
    // A write to a connection its peer has hung up (an X server that
    // resets hangs up the one the client holds while it tries both depths)
    // fails, and the loss is handled where it is met; the signal's default
    // would end the client instead.
    signal(SIGPIPE, SIG_IGN);
    // A stop by signal ends the client as closing its window does, from
    // the first pass of the main loop on.
    InstallQuitSignals();
    if (!StartServices()) return 1;

    g_frameBuf = CreateFrameBuf();
    if (g_frameBuf == nullptr) return 1;
    if (!OpenDisplay()) {
        delete g_frameBuf;
        g_frameBuf = nullptr;
        return 1;
    }

    MouseManager::LoadCursorArt();
    MouseManager::EnableCursor(1);
    if (ShowIntroAnim) PlayIntroAnimation();
    SoundManager::Get().OpenIfEnabled();

    CGumpManager::RecreateMainBitmap();
    GraphicManager::CreateMainGumps();

    CNetInfo* netInfo = new CNetInfo;
    g_inputWindow = CInputWindow::Make();
    g_pGameSocket = new CClientSock;

    const M_DWORD deadline = GetTimeMs();
    pthread_t cursorThread;
    const bool cursorThreadStarted =
        MouseThread && pthread_create(&cursorThread, nullptr, MousePollThread, nullptr) == 0;

    LanguageManager::startup();
    TWReport::print("Main Program Loop. Start.\n");

    RunMainLoop(deadline);

    TWReport::print("Main Program Loop. End.\n");
    LanguageManager::shutdown();
    // The thread sees the quit flag within one of its 25 ms sleeps.
    if (cursorThreadStarted) pthread_join(cursorThread, nullptr);
    SoundManager::Get().CloseDevice();
    delete pPlayerObject;  // virtual: whatever the player object is
    pPlayerObject = nullptr;
    delete g_inputWindow;
    g_inputWindow = nullptr;
    // Each connection goes with what it holds (LetGo): the last messages
    // written in the last pass, the message service's last records.
    delete g_pGameSocket;
    g_pGameSocket = nullptr;
    delete g_pGMSSock;
    g_pGMSSock = nullptr;
    {
        X11Lock lock;
        delete g_frameBuf;
        g_frameBuf = nullptr;
        g_backBuffer = nullptr;
    }
    delete netInfo;
    TextManager::CloseJournalFile();
    return g_exitStatus.load();
}
