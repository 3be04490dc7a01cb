#pragma once

#include <string>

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
/// Taps on a character's face react at most this often.
inline constexpr const char* kReactionKey = "clicktavro";

inline constexpr const char* kStarParticles = "particles/yellowstar.plist";
inline constexpr const char* kMagicParticles[] = {"particles/magic.plist", "particles/magic002.plist",
                                                  "particles/magic003.plist"};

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
