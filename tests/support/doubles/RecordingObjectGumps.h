// A recording double of what the world model asks of the gump framework
// (world/ObjectGumps.h, world/PlayAreaGumps.h, world/SequenceRecording.h),
// for a program that runs the world model without the gump framework; the
// weather has its own double (RecordingWeather, RecordingWorldRequests.h)
// and so has the text manager (RecordingTextManager.h): no gump exists, so
// every gump pointer it is handed is null and every query answers as for no
// open gump.  Every call is logged as a short text
// ("CloseContainersOutOfReach", "RecordAnimation 7"), and the pointer's
// distance from the player is what the test says.  It installs itself for
// all three while it lives; a test may answer one call its own way in a
// class of its own.
#pragma once

#include <string>
#include <vector>

#include "Service.h"
#include "world/ObjectGumps.h"
#include "world/PlayAreaGumps.h"
#include "world/SequenceRecording.h"

namespace tw::doubles {

class RecordingObjectGumps : public ObjectGumps, public PlayAreaGumps, public SequenceRecording {
public:
    std::vector<std::string> calls;
    // What IsMouseNearPlayer and IsRecordingSequence answer.
    BOOL mouseNearPlayer = FALSE;
    BOOL recordingSequence = FALSE;

    void DeleteGump(CGump* gump) override { Call("DeleteGump", gump); }
    void CloseContainerGump(CGump* gump) override { Call("CloseContainerGump", gump); }
    void DeleteOwnedGumps(CGump** chain) override {
        Call("DeleteOwnedGumps", *chain);
        *chain = nullptr;
    }
    void CloseStatusGumps(CMobile*) override { calls.push_back("CloseStatusGumps"); }
    void CloseObjectGump(CGump* gump) override { Call("CloseObjectGump", gump); }
    void ForgetObject(CDynamicObj*) override { ++forgotten; }
    BOOL RebuildSortedView(CGump*) override { return FALSE; }
    void AddToGump(CGump* gump, CObj*) override { Call("AddToGump", gump); }
    BOOL IsBulletinBoard(CGump*) override { return FALSE; }
    void AddContents(CContainerObj*, const RECT&) override { calls.push_back("AddContents"); }
    void RemoveFromShopGumps(CMobile*, M_DWORD serial, BOOL) override {
        calls.push_back("RemoveFromShopGumps " + std::to_string(serial));
    }
    void InvalidatePaperdolls(CMobile*) override { calls.push_back("InvalidatePaperdolls"); }
    void RenderRadar() override { calls.push_back("RenderRadar"); }
    M_DWORD GetTradeSerial(CGump*) override { return 0; }
    CGump* FindHolderGump(CContainerObj*, BOOL) override { return nullptr; }
    void BringToFront(CGump* gump) override { Call("BringToFront", gump); }
    CGump* OpenAmountGump(CDynamicObj*) override {
        calls.push_back("OpenAmountGump");
        return nullptr;
    }
    void CloseContainersOutOfReach() override { calls.push_back("CloseContainersOutOfReach"); }
    BOOL IsMouseNearPlayer() override { return mouseNearPlayer; }
    void ScrollMissiles(int dx, int dy) override {
        calls.push_back("ScrollMissiles " + std::to_string(dx) + " " + std::to_string(dy));
    }
    void UpdateBarkPositions() override {}
    BOOL IsRecordingSequence() override { return recordingSequence; }
    void RecordAnimation(const M_BYTE*, int length, CMobile*) override {
        calls.push_back("RecordAnimation " + std::to_string(length));
    }

    // The objects the gumps were told to forget, counted.
    int forgotten = 0;

private:
    // A gump call is logged only for a gump (the world passes null for none).
    void Call(const char* what, CGump* gump) {
        if (gump) calls.push_back(what);
    }

    tw::ScopedServices<ObjectGumps, PlayAreaGumps, SequenceRecording> installed_{this};
};

}  // namespace tw::doubles
