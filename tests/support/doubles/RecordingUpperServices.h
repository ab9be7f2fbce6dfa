// Recording doubles of services of the modules above the world model: the
// game dialogs, with the world model's own
// requests above it (RecordingWorldRequests.h), and the login screens' names
// in play.  Each installs itself while it lives.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Service.h"
#include "app/App.h"
#include "dialogs/Dialogs.h"
#include "dialogs/SpellBook.h"
#include "login/FrontEnd.h"
#include "net/PacketManager.h"
#include "support/doubles/RecordingWorldRequests.h"
#include "world/SpeakerRecord.h"

namespace tw::doubles {

// The game dialogs: the skill and spell tables a test sets,
// the calls of the player's paperdoll ("PaperdollWar <0|1>"), and the
// server's queries as
// "Query <serial> <id> '<prompt>' <flag> <style> <limit> '<description>'",
// "Hue <serial> <echo> <art>" and "Name '<name>'" (answered with
// nameRequestPending).
class RecordingDialogs final : public DialogsService {
public:
    std::vector<std::string> skillNames;
    std::vector<std::string> spellTableNames;
    int skillListRequests = 0;
    std::vector<std::string> playerGumpCalls;
    std::vector<std::string> queryCalls;
    BOOL nameRequestPending = FALSE;

    int GetSkillNameCount() override { return static_cast<int>(skillNames.size()); }
    const char* GetSkillName(int index) override {
        if (index < 0 || index >= GetSkillNameCount()) return nullptr;
        return skillNames[index].c_str();
    }
    void NoteSkillListRequested() override { ++skillListRequests; }
    const char* GetSpellTableName(int spell) override {
        if (spell < 0 || spell >= SPELL_TABLE_SIZE ||
            spell >= static_cast<int>(spellTableNames.size()))
            return nullptr;
        return spellTableNames[spell].c_str();
    }
    void ShowPaperdollWarMode(BOOL war) override {
        playerGumpCalls.push_back(war ? "PaperdollWar 1" : "PaperdollWar 0");
    }
    void OpenStringQuery(M_DWORD serial, M_WORD queryId, const char* prompt, int flag, int style,
                         M_DWORD limit, const char* description) override {
        queryCalls.push_back("Query " + std::to_string(serial) + " " + std::to_string(queryId) +
                             " '" + prompt + "' " + std::to_string(flag) + " " +
                             std::to_string(style) + " " + std::to_string(limit) + " '" +
                             description + "'");
    }
    void OpenHuePicker(M_DWORD serial, M_WORD echo, M_WORD itemArt) override {
        queryCalls.push_back("Hue " + std::to_string(serial) + " " + std::to_string(echo) + " " +
                             std::to_string(itemArt));
    }
    BOOL AnswerNameRequest(const char* name) override {
        queryCalls.push_back(std::string("Name '") + name + "'");
        const BOOL answered = nameRequestPending;
        nameRequestPending = FALSE;
        return answered;
    }

private:
    tw::ScopedService<DialogsService> installed_{this};
};

// The names of the character and the shard in play, written into the login
// screens' own record (login/FrontEnd.h) while it lives and cleared after.
class NamesInPlay final {
public:
    NamesInPlay(const char* character, const char* shard) {
        snprintf(frontend::currentCharName, sizeof frontend::currentCharName, "%s", character);
        snprintf(frontend::currentShardName, sizeof frontend::currentShardName, "%s", shard);
    }
    ~NamesInPlay() {
        frontend::currentCharName[0] = 0;
        frontend::currentShardName[0] = 0;
    }
    NamesInPlay(const NamesInPlay&) = delete;
    NamesInPlay& operator=(const NamesInPlay&) = delete;
};

}  // namespace tw::doubles
