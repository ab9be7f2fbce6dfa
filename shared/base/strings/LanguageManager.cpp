/*
 * Keeps a process-wide registry of language code records and loaded string sections. startup puts
 * a default English record in the code list, pushes records parsed from langcode.iff in front of
 * it, picks the user's code (falling back to the default), and then preloads a fixed set of
 * sections. loadSection answers from cached sections, matched on file, language and name (either
 * from INFO or as requested). It returns null at once for lookups recorded as missing, and
 * otherwise creates and loads a new LanguageSection. Most entry points run startup lazily.
 * shutdown frees codes and sections, and reset also clears the non-English flags.
 */
#include "strings/LanguageManager.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ConfigurationManager.h"
#include "FileManager.h"
#include "Iff.h"
#include "TWReport.h"

namespace {

// This prefix goes before every reportError message about langcode.iff.
const char kLoadCodes[] = "LanguageManager::loadLanguageCodes:";

// These are the nesting tags: CODE chunks sit inside FORM DATA, then LANG, then WIN3.
constexpr IffTag kManagerDataTag = MakeIffTag("DATA");
constexpr IffTag kManagerLangTag = MakeIffTag("LANG");
constexpr IffTag WIN3 = MakeIffTag("WIN3");
constexpr IffTag CODE = MakeIffTag("CODE");

// Lives from startup to shutdown.
bool s_started = false;
// Set while startup runs, so that preLoad's loadSection calls see startup as in progress and do
// not start it again.
bool s_starting = false;
// s_defaultCode and s_userCode point into this list and are freed with it.
LanguageCode* s_codes = nullptr;  // newest first; the first match wins
LanguageCode* s_defaultCode = nullptr;
LanguageCode* s_userCode = nullptr;
// Holds three letters plus a terminator, which is all copyCode ever writes.
char s_userCodeString[4] = {};
// Filled only by recordSupportedLanguage, with codes of at most three characters.
std::vector<std::string> s_supported;   // newest first
LanguageSection* s_sections = nullptr;  // newest first
// Sections looked for and not found (file, language, section): a missing
// section is looked for once, not through every search path again on each
// request (a server can ask for its texts many times a second).
struct MissingSection {
    std::string fileName, code, sectionName;
};
// shutdown clears this list. An entry is erased when a forced or mustExist lookup retries the
// load.
std::vector<MissingSection> s_missing;

// Lives for the process.
bool s_nonEnglish = false;
// When set, CheckNonEnglishLanguage leaves s_nonEnglish as Set/ClearNonEnglishLanguage put it.
bool s_nonEnglishOverride = false;
// Makes CheckNonEnglishLanguage run once. Only reset clears it.
bool s_nonEnglishChecked = false;

// The default record is part of s_codes, so it is freed here too, and both alias pointers are
// nulled.
void freeCodes() {
    while (s_codes) {
        LanguageCode* next = s_codes->next;
        delete s_codes;
        s_codes = next;
    }
    s_defaultCode = s_userCode = nullptr;
}

void freeSections() {
    while (s_sections) {
        LanguageSection* next = s_sections->next;
        delete s_sections;
        s_sections = next;
    }
}

// Null is compared as the empty string, and case is ignored, so "ENG" matches "eng".
bool same(const char* a, const char* b) {
    return strcasecmp(a ? a : "", b ? b : "") == 0;
}

// A loaded section answers for the language and the section name of its
// INFO and for the ones it was asked for: a section the default language's
// file stood in for, or whose INFO names another section, is not read and
// kept again on every request (the tool tip asks every frame).
bool matches(const LanguageSection* s, const char* fileName, const char* code,
             const char* sectionName) {
    // Example: a request for ("chat", "fra", "chat") is answered by a section whose INFO says
    // "eng" but whose requested code is "fra".
    return same(s->getFileName(), fileName) &&
           (same(s->getLanguageCode(), code) || same(s->getRequestedCode(), code)) &&
           (same(s->getSectionName(), sectionName) || same(s->getRequestedName(), sectionName));
}

// Copies at most three characters and a terminator, so out needs four bytes. "english" becomes
// "eng", and a null code becomes "".
void copyCode(char* out, const char* code) {
    size_t n = 0;
    for (; code && n < 3 && code[n]; ++n) out[n] = code[n];
    out[n] = 0;
}

// Reads one CODE chunk (entered) into a new record; null when it is refused.
// A failed read leaves the text untouched, so nothing is taken from it after
// one.
LanguageCode* readCodeChunk(Iff& iff) {
    // The buffer fits the largest chunk parseLanguageCodes lets through, plus a terminator.
    char text[LanguageManager::MAX_CODE_CHUNK + 1];
    auto record = std::make_unique<LanguageCode>();
    if (!iff.readString(text, sizeof text)) return nullptr;
    // Takes at most the first three characters, lower-cased. unsigned char keeps tolower defined
    // for high bytes.
    for (int i = 0; i < 3 && text[i]; ++i)
        record->code[i] = static_cast<char>(tolower(static_cast<unsigned char>(text[i])));
    // Only the low byte of the 32-bit value is kept. A '?' byte means id 0.
    M_BYTE id = static_cast<M_BYTE>(iff.readInt32(false) & 0xFF);
    record->id = id == '?' ? 0 : id;
    // readInt32 gives no success result, so the Iff failure state is checked before reading on.
    if (iff.hasFailed() || !iff.readString(text, sizeof text)) return nullptr;
    record->name = text;
    if (!iff.readString(text, sizeof text)) return nullptr;
    record->country = text;
    // Ownership passes to the caller. On every null return, the unique_ptr frees the partial
    // record.
    return record.release();
}

// Parses the image into records in file order; on a refusal nothing is kept,
// so that a malformed file adds no language.
std::vector<LanguageCode*> parseLanguageCodes(const M_BYTE* data, size_t length) {
    Iff iff(data, length);
    iff.setFileName("langcode.iff");
    std::vector<LanguageCode*> list;
    // An image without the DATA/LANG/WIN3 nesting yields no records.
    if (iff.enterForm(kManagerDataTag) && iff.enterForm(kManagerLangTag) && iff.enterForm(WIN3)) {
        while (!iff.atEndOfForm() && !iff.hasFailed()) {
            if (iff.isChunk(CODE)) {
                iff.enterChunk(CODE);
                // An oversized chunk is logged and skipped without reading, and parsing continues
                // with the next chunk.
                if (iff.charsLeft() > static_cast<unsigned>(LanguageManager::MAX_CODE_CHUNK)) {
                    iff.reportError(kLoadCodes, "Ignoring Unusually large CHUNK CODE.", false);
                } else if (LanguageCode* record = readCodeChunk(iff)) {
                    list.push_back(record);
                }
                iff.exitChunk(CODE, false);
            } else if (iff.isForm(0)) {
                iff.reportError(kLoadCodes, "Ignoring Unexpected FORM or CHUNK.", false);
                iff.enterForm(0);
                iff.exitForm(0);
            } else if (IffTag tag = iff.getCurrentTag()) {
                iff.reportError(kLoadCodes, "Ignoring Unexpected FORM or CHUNK.", false);
                iff.enterChunk(tag);
                iff.exitChunk(tag, false);
            } else {
                iff.reportError(kLoadCodes, "Very Strange Error. Maybe Premature EOF?", false);
                break;
            }
        }
        iff.exitForm(WIN3);
        iff.exitForm(kManagerLangTag);
        iff.exitForm(kManagerDataTag);
    }
    // Any Iff failure discards every record parsed, including the good ones.
    if (!iff.hasFailed()) return list;
    TWReport::error("LanguageManager::loadLanguageCodes: file 'langcode.iff' refused.\n");
    for (LanguageCode* record : list) delete record;
    return {};
}

}  // namespace

// Order matters. The default record must exist before setLanguageDefaults so its fallback finds a
// record. setLanguageDefaults runs again after a configured code, to check that code. preLoad
// needs the final s_userCodeString. s_started is set only at the end.
void LanguageManager::startup() {
    if (s_started || s_starting) return;
    s_starting = true;
    s_defaultCode = new LanguageCode;
    copyCode(s_defaultCode->code, DEFAULT_LANGUAGE_CODE);
    s_defaultCode->id = DEFAULT_LANGUAGE_ID;
    s_defaultCode->name = "English";
    s_defaultCode->country = "United States";
    s_defaultCode->next = s_codes;
    s_codes = s_defaultCode;

    loadLanguageCodes();
    setLanguageDefaults();
    if (const char* configured = ConfigurationManager::getValue("UserLanguageCodeString")) {
        setUserLanguageCodeString(configured);
        setLanguageDefaults();
    }
    findSupportedLanguages();
    preLoad();
    TWReport::print("LanguageManager::startup: user language set to '%s'.\n", s_userCodeString);
    s_starting = false;
    s_started = true;
}

// The non-English flags survive shutdown. Only reset clears them.
void LanguageManager::shutdown() {
    freeSections();
    s_missing.clear();
    freeCodes();
    s_supported.clear();
    s_userCodeString[0] = 0;
    s_started = false;
}

// Also clears s_starting, so a later startup runs even if an earlier one never finished.
void LanguageManager::reset() {
    shutdown();
    s_starting = false;
    s_nonEnglish = s_nonEnglishOverride = s_nonEnglishChecked = false;
}

// Tries "language/" first, then the root. The buffer is freed on both paths, and the closing line
// prints even when nothing was read.
void LanguageManager::loadLanguageCodes() {
    M_BYTE* data = nullptr;
    int bytes = FileManager::load("language/langcode.iff", &data);
    if (bytes <= 0) bytes = FileManager::load("langcode.iff", &data);
    if (bytes <= 0) {
        TWReport::warning(
            "LanguageManager::loadLanguageCodes: file 'langcode.iff'. no bytes read.\n");
    } else {
        TWReport::print(
            "LanguageManager::loadLanguageCodes: loaded %d bytes from file 'langcode.iff'.\n",
            bytes);
        loadLanguageCodes(data, static_cast<size_t>(bytes));
    }
    delete[] data;
    TWReport::print("LanguageManager::loadLanguageCodes: loaded language codes.\n");
}

// Example: if the file lists "fra" twice, the second record ends up in front and findLanguageCode
// returns it. A file record for the default code likewise shadows the built-in English record.
void LanguageManager::loadLanguageCodes(const M_BYTE* data, size_t length) {
    // Each record goes in front, so the file's last record of a code wins.
    for (LanguageCode* record : parseLanguageCodes(data, length)) {
        record->next = s_codes;
        s_codes = record;
    }
}

// An empty code becomes the default. A code with no record is logged and replaced by the default,
// so after startup s_userCode points at a record.
void LanguageManager::setLanguageDefaults() {
    TWReport::print("LanguageManager::setLanguageDefaults: start...\n");
    if (!s_userCodeString[0]) copyCode(s_userCodeString, DEFAULT_LANGUAGE_CODE);
    s_userCode = findLanguageCode(s_userCodeString);
    if (!s_userCode) {
        TWReport::warning(
            "LanguageManager::setLanguageDefaults: Your O.S. is currently running in a language "
            "not supported by the Translation Server. Text may not be translated for you.\n");
        copyCode(s_userCodeString, DEFAULT_LANGUAGE_CODE);
        s_userCode = findLanguageCode(s_userCodeString);
    }
    TWReport::print("LanguageManager::setLanguageDefaults: stop...\n");
}

// Preloads 11 named sections, 1gen to 6gen, and skill01 to skill46, all for the user's code.
// Because neither force nor mustExist is set, an absent section is only added to s_missing.
void LanguageManager::preLoad() {
    TWReport::print("LanguageManager::preLoad.\n");
    TWReport::print("LanguageManager::preLoad: user language set to '%s'.\n", s_userCodeString);
    static const char* const kNames[] = {"intro",    "gt_0000", "gt_1010", "gt_2000",
                                         "gt_2310",  "gt_2400", "gt_5000", "gt_5400",
                                         "skilname", "chat",    "options"};
    for (const char* name : kNames) loadSection(name, s_userCodeString, name, FALSE, FALSE);
    char name[16];
    for (int i = 1; i <= 6; ++i) {
        snprintf(name, sizeof name, "%dgen", i);
        loadSection(name, s_userCodeString, name, FALSE, FALSE);
    }
    for (int i = 1; i <= 46; ++i) {
        snprintf(name, sizeof name, "skill%02d", i);
        loadSection(name, s_userCodeString, name, FALSE, FALSE);
    }
}

// Resolution order: force first deletes the matching cached sections, then a cached match is
// returned, then a known-missing lookup returns null unless force or mustExist is set, and only
// then is the file loaded. A failed load is recorded as missing. With mustExist, it is fatal.
LanguageSection* LanguageManager::loadSection(const char* fileName, const char* languageCode,
                                              const char* sectionName, BOOL force, BOOL mustExist) {
    if (!s_started && !s_starting) {
        TWReport::warning("LanguageManager::loadSection: had to call 'startup'.\n");
        startup();
    }
    if (force) {
        TWReport::warning(
            "LanguageManager::loadSection: forcing load of section '%s' from file '%s'\n",
            sectionName ? sectionName : "", fileName ? fileName : "");
        // Walking the links unlinks every match in place, not just the first.
        for (LanguageSection** link = &s_sections; *link;) {
            if (matches(*link, fileName, languageCode, sectionName)) {
                LanguageSection* gone = *link;
                *link = gone->next;
                delete gone;
            } else {
                link = &(*link)->next;
            }
        }
    }
    for (LanguageSection* s = s_sections; s; s = s->next)
        if (matches(s, fileName, languageCode, sectionName)) return s;
    auto missing = std::find_if(s_missing.begin(), s_missing.end(), [&](const MissingSection& m) {
        return same(m.fileName.c_str(), fileName) && same(m.code.c_str(), languageCode) &&
               same(m.sectionName.c_str(), sectionName);
    });
    if (missing != s_missing.end()) {
        if (!force && !mustExist) return nullptr;
        // The old entry is erased before retrying, so a second failure adds it back once instead
        // of twice.
        s_missing.erase(missing);
    }

    auto* section = new LanguageSection;
    // The requested code and name are set before load, so matches finds the section under them
    // even when its INFO differs.
    section->setRequested(languageCode, sectionName);
    if (section->load(fileName)) {
        section->next = s_sections;
        s_sections = section;
        return section;
    }
    delete section;
    s_missing.push_back({fileName ? fileName : "", languageCode ? languageCode : "",
                         sectionName ? sectionName : ""});
    if (mustExist)
        TWReport::fatal(
            "LanguageManager::loadSection: no section <%s> found for language <%s> in file "
            "<%s>.\n\n",
            sectionName ? sectionName : "", s_userCodeString, fileName ? fileName : "");
    return nullptr;
}

// A null record means the user's code, which only exists after startup. That is why startup is run
// here before reading s_userCodeString.
LanguageSection* LanguageManager::loadSection(const char* fileName,
                                              const LanguageCode* languageCode,
                                              const char* sectionName, BOOL force, BOOL mustExist) {
    if (!languageCode && !s_started && !s_starting) {
        TWReport::warning("LanguageManager::loadSection: had to call 'startup'.\n");
        startup();
    }
    const char* code = languageCode ? languageCode->code : s_userCodeString;
    return loadSection(fileName, code, sectionName, force, mustExist);
}

// Only searches loaded sections and never loads one. A miss is fatal.
LanguageSection* LanguageManager::getSection(const char* fileName, const char* languageCode,
                                             const char* sectionName) {
    for (LanguageSection* s = s_sections; s; s = s->next)
        if (matches(s, fileName, languageCode, sectionName)) return s;
    TWReport::fatal("LanguageManager::getSection: no section named '%s' loaded.\n",
                    sectionName ? sectionName : "");
}

LanguageCode* LanguageManager::getUserLanguageCode() {
    return s_userCode;
}

const char* LanguageManager::getUserLanguageCodeString() {
    return s_userCodeString;
}

// Only the string changes. s_userCode is not updated until setLanguageDefaults runs, which startup
// does.
void LanguageManager::setUserLanguageCodeString(const char* code) {
    if (!code)
        TWReport::warning(
            "LanguageManager::setUserLanguageCodeString: ! ul. not setting user language "
            "code.\n");
    else
        copyCode(s_userCodeString, code);
    TWReport::print("LanguageManager::setUserLanguageCodeString: userLanguageCodeString='%s'.\n",
                    s_userCodeString);
}

// Returns the first match in list order, so newer records shadow older ones with the same code.
LanguageCode* LanguageManager::findLanguageCode(const char* code) {
    if (!code) return nullptr;
    for (LanguageCode* c = s_codes; c; c = c->next)
        if (same(c->code, code)) return c;
    return nullptr;
}

// If the user's code has no record, the default record's name is returned instead.
const char* LanguageManager::getLanguageName() {
    if (LanguageCode* c = findLanguageCode(s_userCodeString)) return c->name.c_str();
    if (s_defaultCode) return s_defaultCode->name.c_str();
    TWReport::fatal(
        "LanguageManager::getLanguageName: cannot get language name. would be returning "
        "NULL.\n");
}

// A null code gives the user's id, or 0 before a user code is set. An unknown code gives the
// default id.
int LanguageManager::getLanguageId(const char* code) {
    if (!code) return s_userCode ? s_userCode->id : 0;
    if (LanguageCode* c = findLanguageCode(code)) return c->id;
    return s_defaultCode ? s_defaultCode->id : DEFAULT_LANGUAGE_ID;
}

// Fatal when no default record exists, which is the case before startup or after shutdown.
LanguageCode* LanguageManager::getDefaultFileExtension() {
    if (!s_defaultCode)
        TWReport::fatal(
            "LanguageManager::getDefaultFileExtension: shouldn't really be here. perhaps "
            "'defaultLanguageCode' was not set?\n");
    return s_defaultCode;
}

// Skips null, duplicates and "iff". New codes are cut to three characters and added at the front.
void LanguageManager::recordSupportedLanguage(const char* code) {
    if (!code || isSupportedLanguage(code)) return;
    if (same(code, "iff")) {
        TWReport::print(
            "LanguageManager::recordSupportedLanguage: not recording system file extension '%s' "
            "as a language.\n",
            code);
        return;
    }
    char three[4];
    copyCode(three, code);
    s_supported.insert(s_supported.begin(), three);
}

// Only logs, so s_supported grows only through recordSupportedLanguage.
void LanguageManager::findSupportedLanguages() {
    TWReport::print("LanguageManager::findSupportedLanguages.\n");
}

bool LanguageManager::isSupportedLanguage(const char* code) {
    for (const std::string& supported : s_supported)
        if (same(supported.c_str(), code)) return true;
    return false;
}

// Runs once until reset, and startup makes sure a language name is available. The default record's
// name "English" matches "english" because case is ignored.
void CheckNonEnglishLanguage() {
    if (s_nonEnglishChecked) return;
    s_nonEnglishChecked = true;
    LanguageManager::startup();
    if (s_nonEnglishOverride) return;
    s_nonEnglish = !same(LanguageManager::getLanguageName(), "english");
}

BOOL GetNonEnglishLanguage() {
    return s_nonEnglish ? TRUE : FALSE;
}

void SetNonEnglishLanguage() {
    s_nonEnglish = true;
}

void ClearNonEnglishLanguage() {
    s_nonEnglish = false;
}

void SetNonEnglishOverride() {
    s_nonEnglishOverride = true;
}
