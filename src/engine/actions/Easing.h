#pragma once

namespace engine {

/// The numbers 0 to 27 are the ones that layout files use.
enum class Easing {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircleIn,
    CircleOut,
    CircleInOut,
    ElasticIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    BackIn,
    ElasticOut,
    ElasticInOut,
};

/// The easing that a layout file means by this number; linear for an unknown one.
Easing easingFromNumber(int number);

/// Bends progress `t`: exactly 0 at 0 and exactly 1 at 1; back and elastic curves overshoot in between.
float applyEasing(Easing easing, float t);

}  // namespace engine
