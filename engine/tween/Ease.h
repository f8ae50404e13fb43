#pragma once

namespace Engine {

// The easing curves of the tweening stand-in. Out is the default.
enum class Ease {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // The value runs to the end and back a number of times (the overshoot, rounded, at least
    // 1), ending at the end; the in and out forms speed the passes up or slow them down.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// The eased fraction at t (0 to 1; 0 gives 0 and 1 gives 1 for every curve). `overshoot` is the
// back curves' overshoot, the elastic curves' amplitude and the flash curves' pass count;
// `period` is the elastic curves' period.
float EaseValue(Ease ease, float t, float overshoot = 1.70158f, float period = 0);

}  // namespace Engine
