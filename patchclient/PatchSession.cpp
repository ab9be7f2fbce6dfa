// The session: connect with diversions, the message of the day, the version
// exchange passes and the program flow around them.
#include <arpa/inet.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "PatchClient.h"
#include "TextBufs.h"
#include "Wire.h"

// A listed name becomes a local file name and an argument of the patch
// command: only a plain name in the download folder is taken.  A leading '-'
// would make the command take the name for an option.
bool IsSafeFileName(const std::string& name) {
    // Any two dots in a row are refused, so "a..b" fails as well as "..". The empty check comes
    // first, which keeps name[0] on the next line in range.
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    if (name[0] == '-') return false;
    for (unsigned char c : name) {
        if (c == '/' || c < 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '`') return false;
    }
    return true;
}

// A null prefix becomes the empty string through SetPathPrefix, so downloads then go to the
// current folder.
CPatchClient::CPatchClient(COutputManager& out, const char* pathPrefix) : m_out(out) {
    SetPathPrefix(pathPrefix);
}

// Ending the keep-alive thread here keeps it from outliving the socket it writes on; its result is
// of no use at this point.
CPatchClient::~CPatchClient() {
    KeepaliveThreadEnd();
}

// The value goes out in network byte order, and a short write counts as a failure, just as a
// failed one does.
bool CPatchClient::SendU32(std::uint32_t value) {
    std::uint32_t wire = htonl(value);
    return Write(&wire, 4) == 4;
}

// Exactly four bytes must arrive; on anything less, including the end of the stream, value is left
// as it was.
bool CPatchClient::ReadU32(std::uint32_t& value) {
    std::uint32_t wire;
    if (ReadBlock(&wire, 4) != 4) return false;
    value = ntohl(wire);
    return true;
}

// The length is checked before the string is sized, so a server-given length of up to 4 GB never
// allocates, and at most 512 the int cast below cannot overflow.
bool CPatchClient::ReadName(std::uint32_t length, std::string& name) {
    if (length > MAX_NAME_LENGTH) {
        m_out << "File name from patch server too long (" << CNumBuf(length) << " bytes)\n";
        return false;
    }
    name.assign(length, '\0');
    if (ReadBlock(name.data(), static_cast<int>(length)) != static_cast<int>(length)) {
        m_out << "Error reading file name from socket\n";
        return false;
    }
    return true;
}

// Messages are built whole with AppendU32 and AppendString and written in one call; a partial
// write is a failure.
bool CPatchClient::SendMessage(const std::string& message) {
    return Write(message.data(), static_cast<int>(message.size())) ==
           static_cast<int>(message.size());
}

// ReadVersionInfo sets m_address and m_port, so it must run before the connect. Every failure
// closes the socket before returning -1; on success HandleSession has already closed it through
// End.
int CPatchClient::Run(const char* versionFile) {
    if (!ReadVersionInfo(versionFile, m_versionItems, MAX_VERSION_ITEMS)) {
        m_out << "Could not read versioninfo file\n";
        return -1;
    }
    if (!ConnectToServer(m_address, m_port)) {
        Close();
        m_out << "Could not connect to a patch server\n"
              << "Make sure you have an active connection to the Internet via an ISP or a direct "
                 "connection.\n";
        return -1;
    }
    int motd = CheckMotd();
    if (motd < 0) {
        Close();
        return -1;
    }
    // The server said stop: the end-of-session 0 is still sent, and only when it went out is the
    // result 0 rather than -1.
    if (motd == 0) {
        bool sent = SendU32(0);
        Close();
        return sent ? 0 : -1;
    }
    if (!HandleSession(versionFile)) {
        Close();
        m_out << "Error during session\n";
        return -1;
    }
    return 1;
}

// The diversion count allows up to 8 diversions: on the 8th, diversions is 7 and 7 + 1 > 8 is
// false, so a 9th server is tried, and a diversion from that one ends the loop.
bool CPatchClient::ConnectToServer(unsigned address, unsigned short port) {
    for (int diversions = 0;; ++diversions) {
        m_out << "Connecting to patch server " << CIPBuf(address) << ":" << CNumBuf(port) << "\n";
        // A socket whose connect failed cannot be connected again, and a
        // diversion needs a fresh one anyway.
        if (!Resocket() || !Connect(address, port)) {
            m_out << "Could not connect to patch server " << CIPBuf(address) << ":" << CNumBuf(port)
                  << "\n";
            return false;
        }
        m_out << "Connected to patch server\n";
        // The time-out applies to every later read and write, so a silent server fails a read
        // after 90 s instead of hanging.
        SetTimeout({TIMEOUT_SECONDS, 0});

        if (!SendU32(PROTOCOL_VERSION)) {
            m_out << "Error writing to socket\n";
            return false;
        }
        std::uint32_t okay;
        if (!ReadU32(okay)) {
            m_out << "Error reading okay message from socket\n";
            return false;
        }
        if (okay != 1) {
            m_out << "Wrong protocol version\n";
            return false;
        }
        std::uint32_t serve;
        if (!ReadU32(serve)) {
            m_out << "Error reading serve message from socket\n";
            return false;
        }
        // Any serve value other than 1 is taken as a diversion, with the address and port
        // following it.
        if (serve == 1) return true;

        std::uint32_t divertAddress, divertPort;
        if (!ReadU32(divertAddress)) {
            m_out << "Error reading divert address from socket\n";
            return false;
        }
        if (!ReadU32(divertPort)) {
            m_out << "Error reading divert port from socket\n";
            return false;
        }
        // A port that does not fit would connect somewhere else entirely.
        if (divertPort > 0xFFFF) {
            m_out << "Bad divert port " << CNumBuf(divertPort) << "\n";
            return false;
        }
        // The address is used as read, in the same host order as m_address (a << 24 | ... | d).
        address = divertAddress;
        port = static_cast<unsigned short>(divertPort);
        m_out << "Diverting to " << CIPBuf(address) << ":" << CNumBuf(port) << "\n";
        // The old connection is closed before the count is checked, so a refused diversion leaves
        // no socket open; Resocket makes the next one.
        Close();
        // Servers that divert to each other must not keep us going round.
        if (diversions + 1 > MAX_DIVERSIONS) {
            m_out << "Too many diversions\n";
            return false;
        }
    }
}

// Status 0 is an error and 1 means no message. Statuses 2 and 3 both carry a message, which is
// displayed; 2 continues and 3 stops. Anything above 3 fails.
int CPatchClient::CheckMotd() {
    std::uint32_t status;
    if (!ReadU32(status)) {
        m_out << "Error reading motd status from socket\n";
        return -1;
    }
    if (status == 0) {
        m_out << "Error message from patch server\n";
        return -1;
    }
    if (status == 1) return 1;
    if (status > 3) {
        m_out << "Unknown response from patch server\n";
        return -1;
    }
    std::uint32_t length;
    if (!ReadU32(length)) {
        m_out << "Error reading motd length from socket\n";
        return -1;
    }
    if (length == 0) {
        m_out << "Odd, zero length motd reported\n";
        return 1;
    }
    // The bound is checked before allocating; at 1 MiB the int cast for ReadBlock stays in range.
    if (length > MAX_MOTD_LENGTH) {
        m_out << "Message of the day too long (" << CNumBuf(length) << " bytes)\n";
        return -1;
    }
    m_out << "Reading message\n";
    std::string text(length, '\0');
    if (ReadBlock(text.data(), static_cast<int>(length)) != static_cast<int>(length)) {
        m_out << "Error reading motd from socket\n";
        return -1;
    }
    m_out << "Displaying message\n";
    // The user may take longer than the server's time-out; the thread keeps the connection alive,
    // and it is ended before the next read so its writes never mix with the session's.
    KeepaliveThreadStart(this);
    m_out.DoMessage(text.data(), length);
    m_out << "Done displaying message\n";
    if (KeepaliveThreadEnd() < 0) {
        m_out << "Error writing to socket during keepalive messages\n";
        return -1;
    }
    // After the message, status 2 yields 1 (go on) and 3 yields 0 (stop).
    return status == 2 ? 1 : 0;
}

// The passes repeat until the server lists nothing. Files merged from "pat" files change
// m_versionItems, so the next pass sends newer versions.
bool CPatchClient::HandleSession(const char* versionFile) {
    // What the last pass sent and was given: a server that lists the same
    // files for the same versions again would be answered the same way for
    // ever.
    std::vector<VersionItem> lastVersions;
    std::vector<DownloadItem> lastList;
    for (int pass = 0;; ++pass) {
        // Passes 0 to 511 run; the 513th start ends the session.
        if (pass == MAX_PASSES) {
            End();
            m_out << "Too many passes with patch server\n";
            return false;
        }
        m_out << "Exchanging version information with patch server\n";
        for (const VersionItem& item : m_versionItems) {
            // Each item's list is read before the next version is sent, so the replies match the
            // items in order; m_downloads gathers the lists of all items of the pass.
            if (!GetVersion(item.name, item.version) || !GetFileNames()) {
                // Nothing of this pass has been downloaded yet: a listed name
                // may be a file that was there before or a partial download
                // that the next run resumes, so nothing is deleted.
                EmptyList(m_downloads);
                return false;
            }
        }
        // An empty list means everything is current: End sends 0 and closes.
        if (m_downloads.empty()) {
            End();
            m_out << "Ending session\n";
            return true;
        }
        // Both lists are taken before any file is processed. If pass 1 sends V and gets L, merges
        // nothing, and pass 2 sends V and gets L again, the session ends here.
        if (pass > 0 && m_versionItems == lastVersions && m_downloads == lastList) {
            EmptyList(m_downloads);
            End();
            m_out << "Patch server lists the same files again; the last pass changed nothing\n";
            return false;
        }
        lastVersions = m_versionItems;
        lastList = m_downloads;
        m_out << "Getting required files\n";
        if (!GetFiles()) {
            EmptyList(m_downloads);
            return false;
        }
        m_out << "Processing files\n";
        for (const DownloadItem& file : m_downloads) {
            // Processing starts only after every file of the pass has been downloaded. A "pat"
            // file changes the versions sent in the next pass.
            if (!DoFile(m_pathPrefix + file.name)) {
                EmptyList(m_downloads);
                return false;
            }
        }
        // The files are deleted only after all were processed; after a failure they stay on disk
        // for a resume, except those DoFile discarded.
        DeleteListedFiles();
        EmptyList(m_downloads);
        m_out << "Writing version information\n";
        // Written after every pass, so a later failure keeps what this pass applied.
        if (!WriteVersionInfo(versionFile, m_versionItems)) {
            m_out << "Could not write versioninfo file\n";
            return false;
        }
    }
}

bool CPatchClient::GetVersion(const std::string& name, std::uint32_t version) {
    std::string message;
    AppendU32(message, 1);
    AppendString(message, name);
    AppendU32(message, version);
    if (!SendMessage(message)) {
        m_out << "Error writing to socket\n";
        return false;
    }
    return true;
}

bool CPatchClient::GetFileNames() {
    for (;;) {
        std::uint32_t nameLength;
        if (!ReadU32(nameLength)) {
            m_out << "Error reading file name length from socket\n";
            return false;
        }
        if (nameLength == 0) return true;
        std::string name;
        if (!ReadName(nameLength, name)) return false;
        std::uint32_t length;
        if (!ReadU32(length)) {
            m_out << "Error reading file length from socket\n";
            return false;
        }
        // A listed name is downloaded, then deleted: never one of ours.
        if (!IsSafeFileName(name) || IsOwnFile(m_pathPrefix + name)) {
            m_out << "Refusing file name \"" << ShownText(name, ShownAs::QuotedName)
                  << "\" from patch server\n";
            return false;
        }
        // The rest of an over-long list would be left unread and taken for
        // the answer to the next message.
        if (m_downloads.size() >= MAX_DOWNLOADS) {
            m_out << "Too many files listed by patch server\n";
            return false;
        }
        m_out << "Received file name \"" << ShownText(name, ShownAs::QuotedName) << "\" of length "
              << CNumBuf(length) << "\n";
        // Duplicate names are not merged; each listing is kept in order.
        m_downloads.push_back({name, length});
    }
}

// Whether the 0 was sent is ignored; the socket is closed either way.
void CPatchClient::End() {
    SendU32(0);
    Close();
}

void CPatchClient::DeleteListedFiles() {
    // Failures of unlink are ignored, since a file that DoFile discarded is already gone.
    for (const DownloadItem& file : m_downloads) unlink((m_pathPrefix + file.name).c_str());
}

// One client serves both runs. Each Run re-reads the header and replaces the item list, so the
// alternate file's server and items are used. For example, -1 and then 1 gives 1.
int DoIt(COutputManager& out) {
    if (!CheckSocketSystem()) return -1;
    CPatchClient client(out, "");
    int result = client.Run(VERSION_FILE);
    if (result < 0) {
        out << "Trying alternate versioninfo file...\n";
        result = client.Run(ALTERNATE_VERSION_FILE);
        if (result < 0) {
            out << "Your client may not be the most recent version.\n"
                << "You may be able to play the game with your current client.\n"
                << "Click OK to play the game or Cancel to abort.\n";
            return -1;
        }
    }
    // Here result is only 0 or 1, since -1 has returned already.
    return result != 0 ? 1 : 0;
}
