#pragma once

#include <cstdint>

#include "framework/core/AppEventArgs.h"

namespace Pellimorne::Framework::Audio {

// A sound played with an event id finished one pass of its clip. EventType is that event id,
// LoopCount the passes completed before this one, MusicId the audio id.
class OnAudioClipStepFinishEventArgs
    : public Event::AppEventArgsOf<OnAudioClipStepFinishEventArgs> {
public:
    static OnAudioClipStepFinishEventArgs* Create(int32_t callBackEventId, int32_t loopCount,
                                                  int32_t musicId) {
        OnAudioClipStepFinishEventArgs* e = Acquire();
        e->EventType = callBackEventId;
        e->LoopCount = loopCount;
        e->MusicId = musicId;
        return e;
    }
    void Clear() override {
        EventType = -1;
        LoopCount = -1;
    }

    int32_t EventType = -1;
    int32_t LoopCount = -1;
    int32_t MusicId = 0;
};

}  // namespace Pellimorne::Framework::Audio
