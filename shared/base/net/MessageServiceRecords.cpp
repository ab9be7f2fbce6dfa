// The message service's replies, one record each:
//   "/b\r\n" message list     "/r\r\n" one body        "/p\r\n" address list
//   "/m\r\n" mail waiting     "/s\r\n" a line to show   "/h\r\n" a page
//   "/f\r\n" the page failed    "/i\r\n" a game master takes up a help
//   request: its id in decimal, a blank and the game master's name
//   "/c\r\n" a line of the game master in the help chat
// The code is the record's first two characters; the payload starts four
// characters in (empty for a shorter record).
#include "TWReport.h"
#include "net/GMSSock.h"
#include "net/MessageServiceReplies.h"
#include "net/PacketManager.h"

namespace {

bool IsReply(const M_WORD* record, char second) {
    return record[0] == '/' && record[1] == static_cast<M_WORD>(second);
}

// The cause under which the records' lines are counted.
constexpr char kServiceRecordCause[] = "message service record";

}  // namespace

void PacketManager::HandleMessageServiceRecord(const M_WORD* record) {
    // What the service repeats does not fill the report file: as for the
    // game stream's messages, each line the records' handling logs is
    // written once per tenfold repeat, whatever the code (a zero unit
    // inside a record makes several records of it, each without one).
    TWReport::RepeatScope repeats(kServiceRecordCause, 0);
    if (!record || record[0] == 0 || record[1] == 0) {
        TWReport::warning(
            "PacketManager::HandleMessageServiceRecord: a record without a reply "
            "code; dropped.\n");
        return;
    }
    const M_WORD* payload = record + 2;
    for (int i = 0; i < 2 && *payload; ++i) ++payload;
    MessageServiceReplies& upper = MessageServiceReplies::Get();
    if (IsReply(record, 'h')) {
        upper.ShowServicePage(payload);
    } else if (IsReply(record, 'f')) {
        static const M_WORD kFailed[] = {'C', 'a', 'n', 'n', 'o', 't', ' ', 'l', 'o', 'a', 'd',
                                         ' ', 't', 'h', 'e', ' ', 'r', 'e', 'q', 'u', 'e', 's',
                                         't', 'e', 'd', ' ', 'p', 'a', 'g', 'e', '.', 0};
        upper.ShowServicePage(kFailed);
    } else if (IsReply(record, 'm')) {
        g_messageServiceState = 1;
        SendMessageServiceCommand(9, "");
    } else if (IsReply(record, 'p')) {
        upper.ReceiveMailAddresses(payload);
    } else if (IsReply(record, 'b')) {
        upper.ReceiveMailList(payload);
    } else if (IsReply(record, 'r')) {
        upper.ReceiveMailBody(payload);
    } else if (IsReply(record, 's')) {
        upper.ShowServiceText(payload);
    } else if (IsReply(record, 'i')) {
        upper.OfferGameMasterChat(payload);
    } else if (IsReply(record, 'c')) {
        upper.ShowGameMasterLine(payload);
    } else {
        TWReport::message(
            "PacketManager::HandleMessageServiceRecord: reply code %c%c not "
            "handled; dropped.\n",
            record[0] < 128 ? static_cast<char>(record[0]) : '?',
            record[1] < 128 ? static_cast<char>(record[1]) : '?');
    }
}
