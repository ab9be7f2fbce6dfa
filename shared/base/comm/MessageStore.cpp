// The mail store's tables, their order and their lock.
#include "comm/MessageStore.h"

#include <pthread.h>

#include <array>

#include "comm/ButtonFrameGump.h"
#include "comm/MailWindows.h"
#include "gumps/Gump.h"
#include "gumps/GumpManager.h"
#include "net/GMSSock.h"
#include "strings/UnicodeString.h"

namespace {

// Statically initialised and never destroyed: a feeding thread may still
// hold it while static objects are torn down at exit.
pthread_mutex_t s_storeMutex = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;

std::array<std::unique_ptr<MailMessage>, CMessageStore::kSlots> s_messages;
int s_messageCount = 0;
std::array<std::unique_ptr<MailAddress>, CMessageStore::kSlots> s_addresses;
int s_addressCount = 0;

// Exact code-unit order.
int CompareUnits(const M_WORD* a, const M_WORD* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<int>(*a) - static_cast<int>(*b);
}

// Group-1 entries first, then by name, then by comment.
bool AddressBefore(const MailAddress& a, const MailAddress& b) {
    if (a.group != b.group) return a.group > b.group;
    const int byName = CompareUnits(a.name, b.name);
    if (byName != 0) return byName < 0;
    return CompareUnits(a.comment, b.comment) < 0;
}

}  // namespace

std::atomic<int> CMessageStore::addressChangeFlag{0};

// The framed windows' minimised icon shows whether mail is unread.
[[maybe_unused]] const bool s_unreadIconHooked =
    (CButtonFrameGump::CountUnreadMail = &CMessageStore::CountUnread, true);

CMessageStore::Lock::Lock() {
    pthread_mutex_lock(&s_storeMutex);
}

CMessageStore::Lock::~Lock() {
    pthread_mutex_unlock(&s_storeMutex);
}

// Inserts a parsed message at its place: by recipient name, then before the
// first message of that name with a later date.
void InsertMailMessage(std::unique_ptr<MailMessage> message) {
    CMessageStore::Lock lock;
    if (s_messageCount >= CMessageStore::kMaxEntries) return;
    int at = 0;
    for (; at < s_messageCount; ++at) {
        const int byName = CompareUnits(s_messages[at]->toName, message->toName);
        if (byName > 0 || (byName == 0 && s_messages[at]->dateKey > message->dateKey)) break;
    }
    for (int i = s_messageCount; i > at; --i) s_messages[i] = std::move(s_messages[i - 1]);
    s_messages[at] = std::move(message);
    ++s_messageCount;
}

void InsertMailAddress(std::unique_ptr<MailAddress> entry) {
    CMessageStore::Lock lock;
    if (s_addressCount >= CMessageStore::kMaxEntries) return;
    int at = 0;
    while (at < s_addressCount && !AddressBefore(*entry, *s_addresses[at])) ++at;
    for (int i = s_addressCount; i > at; --i) s_addresses[i] = std::move(s_addresses[i - 1]);
    s_addresses[at] = std::move(entry);
    ++s_addressCount;
}

bool MailMessagesFull() {
    CMessageStore::Lock lock;
    return s_messageCount >= CMessageStore::kMaxEntries;
}

bool MailAddressesFull() {
    CMessageStore::Lock lock;
    return s_addressCount >= CMessageStore::kMaxEntries;
}

void CMessageStore::Clear() {
    g_messageServiceState = 3;
    ClearMessages();
}

void CMessageStore::ClearMessages() {
    Lock lock;
    for (int i = 0; i < s_messageCount; ++i) s_messages[i].reset();
    s_messageCount = 0;
}

void CMessageStore::RemoveMessage(int index) {
    Lock lock;
    // Tested under the lock: a feeding thread may have shrunk the table.
    if (index < 0 || index >= s_messageCount) return;
    for (int i = index; i + 1 < s_messageCount; ++i) s_messages[i] = std::move(s_messages[i + 1]);
    s_messages[--s_messageCount].reset();
}

void CMessageStore::ResetAddresses() {
    Lock lock;
    for (int i = 0; i < s_addressCount; ++i) s_addresses[i].reset();
    s_addressCount = 0;
}

void CMessageStore::ClearLines() {
    ResetAddresses();
}

void CMessageStore::RemoveAddress(int index) {
    Lock lock;
    if (index < 0 || index >= s_addressCount) return;
    for (int i = index; i + 1 < s_addressCount; ++i) s_addresses[i] = std::move(s_addresses[i + 1]);
    s_addresses[--s_addressCount].reset();
}

int CMessageStore::MessageCount() {
    Lock lock;
    return s_messageCount;
}

int CMessageStore::AddressCount() {
    Lock lock;
    return s_addressCount;
}

MailMessage* CMessageStore::Message(int index) {
    Lock lock;
    return index >= 0 && index < s_messageCount ? s_messages[index].get() : nullptr;
}

MailAddress* CMessageStore::Address(int index) {
    Lock lock;
    return index >= 0 && index < s_addressCount ? s_addresses[index].get() : nullptr;
}

int CMessageStore::CountUnread() {
    Lock lock;
    int unread = 0;
    for (int i = 0; i < s_messageCount; ++i)
        if (s_messages[i]->read == 0) ++unread;
    return unread;
}

int CMessageStore::FindAddress(const M_WORD* address) {
    if (!address) return -1;
    Lock lock;
    for (int i = 0; i < s_addressCount; ++i)
        if (CompareUnits(s_addresses[i]->address, address) == 0) return i;
    return -1;
}

int CMessageStore::FindMessage(std::int32_t number) {
    Lock lock;
    for (int i = 0; i < s_messageCount; ++i)
        if (s_messages[i]->number == number) return i;
    return -1;
}

void CMessageStore::reset() {
    ClearMessages();
    ResetAddresses();
    addressChangeFlag = 0;
}

void RefreshMailWindows() {
    for (CGump* gump = g_gumpList; gump; gump = gump->next)
        if (gump->IsPaperdollGump()) gump->Invalidate();
    RelayoutMailWindows();
}
