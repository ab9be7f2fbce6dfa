/*
 * Builds the chat fixture and its helpers. SetUp writes the chat language section, connects the
 * game connection to the loopback server and points g_pGMSSock at a service socket. TearDown
 * deletes every gump before the communication fixture tears down. Sent reads what the client sent
 * since the last call, taken from the loopback server up to a marker byte. ServiceRecords reads
 * the records the service socket buffered since the last call. Wide and Narrow convert between
 * test strings and zero-terminated 16-bit text, and ControlMessage and LineMessage build server
 * messages byte by byte, setting their length last.
 */
#include "ChatTestSupport.h"

#include <fcntl.h>

#include "comm/ScrollTextGump.h"
#include "gumps/GumpManager.h"
#include "support/datafiles/ChatData.h"
#include "support/datafiles/LanguageFormats.h"

namespace tw::test {

namespace {

// The byte SentBeforeMarker waits for, so that everything the client sent before it is known to
// have arrived.
constexpr M_BYTE kChatMarker = 0x5A;

// Each character becomes a big-endian 16-bit unit (high byte 0 first), then a 0 unit ends the
// string: "ab" gives 0 'a' 0 'b' 0 0.
void PutChatWide(Bytes& out, const std::string& text) {
    for (unsigned char c : text) {
        out.push_back(0);
        out.push_back(c);
    }
    out.push_back(0);
    out.push_back(0);
}

// Bytes 1 and 2 hold the whole message's length, high byte first, so this must run after the last
// byte is pushed: 17 bytes give 0, 17.
void SetChatLength(Bytes& message) {
    message[1] = static_cast<M_BYTE>(message.size() >> 8);
    message[2] = static_cast<M_BYTE>(message.size());
}

}  // namespace

// Each step asserts, so a fixture that cannot write the section, connect or read the seed stops
// the test before its body runs.
void ChatTest::SetUp() {
    CommTest::SetUp();
    datafiles::LanguageSectionFile section;
    section.name = "chat";
    section.texts = datafiles::chat::ChatTexts();
    ASSERT_TRUE(datafiles::WriteLanguageSection(section));
    ASSERT_TRUE(connection.Connect(LoopbackServer::kAddress, server.port()));
    ASSERT_TRUE(server.WaitForConnections(1));
    M_DWORD seed = 0;
    // The seed is read only to take it off the stream, so later reads from the server start at the
    // client's first message.
    ASSERT_TRUE(server.ReadSeed(&seed));
    // The service socket gets a descriptor on /dev/null, so it has somewhere to write without a
    // peer.
    service.AdoptDescriptorForTests(open("/dev/null", O_WRONLY));
    g_pGMSSock = &service;
    doubles.inWorld = TRUE;
    // The saved scroll-window position is reset so that each test's windows open in the same
    // place.
    CScrollTextGump::savedX = CScrollTextGump::savedY = 0;
}

// The loop reads g_gumpList again after each delete, so it ends only because a deleted gump
// unlinks itself from the list.
void ChatTest::TearDown() {
    while (CGump* head = g_gumpList) delete head;
    g_pGMSSock = nullptr;
    CommTest::TearDown();
}

std::vector<std::pair<int, datafiles::Image>> ChatTest::Art() {
    return datafiles::chat::ChatGumpArt();
}

std::vector<Bytes> ChatTest::Sent() {
    std::vector<Bytes> sent;
    // A missing marker fails the test but still returns whatever was collected.
    if (!SentBeforeMarker(connection, server, kChatMarker, &sent))
        ADD_FAILURE() << "the marker did not arrive";
    return sent;
}

// Units are read little-endian, a 0 unit closes a record and any unit of 128 or more becomes '?'.
// Units after the last 0 belong to no record and are dropped.
std::vector<std::string> ChatTest::ServiceRecords() {
    std::vector<std::string> records;
    const M_BYTE* out = service.Output();
    std::string current;
    for (size_t at = 0; at + 1 < service.OutputLength(); at += 2) {
        const int unit = out[at] | out[at + 1] << 8;
        if (unit == 0) {
            records.push_back(current);
            current.clear();
        } else {
            current.push_back(unit < 128 ? static_cast<char>(unit) : '?');
        }
    }
    // Records already returned are cut off the front, so each call gives only the new ones;
    // recordsSeen_ keeps the running count.
    records.erase(records.begin(),
                  records.begin() + static_cast<long>(std::min(recordsSeen_, records.size())));
    recordsSeen_ += records.size();
    return records;
}

Image16 ChatTest::Picture(CGump* gump) {
    // All gumps are drawn onto the 640 by 480 screen first, and then only the rectangle under this
    // gump is copied.
    CGumpManager::DrawAllGumps(RECT{0, 0, 640, 480}, 0);
    Image16 image;
    image.width = gump->DrawWidth();
    image.height = gump->DrawHeight();
    image.depth = 15;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.pixels.push_back(ScreenPixel(gump->x + x, gump->y + y));
    return image;
}

std::vector<M_WORD> ChatTest::Wide(const std::string& text) {
    std::vector<M_WORD> wide(text.begin(), text.end());
    wide.push_back(0);
    return wide;
}

// A null pointer gives an empty string, and any unit of 128 or more becomes '?'.
std::string ChatTest::Narrow(const M_WORD* text) {
    std::string narrow;
    for (; text && *text; ++text) narrow.push_back(*text < 128 ? static_cast<char>(*text) : '?');
    return narrow;
}

Bytes ChatTest::ControlMessage(int number, const std::string& first, const std::string& second,
                               const char* language) {
    // The length bytes start at 0 and are filled in by SetChatLength; the number follows high byte
    // first, so 1000 gives 0x03, 0xE8.
    Bytes m{0xB2, 0, 0, static_cast<M_BYTE>(number >> 8), static_cast<M_BYTE>(number)};
    // The language takes four bytes: its first three characters and a 0.
    for (int i = 0; i < 4; ++i) m.push_back(static_cast<M_BYTE>(i < 3 ? language[i] : 0));
    PutChatWide(m, first);
    PutChatWide(m, second);
    SetChatLength(m);
    return m;
}

Bytes ChatTest::LineMessage(int kind, const std::string& text, const char* language) {
    Bytes m{0xB3, 0, 0};
    for (int i = 0; i < 4; ++i) m.push_back(static_cast<M_BYTE>(i < 3 ? language[i] : 0));
    // The kind takes two bytes, high byte first, after the four language bytes.
    m.push_back(static_cast<M_BYTE>(kind >> 8));
    m.push_back(static_cast<M_BYTE>(kind));
    PutChatWide(m, text);
    SetChatLength(m);
    return m;
}

}  // namespace tw::test
