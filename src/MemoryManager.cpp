/*
 * Keeps one started flag for the memory service, hands out raw blocks through malloc and frees
 * them through free, and checks pointers before use. Only startup's first call and shutdown's
 * first call after a start change the flag, and only that shutdown calls report; other calls just
 * print. Blocks go to free only when isValidPointer passes them. CGlobalList's destructor walks
 * and deletes its node chain.
 */
#include "MemoryManager.h"

#include <cstdlib>

#include "TWReport.h"

namespace {
bool s_memoryStarted = false;
}

CGlobalList* g_globalList = nullptr;

void MemoryManager::startup() {
    TWReport::print("MemoryManager::start\n");
    if (!s_memoryStarted) {
        s_memoryStarted = true;
        TWReport::print("MemoryManager::started\n");
    }
}

void MemoryManager::shutdown() {
    TWReport::print("MemoryManager::shutdown: stopping...\n");
    if (s_memoryStarted) {
        report();
        s_memoryStarted = false;
        TWReport::print("MemoryManager::stopped.\n");
    }
}

void MemoryManager::report() {
    TWReport::print("MemoryManager::report:\n");
    TWReport::print(
        " MemoryManager__OVERLOAD_GLOBAL_NEW_AND_DELETE not defined. nothing to report.\n");
}

void* MemoryManager::GetMem(long size) {
    // A size below 1 is reported but not refused: a negative size becomes 0, and should malloc(0)
    // give null, the call ends as fatal.
    if (size < 1) TWReport::error("MemoryManager::GetMem: size <= 0\n");
    void* m = malloc(size < 0 ? 0 : static_cast<size_t>(size));
    if (!m) TWReport::fatal("MemoryManager::GetMem: m == 0\n");
    return m;
}

void MemoryManager::FreeMem(void* p) {
    // A null pointer or FREED_POINTER is skipped, so freeing either does nothing.
    if (isValidPointer(p)) free(p);
}

bool MemoryManager::isValidPointer(const void* p) {
    return p && reinterpret_cast<std::uintptr_t>(p) != FREED_POINTER;
}

// The checks run in order (null, then FREED_POINTER, then the validation code); the first that
// fails is logged with the caller's file and line and gives false.
bool MemoryManager::validateRawPointer(const void* p, M_DWORD validationCode, const char* file,
                                       int line) {
    if (!p) {
        TWReport::warning("MemoryManager::validateRawPointer: p == 0, from file '%s', line '%d'\n",
                          file, line);
        return false;
    }
    if (reinterpret_cast<std::uintptr_t>(p) == FREED_POINTER) {
        TWReport::warning(
            "MemoryManager::validateRawPointer: p == 0xdddddddd, from file '%s', line '%d'\n", file,
            line);
        return false;
    }
    if (validationCode != VALID_OBJECT_BIT_PATTERN) {
        TWReport::warning(
            "MemoryManager::validateRawPointer: validation_code != "
            "MemoryManager::VALID_OBJECT_BIT_PATTERN, from file '%s', line '%d'\n",
            file, line);
        return false;
    }
    return true;
}

// Clears the flag without a report, so the next startup prints "started" again.
void MemoryManager::reset() {
    s_memoryStarted = false;
}

CGlobalList::~CGlobalList() {
    while (head_) {
        // The next link is read before its node is deleted.
        Node* next = head_->next;
        delete head_;
        head_ = next;
    }
}
