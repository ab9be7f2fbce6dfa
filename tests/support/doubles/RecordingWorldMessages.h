// What the world's server messages asked of the application and the windows
// it hands on to (net/WorldMessageApp.h) and of the game dialogs
// (net/WorldMessageEvents.h), as one log of short texts in call order, e.g.
// "OpenGump 40000001 10 0", "ShowStatus 2 Bob rename=1".  Installed for the
// double's lifetime; what the connection asks of the application is
// RecordingConnection's, and the system messages go to the fixture's
// RecordingTextManager.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Service.h"
#include "net/WorldMessageApp.h"
#include "net/WorldMessageEvents.h"
#include "net/WorldMessageState.h"
#include "world/Mobile.h"

namespace tw::doubles {

// One object answers both interfaces, so the application's calls and the dialogs' calls land in
// one log in the order they arrive. Most answers only log and return nothing; a few keep state or
// answer from a field instead.
class RecordingWorldMessages final : public AppForWorldMessages, public WorldMessageDialogs {
public:
    // Each entry is the formatted text of one call. Serials print as upper-case hex without
    // leading zeros, so OpenGump on serial 0x40000001 with id 10 and flag 0 reads "OpenGump
    // 40000001 10 0".
    std::vector<std::string> calls;
    // How often the window's title was set to name the character.
    int characterTitles = 0;
    // The three arguments of the latest SetFightModes call, in order; they are kept here rather
    // than logged and stay zero until the first call.
    int fightModes[3] = {};
    // What RedrawContainerGump answers.
    BOOL containerGumpOpen = FALSE;

    // Every call whose text starts with prefix.
    std::vector<std::string> Calls(const std::string& prefix) const {
        // The match uses compare(0, prefix.size(), prefix): a call shorter than the prefix is
        // compared in full and so never matches, while an empty prefix returns every call.
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
        return out;
    }

    // The calls below with no arguments log just their name.
    void ResetWorldState() override { Log("ResetWorldState"); }
    void ClearBackBuffer() override { Log("ClearBackBuffer"); }
    void SetInWorld() override { Log("SetInWorld"); }
    void SetWarMode(int mode) override { Log("SetWarMode %d", mode); }
    void ApplyWarMode(int mode) override { Log("ApplyWarMode %d", mode); }
    // Overwrites all three slots on every call, so only the latest modes are visible.
    void SetFightModes(int a, int b, int c) override {
        fightModes[0] = a;
        fightModes[1] = b;
        fightModes[2] = c;
    }
    // A fixed answer, so any text built from the version is the same in every test.
    const char* GetVersionText() override { return "1.0.0"; }
    // Counted rather than logged, so it never appears among calls.
    void SetCharacterWindowTitle() override { ++characterTitles; }
    void SetGameClock(int h, int m, int s) override { Log("GameClock %d:%d:%d", h, m, s); }
    void BeginServerTarget() override { Log("BeginServerTarget"); }
    void EndTarget() override { Log("EndTarget"); }

    void OpenGump(CObj* object, int id, int flag) override {
        // An object that is null or not dynamic logs serial 0 (see Serial).
        Log("OpenGump %X %d %d", Serial(object), id, flag);
    }
    void LaunchMissileObjToObj(int g, CObj* s, CObj* t, int a, int b, int c) override {
        Log("MissileObjToObj %d %X %X %d %d %d", g, Serial(s), Serial(t), a, b, c);
    }
    // Coordinates print as x,y,z joined by commas with no spaces.
    void LaunchMissileObjToPos(int g, CObj* s, Coords t, int a, int b, int c) override {
        Log("MissileObjToPos %d %X %d,%d,%d %d %d %d", g, Serial(s), t.x, t.y, t.z, a, b, c);
    }
    void LaunchMissilePosToObj(int g, Coords s, CObj* t, int a, int b, int c) override {
        Log("MissilePosToObj %d %d,%d,%d %X %d %d %d", g, s.x, s.y, s.z, Serial(t), a, b, c);
    }
    void LaunchMissilePosToPos(int g, Coords s, Coords t, int a, int b, int c) override {
        Log("MissilePosToPos %d %d,%d,%d %d,%d,%d %d %d %d", g, s.x, s.y, s.z, t.x, t.y, t.z, a, b,
            c);
    }
    void CloseFlaggedGumps() override { Log("CloseFlaggedGumps"); }
    void CloseDeathMenuGumps(BOOL everything) override {
        Log("CloseDeathMenuGumps %d", everything);
    }
    void CloseLoginGumps() override { Log("CloseLoginGumps"); }

    void RefreshStatusGumps(CMobile* m) override { Log("RefreshStatusGumps %X", Serial(m)); }
    void ShowStatus(M_DWORD serial, const StatusRecord& r, BOOL rename) override {
        Log("ShowStatus %X %s rename=%d", serial, r.name, rename);
    }
    void SetShopGold(M_WORD gold) override { Log("SetShopGold %d", gold); }
    void UpdateTargetGumps(M_DWORD serial, int current, int maximum) override {
        Log("TargetGumps %X %d/%d", serial, current, maximum);
    }
    void UpdateStatusVitals(CMobile* m, int mask, const M_WORD*, const M_WORD*) override {
        Log("StatusVitals %X mask=%d", Serial(m), mask);
    }
    void CloseHolderShopGump(CContainerObj* c) override {
        Log("CloseHolderShopGump %X", Serial(c));
    }
    void ShowContainerContents(CContainerObj* c) override {
        Log("ShowContainerContents %X", Serial(c));
    }
    // The call is logged first, then answered from containerGumpOpen, so a test sees the call
    // whichever answer it chose.
    BOOL RedrawContainerGump(CContainerObj* c) override {
        Log("RedrawContainerGump %X", Serial(c));
        return containerGumpOpen;
    }
    void OpenSpellBook(CDynamicObj* o) override { Log("OpenSpellBook %X", Serial(o)); }
    void CloseRadarGump() override { Log("CloseRadarGump"); }
    void ShowSkillChange(int index, int value) override { Log("SkillChange %d %d", index, value); }
    void RedrawSkillGump() override { Log("RedrawSkillGump"); }
    void SkillListArrived(int command) override { Log("SkillList %d", command); }
    void UpdateShopGumps(CMobile* vendor, int action) override {
        Log("ShopGumps %X %d", Serial(vendor), action);
    }
    void OpenCourseGump(CItemObj* map, int art, const M_WORD* w) override {
        // Reads six words from w, so the caller must pass at least six.
        Log("CourseGump %X %d %d %d %d %d %d %d", Serial(map), art, w[0], w[1], w[2], w[3], w[4],
            w[5]);
    }
    void SetLastTarget(CObj* o) override { Log("SetLastTarget %X", Serial(o)); }
    void SetServerTarget(M_DWORD serial) override { Log("SetServerTarget %X", serial); }

private:
    // Only dynamic objects carry a serial here; null and static objects give 0, which the log
    // shows as "0".
    static M_DWORD Serial(CObj* o) {
        return o && o->IsDynamic() ? static_cast<CDynamicObj*>(o)->GetSerial() : 0;
    }
    template <typename... Args>
    void Log(const char* format, Args... args) {
        char text[256];
        // With no arguments the format is copied through "%s", so a '%' in a plain name is not
        // read as a conversion.
        if constexpr (sizeof...(Args) == 0)
            snprintf(text, sizeof text, "%s", format);
        else
            snprintf(text, sizeof text, format, args...);
        // snprintf cuts text longer than 255 characters, so a long logged text is stored
        // shortened.
        calls.emplace_back(text);
    }

    // Installed for both interfaces while the double lives. Declared last, so it is built after
    // calls exists and is removed before calls is destroyed.
    tw::ScopedServices<AppForWorldMessages, WorldMessageDialogs> installed_{this};
};

}  // namespace tw::doubles
