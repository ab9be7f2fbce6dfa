// The mail store's tables, their order and their lock.
#include "comm/MessageStore.h"

#include <pthread.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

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
// The book before the last new list, whose ids the entries of the new list
// that are as they were take again; each id is taken once.
std::vector<std::unique_ptr<MailAddress>> s_previousAddresses;
std::uint32_t s_nextAddressId = 1;

// Exact code-unit order.
int CompareUnits(const M_WORD* a, const M_WORD* b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<int>(*a) - static_cast<int>(*b);
}

// The table's order: by recipient name, then by date.
bool MessageBefore(const MailMessage& a, const MailMessage& b) {
    const int byName = CompareUnits(a.toName, b.toName);
    return byName != 0 ? byName < 0 : a.dateKey < b.dateKey;
}

bool MessagePtrBefore(const std::unique_ptr<MailMessage>& a,
                      const std::unique_ptr<MailMessage>& b) {
    return MessageBefore(*a, *b);
}

// Group-1 entries first, then by name, then by comment.
bool AddressBefore(const MailAddress& a, const MailAddress& b) {
    if (a.group != b.group) return a.group > b.group;
    const int byName = CompareUnits(a.name, b.name);
    if (byName != 0) return byName < 0;
    return CompareUnits(a.comment, b.comment) < 0;
}

}  // namespace

namespace {

// At most 255 units: the readers end every text within its buffer.
size_t MailTextLength(const M_WORD* text) {
    size_t n = 0;
    while (n + 1 < MailHeaderTexts::kTextUnits && text[n]) ++n;
    return n;
}

}  // namespace

MailMessage::MailMessage(const MailHeaderTexts& texts) {
    const M_WORD* from[6] = {texts.toName,      texts.toAddress, texts.fromName,
                             texts.fromAddress, texts.subject,   texts.dateText};
    size_t lengths[6], total = 0;
    for (int i = 0; i < 6; ++i) total += (lengths[i] = MailTextLength(from[i])) + 1;
    texts_ = std::make_unique_for_overwrite<M_WORD[]>(total);
    const M_WORD* placed[6];
    M_WORD* at = texts_.get();
    for (int i = 0; i < 6; ++i) {
        std::memcpy(at, from[i], lengths[i] * sizeof(M_WORD));
        at[lengths[i]] = 0;
        placed[i] = at;
        at += lengths[i] + 1;
    }
    toName = placed[0];
    toAddress = placed[1];
    fromName = placed[2];
    fromAddress = placed[3];
    subject = placed[4];
    dateText = placed[5];
}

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
// first message of that name with a later date (after every message it does
// not sort before).  The place is found by halving: the table is sorted.
void InsertMailMessage(std::unique_ptr<MailMessage> message) {
    CMessageStore::Lock lock;
    if (s_messageCount >= CMessageStore::kMaxEntries) return;
    auto* const first = s_messages.data();
    auto* const at = std::upper_bound(first, first + s_messageCount, message, MessagePtrBefore);
    std::move_backward(at, first + s_messageCount, first + s_messageCount + 1);
    *at = std::move(message);
    ++s_messageCount;
}

// Sorts a list's messages as the table orders them, keeping the list's
// order where they tie.  A mailbox's messages are to one name or a few, and
// a sort that compared the names each time would compare the same names
// thousands of times: each distinct name is ranked once, and the messages
// are sorted by the rank of their name, then by date.
void SortMailMessages(std::vector<std::unique_ptr<MailMessage>>& messages) {
    struct NameLess {
        bool operator()(const M_WORD* a, const M_WORD* b) const { return CompareUnits(a, b) < 0; }
    };
    std::map<const M_WORD*, int, NameLess> names;  // name -> the order it was met in
    std::vector<int> met(messages.size());
    for (size_t i = 0; i < messages.size(); ++i) {
        const M_WORD* name = messages[i]->toName;
        if (i > 0 && CompareUnits(messages[i - 1]->toName, name) == 0) {
            met[i] = met[i - 1];
            continue;
        }
        met[i] = names.emplace(name, static_cast<int>(names.size())).first->second;
    }
    std::vector<int> rank(names.size());
    int next = 0;
    for (const auto& [name, order] : names) rank[static_cast<size_t>(order)] = next++;
    struct Place {
        int rank;
        std::int64_t dateKey;
        size_t at;
    };
    std::vector<Place> places(messages.size());
    for (size_t i = 0; i < messages.size(); ++i)
        places[i] = {rank[static_cast<size_t>(met[i])], messages[i]->dateKey, i};
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.dateKey < b.dateKey;
    });
    std::vector<std::unique_ptr<MailMessage>> sorted(messages.size());
    for (size_t i = 0; i < places.size(); ++i) sorted[i] = std::move(messages[places[i].at]);
    messages.swap(sorted);
}

// One insertion after another puts each message after every message it does
// not sort before, so the table ends as the stable sort of the old entries
// followed by the new ones: the new ones are sorted among themselves and
// the two runs merged, the old ones first where they tie.  A list of
// thousands costs a sort, not a walk of the table per message.
void InsertMailMessages(std::vector<std::unique_ptr<MailMessage>> messages) {
    CMessageStore::Lock lock;
    const size_t room = static_cast<size_t>(CMessageStore::kMaxEntries - s_messageCount);
    if (messages.size() > room) messages.resize(room);
    if (messages.empty()) return;
    SortMailMessages(messages);
    auto* const first = s_messages.data();
    const size_t old = static_cast<size_t>(s_messageCount);
    if (old == 0 || !MessageBefore(*messages.front(), *first[old - 1])) {
        // The usual case: the new ones all sort after the table.
        std::move(messages.begin(), messages.end(), first + old);
    } else {
        std::vector<std::unique_ptr<MailMessage>> stored(std::make_move_iterator(first),
                                                         std::make_move_iterator(first + old));
        std::merge(std::make_move_iterator(stored.begin()), std::make_move_iterator(stored.end()),
                   std::make_move_iterator(messages.begin()),
                   std::make_move_iterator(messages.end()), first, MessagePtrBefore);
    }
    s_messageCount += static_cast<int>(messages.size());
}

bool SameEntry(const MailAddress& a, const MailAddress& b) {
    return CompareUnits(a.address, b.address) == 0 && CompareUnits(a.name, b.name) == 0 &&
           CompareUnits(a.comment, b.comment) == 0;
}

// The id the entry had before the new list, or a new one.
std::uint32_t AddressIdFor(const MailAddress& entry) {
    for (std::unique_ptr<MailAddress>& before : s_previousAddresses)
        if (before && SameEntry(*before, entry)) {
            const std::uint32_t id = before->id;
            before.reset();
            return id;
        }
    if (s_nextAddressId == 0) ++s_nextAddressId;
    return s_nextAddressId++;
}

void InsertMailAddress(std::unique_ptr<MailAddress> entry) {
    CMessageStore::Lock lock;
    if (s_addressCount >= CMessageStore::kMaxEntries) return;
    if (entry->id == 0) entry->id = AddressIdFor(*entry);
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

int StoredMailMessages() {
    CMessageStore::Lock lock;
    return s_messageCount;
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
    s_previousAddresses.clear();
    for (int i = 0; i < s_addressCount; ++i)
        s_previousAddresses.push_back(std::move(s_addresses[i]));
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

int CMessageStore::FindAddressById(std::uint32_t id) {
    if (id == 0) return -1;
    Lock lock;
    for (int i = 0; i < s_addressCount; ++i)
        if (s_addresses[i]->id == id) return i;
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
    {
        Lock lock;
        s_previousAddresses.clear();
    }
    addressChangeFlag = 0;
}

void RefreshMailWindows() {
    for (CGump* gump = g_gumpList; gump; gump = gump->next)
        if (gump->IsPaperdollGump()) gump->Invalidate();
    RelayoutMailWindows();
}
