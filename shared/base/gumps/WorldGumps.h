// The gump framework's side of the world model: what an object asks of the
// gumps that show it (world/ObjectGumps.h), the gumps over the play area
// (world/PlayAreaGumps.h), the effect sequence being recorded
// (world/SequenceRecording.h) and the weather's particles
// (world/WeatherParticles.h).  The framework walks its lists and asks each
// gump through its virtual operations.  The weather's operations live
// beside the particles, in Weather.cpp.  InstallGumps installs one
// WorldGumps as all four; tests that run the world model with real gump
// lists do too (ScopedWorldGumps).
#pragma once

#include "Service.h"
#include "world/ObjectGumps.h"
#include "world/PlayAreaGumps.h"
#include "world/SequenceRecording.h"
#include "world/WeatherParticles.h"

class WorldGumps : public ObjectGumps,
                   public PlayAreaGumps,
                   public SequenceRecording,
                   public WeatherParticles {
public:
    void DeleteGump(CGump* gump) override;
    void CloseContainerGump(CGump* gump) override;
    void DeleteOwnedGumps(CGump** chain) override;
    void CloseStatusGumps(CMobile* mobile) override;
    void CloseObjectGump(CGump* gump) override;
    void ForgetObject(CDynamicObj* object) override;
    BOOL RebuildSortedView(CGump* containerGump) override;
    void AddToGump(CGump* containerGump, CObj* object) override;
    BOOL IsBulletinBoard(CGump* gump) override;
    void AddContents(CContainerObj* holder, const RECT& area) override;
    void RemoveFromShopGumps(CMobile* vendor, M_DWORD serial, BOOL firstOnly) override;
    void InvalidatePaperdolls(CMobile* mobile) override;
    void RenderRadar() override;
    M_DWORD GetTradeSerial(CGump* tradeGump) override;
    CGump* FindHolderGump(CContainerObj* holder, BOOL worn) override;
    void BringToFront(CGump* gump) override;
    CGump* OpenAmountGump(CDynamicObj* stack) override;
    void CloseContainersOutOfReach() override;
    BOOL IsMouseNearPlayer() override;
    void ScrollMissiles(int dx, int dy) override;
    void UpdateBarkPositions() override;
    BOOL IsRecordingSequence() override;
    void RecordAnimation(const M_BYTE* bytes, int length, CMobile* itself) override;

    void StartWeather() override;
    void ShutdownWeather() override;
    void UpdateWeather() override;
    void ScrollWeather(int dx, int dy) override;
    void StopWeather() override;
    void SetWeather(int type, int count, int temperature) override;
};

// The gump framework's installation, which main makes in its start-up
// order: its side of the world model, the weather with it (WorldGumps as
// each of the world model's interfaces it answers).
void InstallGumps();

// Installs a WorldGumps as each of those interfaces for one scope.
using ScopedWorldGumps =
    tw::ScopedServices<ObjectGumps, PlayAreaGumps, SequenceRecording, WeatherParticles>;

// Test support: the framework's lists and slots back to empty (the focus,
// the top-level list, the manager's slots, the sequence being recorded and
// the speech line).
void ResetGumpFramework();
