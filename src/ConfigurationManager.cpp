/*
 * Reads "Name=Value" lines from a file into a process-wide, singly linked list of
 * ConfigurationItem and writes that list back out as "tw.cfg_test". startup must run before
 * loadFromFile or saveToFile, which both stop with a fatal report otherwise. loadFromFile turns
 * each line into an item. addToList keeps only items that have both a name and a value, appending
 * at s_tail so file order is kept. Lookups walk from s_head and compare names without regard to
 * case. getValue takes the last match, so a later line overrides an earlier one, and reset frees
 * every item and the line buffer.
 */
#include "ConfigurationManager.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FileManager.h"
#include "TWReport.h"

namespace {

// Process lifetime: the items are never removed during a run.
bool s_configStarted = false;
// Head and tail are null together exactly when the list is empty; the tail lets addToList append
// without walking the list.
ConfigurationItem* s_head = nullptr;
ConfigurationItem* s_tail = nullptr;
// Sized by loadFromFile to the largest file read plus two bytes, so one buffer serves every later,
// smaller file.
std::vector<char> s_lineBuffer;  // only ever grown

// Copies exactly length bytes and adds a terminator, so begin need not be terminated at length; it
// never returns null, since running out of memory is fatal.
char* copyString(const char* begin, size_t length) {
    char* copy = static_cast<char*>(malloc(length + 1));
    if (!copy) TWReport::fatal("ConfigurationItem: out of memory.\n");
    memcpy(copy, begin, length);
    copy[length] = 0;
    return copy;
}

// Cuts a line at its first line feed, then carriage return, then tab.
void cutLine(char* line) {
    // Each cut only shortens the line, so it ends at whichever of the three comes first:
    // "Port=80\tx\r\n" becomes "Port=80".
    for (const char* stop : {"\n", "\r", "\t"})
        if (char* p = strchr(line, stop[0])) *p = 0;
}

}  // namespace

ConfigurationItem::~ConfigurationItem() {
    clear();
}

// Nulls both pointers after freeing them, so parseAndSet and set may be called again on the same
// item and the destructor never frees twice.
void ConfigurationItem::clear() {
    free(name_);
    free(value_);
    name_ = value_ = nullptr;
}

// Null, ';' and line-feed lines, and lines without '=', leave name and value null, which makes
// addToList drop the item.
void ConfigurationItem::parseAndSet(const char* line) {
    clear();
    if (!line || line[0] == ';' || line[0] == '\n') return;
    const char* equals = strchr(line, '=');
    if (!equals) {
        TWReport::error("ConfigurationItem::parseAndSet: cannot parse line '%s'\n", line);
        return;
    }
    // Nothing is trimmed: " a = b" gives the name " a " and the value " b"; "=5" gives an empty
    // name, which addToList still accepts because it is not null.
    name_ = copyString(line, static_cast<size_t>(equals - line));
    value_ = copyString(equals + 1, strlen(equals + 1));
}

// Either argument may be null, in which case that field stays null.
void ConfigurationItem::set(const char* name, const char* value) {
    clear();
    if (name) name_ = copyString(name, strlen(name));
    if (value) value_ = copyString(value, strlen(value));
}

long ConfigurationItem::getValueAsInt() const {
    // strtol skips leading spaces and stops at the first non-digit, so "12abc" gives 12 and "abc"
    // gives 0; a missing value also gives 0.
    return value_ ? strtol(value_, nullptr, 10) : 0;
}

void ConfigurationManager::startup() {
    s_configStarted = true;
}
void ConfigurationManager::shutdown() {
    s_configStarted = false;
}

// Also clears the started flag, so startup is needed again; swapping with an empty vector releases
// the buffer's capacity, not just its size.
void ConfigurationManager::reset() {
    while (s_head) {
        ConfigurationItem* next = s_head->next;
        delete s_head;
        s_head = next;
    }
    s_tail = nullptr;
    s_configStarted = false;
    std::vector<char>().swap(s_lineBuffer);
}

ConfigurationItem* ConfigurationManager::first() {
    return s_head;
}

// Every failure is fatal, so the function only ever returns true; after loading, report prints the
// whole list.
bool ConfigurationManager::loadFromFile(const char* fileName) {
    if (!s_configStarted) TWReport::fatal("ConfigurationManager::loadFromFile: !started\n");
    TWReport::print("ConfigurationManager::loadFromFile: begin. file is '%s'\n", fileName);
    FILE* file = FileManager::open(fileName, "r");
    if (!file)
        TWReport::fatal("ConfigurationManager::loadFromFile: cannot open file '%s'\n", fileName);

    // A line may be as long as the whole file: every line is read whole.
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    // ftell returns -1 on failure; treating that as 0 still leaves a 2-byte buffer to read with.
    if (size < 0) size = 0;
    // With size + 2 bytes, fgets may take size + 1 characters, more than the file holds, so each
    // line arrives whole: a 100-byte file gets a 102-byte buffer.
    if (static_cast<size_t>(size) + 2 > s_lineBuffer.size())
        s_lineBuffer.resize(static_cast<size_t>(size) + 2);

    TWReport::print("ConfigurationManager::loadFromFile: reading lines...\n");
    while (fgets(s_lineBuffer.data(), static_cast<int>(s_lineBuffer.size()), file)) {
        char* line = s_lineBuffer.data();
        cutLine(line);
        TWReport::print(" %s\n", line);
        // Ownership passes to addToList, which deletes an item it refuses.
        auto* item = new ConfigurationItem;
        item->parseAndSet(line);
        addToList(item);
    }
    FileManager::close(file);
    TWReport::print("ConfigurationManager::loadFromFile: end.\n");
    report();
    return true;
}

void ConfigurationManager::addToList(ConfigurationItem* item) {
    if (!item) {
        TWReport::warning(
            "ConfigurationManager::addToList: cannot a NULL 'new_configuration' to the list.\n");
        return;
    }
    if (!item->getName() || !item->getValue()) {
        TWReport::warning(
            "ConfigurationManager::addToList: new_configuration->name == 0 || "
            "new_configuration->value == 0. this is no use to me.\n");
        delete item;
        return;
    }
    // Cleared so that an item carrying a stale link cannot chain other items into the list.
    item->next = nullptr;
    if (s_tail)
        s_tail->next = item;
    else
        s_head = item;
    s_tail = item;
}

// A null cursor starts at the head; otherwise the search continues after the cursor. On a miss the
// cursor is set to null, so a following call starts over from the head.
bool ConfigurationManager::findNext(const char* name, ConfigurationItem** cursor) {
    if (!s_head) {
        TWReport::error(
            "ConfigurationManager::findNext: list is empty. there are no configuration items "
            "set.\n");
        *cursor = nullptr;
        return false;
    }
    for (ConfigurationItem* item = *cursor ? (*cursor)->next : s_head; item; item = item->next) {
        if (strcasecmp(item->getName(), name) == 0) {
            *cursor = item;
            return true;
        }
    }
    *cursor = nullptr;
    return false;
}

bool ConfigurationManager::findFirst(const char* name, ConfigurationItem** item) {
    *item = nullptr;
    return findNext(name, item);
}

// Walks every match and keeps the last: with "a=1" then "A=2", it returns the "A=2" item.
bool ConfigurationManager::findLast(const char* name, ConfigurationItem** item) {
    ConfigurationItem* cursor = nullptr;
    ConfigurationItem* last = nullptr;
    while (findNext(name, &cursor)) last = cursor;
    *item = last;
    return last != nullptr;
}

const char* ConfigurationManager::getValue(const char* name) {
    ConfigurationItem* item = nullptr;
    // The returned string belongs to the item and stays valid until reset deletes it.
    return findLast(name, &item) ? item->getValue() : nullptr;
}

void ConfigurationManager::report() {
    if (!s_head) {
        TWReport::print("ConfigurationManager::report: no configurations are set.\n");
        return;
    }
    TWReport::print("ConfigurationManager::report: the following configurations are set:\n");
    for (ConfigurationItem* item = s_head; item; item = item->next)
        TWReport::print(" %s = %s\n", item->getName(), item->getValue());
}

namespace {

// Whether the regular file at path holds exactly text (a FIFO there is not
// opened: it would block).
bool HoldsExactly(const char* path, const std::string& text) {
    // Stops reading once more bytes than text have arrived, since the file can then no longer
    // match; an interrupted read is retried.
    const int fd = FileManager::openRegular(path, O_RDONLY | O_CLOEXEC, "ConfigurationManager");
    if (fd < 0) return false;
    std::string bytes;
    char chunk[4096];
    ssize_t n;
    while (bytes.size() <= text.size() && (n = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes == text;
}

}  // namespace

// Builds one "name=value\n" line per item, in list order; an empty list gives empty text, which is
// compared and written like any other.
bool ConfigurationManager::saveToFile() {
    if (!s_configStarted) TWReport::fatal("ConfigurationManager::saveToFile: !started\n");
    const char* name = "tw.cfg_test";
    std::string text;
    if (s_head) {
        TWReport::print("ConfigurationManager::saveToFile: saving...\n");
        for (ConfigurationItem* item = s_head; item; item = item->next)
            text.append(item->getName()).append("=").append(item->getValue()).append("\n");
    } else {
        TWReport::print("ConfigurationManager::saveToFile: no configurations are set.\n");
    }
    // The items do not change once read: a copy this process wrote already
    // is not written again, even when another client of the folder wrote
    // its own copy since; nor is a file that holds these very items.
    const std::string* written = FileManager::rememberedContents(name);
    if (written && *written == text) return true;
    if (HoldsExactly(name, text)) {
        FileManager::rememberContents(name, text.data(), text.size());
        return true;
    }
    // Written over the copy made before, and only once whole; a read-only
    // folder costs this copy of the settings, not the session.
    // It copies every line of "tw.cfg", the saved password among them: no
    // one may read it who may not read "tw.cfg".
    const char* source = FileManager::getActualName("tw.cfg");
    FileManager::Replacement r;
    if (FileManager::replaceWhole(name, text.data(), text.size(),
                                  "ConfigurationManager::saveToFile", FileManager::REPLACE_REMEMBER,
                                  &r, source ? source : "tw.cfg") == 0)
        return true;
    if (!r.created)
        TWReport::error("ConfigurationManager::saveToFile: cannot open file '%s'\n", name);
    else
        TWReport::error("ConfigurationManager::saveToFile: writing '%s' failed; it is kept.\n",
                        name);
    return false;
}
