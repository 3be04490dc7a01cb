#pragma once

#include <string>
#include <type_traits>

#include "app/PBase.h"
#include "framework/node/KXSprite.h"

namespace tavvy {
class GuestModel;
class ModelBase;
}  // namespace tavvy

/// What the scenes of the spa share: the way back to the terrace, and the guest who lies on the cushion.
namespace tavvy::spa {

/// The argument of the terrace when a treatment is over; the terrace itself comes back in a `GameSelect`.
inline constexpr int kReturnVisit = 1;
/// The argument of a treatment on a guest: the mat of her lounger, whose user ref is the guest.
using MatArgument = RefPtr<KXSprite>;

inline constexpr int kBurstZ = 100;
inline constexpr float kStandbySeconds = 15;
/// Taps on a character's face react at most once in `kReactionMilliseconds`, counted under this key.
inline constexpr const char* kReactionKey = "clicktavro";
inline constexpr int kReactionMilliseconds = 2000;

/// From a scene's start to the guest's first words.
inline constexpr float kVoiceWait = 2;
/// The tutorial finger's rest between two showings.
inline constexpr float kHintPause = 6;
/// A tool that asks to be taken bounces in steps of this many seconds, `kBounceRounds` times.
inline constexpr float kBounceStep = 0.15f;
inline constexpr int kBounceRounds = 2;
/// A tool let go away from its target goes home in this time.
inline constexpr float kFlyBackSeconds = 0.5f;
/// A jug or a bowl moves over what it pours into, waits a moment, then pours.
inline constexpr float kPourMoveSeconds = 0.3f;
inline constexpr float kPourWait = 0.2f;

inline constexpr const char* kStarParticles = "particles/yellowstar.plist";
inline constexpr const char* kMagicParticles[] = {"particles/magic.plist", "particles/magic002.plist",
                                                  "particles/magic003.plist"};

/// The step after `step`, for the scenes' `enum class` steps, which count up one by one.
template <typename Step>
constexpr Step nextStep(Step step) {
    return static_cast<Step>(static_cast<std::underlying_type_t<Step>>(step) + 1);
}

/// The lying guest shown for a character of the terrace, seen from behind; 0 for a character without one.
int backModelOf(int modelNo);
/// The guest of a treatment when there is no mat: the one seen from behind by default.
inline constexpr int kDefaultBackModel = 11;

/// The guest from behind, with her standby animations and her tap reactions.
GuestModel* createLyingGuest(int backModel);

/// For a treatment on a lounger: shows the mat on the cushion and gives the guest who lies on it, at the place of the
/// layout's placeholder. Null, with a log line, for a mat whose character has no back view.
GuestModel* layGuestOnCushion(PBase& scene, const SceneArgument& argument, KXSprite* cushion, Node* placeholder);

/// Returns to the terrace, which rebuilds itself from the command that the tap queued.
void backToTerrace();

}  // namespace tavvy::spa
