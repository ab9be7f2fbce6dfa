// What the world model and the network core ask of the effect sequence
// being recorded.
//
// While the gump framework records an effect sequence (the sequence message
// began one), a mobile's animations go into it as its animation records
// instead of playing.  The sequence is the framework's (gumps/Sequence.h);
// it implements this interface (WorldGumps, gumps/WorldGumps.h),
// InstallGumps installs it and tests install recording doubles.
#pragma once

#include "Service.h"
#include "TWTypes.h"

class CMobile;

class SequenceRecording {
public:
    static constexpr const char* kServiceName = "SequenceRecording";
    // The installed implementation.
    static SequenceRecording& Get() { return tw::Service<SequenceRecording>::Get(); }
    virtual ~SequenceRecording() = default;

    virtual BOOL IsRecordingSequence() = 0;
    // An animation record (its mobile by serial, then its values).  With
    // itself, the step plays on that mobile alone, never on another the
    // record's serial would find: a dying mobile's serial is the client's
    // own mark, which a server may give another mobile too.
    virtual void RecordAnimation(const M_BYTE* bytes, int length, CMobile* itself) = 0;
};
