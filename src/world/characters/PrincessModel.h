#pragma once

#include <span>

#include "world/characters/ModelBase.h"
#include "world/characters/Outfit.h"
#include "world/hub/EntityItemType.h"

namespace tavvy {

struct OutfitSlot;

/// Tavvy, in the outfit that the child has saved. Her sounds are off until a scene turns them on.
///
/// The outfit lives in the settings, not in this object: she wears a tail exactly when one is saved.
class PrincessModel : public ModelBase {
public:
    static constexpr const char* kSkeleton = "game/skeleton/p002/tavvymermaid/tavvymermaid";
    static constexpr const char* kMermaidIdleAnimation = "aniMermaidIdle";
    /// The standby animations that suit legs, and those that suit a tail.
    static const Names& standingAnimations();
    static const Names& mermaidAnimations();

    /// Never null.
    static PrincessModel* create(bool playIdle = true);

    explicit PrincessModel(bool playIdle);

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float seconds) override;

    // ---- Putting on. With `save` it is the child's choice: it is stored and she reacts. ----

    /// Rebuilds the whole look from the saved keys. An empty key is the first style.
    void onHairChanged(const std::string& key, bool save);
    /// Takes the tail off. An empty key is the first dress.
    void onDressChanged(const std::string& key, bool save);
    /// Takes dress and shoes off; the shoes come back with the next dress.
    void onFishTailChanged(const std::string& key, bool save);
    void onHeaddressChanged(const std::string& key, bool save);
    void onGlassChaned(const std::string& key, bool save);
    void onShoesChanged(const std::string& key, bool save);
    void onBraceleChanged(const std::string& key, bool save);
    void onAccessoryChanged(const std::string& key, bool save);
    void restoreSavedStatus();
    /// Everything but the hair.
    void restoreSavedMakeItem();
    static bool isPrincessDressedFishTail();

    // ---- Taking off. The first four also forget the saved key. ----

    void cleanupAccessory();
    void cleanupGlass();
    void cleanupHeaddress();
    void cleanupBracele(const std::string& key);
    void cleanupShoes(const std::string& key, bool clearSaved);
    void cleanupDress(const std::string& key);
    void cleanupFishTail();

    // ---- Animations ----

    /// With a tail, any animation not made for one is replaced by a random one that is, unless that is switched off.
    void playAnimation(const std::string& name, bool loop, int track = kBodyTrack) override;
    bool getEnforcePlayFishAni() const { return enforcePlayFishAni_; }
    void setEnforcePlayFishAni(bool enforce) { enforcePlayFishAni_ = enforce; }
    /// With a tail, first switches to the mermaid's standby and idle animations.
    void startPlayStandByAnimationSchedule(float seconds) override;
    void playPrincessIdleAni();
    /// Poses her at once at the end of her idle animation, for a picture.
    void seekAnimation();

    void playMakeUpEndAniAndParticle(MakeItemType part, bool play, const std::string& animation);
    void playFishTailAniAndParticle(bool play);
    /// A burst, and sparkles that spiral up around her.
    void playMakeupParticle(const std::string& file);
    /// Plays the sound, and then no other through this call for `seconds`.
    void playMakeupSound(const std::string& soundId, float seconds);
    void setPrincessPlaySound(bool play) { setplaySound(play); }

    // ---- The bubble in which she proposes a game, 1 to 12 ----

    void showBubble(const std::string& iconFile, float scale) override;
    /// The dress-up room the first time, later any game but the last one proposed.
    void showRandomIconBubble(bool first);
    void initBubbleFromGameIndex(int group);
    /// The same draw among these games; 0 for none.
    int getNoRepeatRandomChildOfVector(const std::vector<int>& groups);
    EntityItemType getItemBubbleType() const { return itemBubbleType_; }
    void setItemBubbleType(EntityItemType type) { itemBubbleType_ = type; }

protected:
    /// Hook: an animation has passed one of its event keys.
    virtual void onSkeletonHandEvent(int track, const SkeletonEvent& event) {}

private:
    void showInSlot(const std::string& slot, const std::string& file);
    void showInSlots(std::span<const OutfitSlot> slots, const std::string& folder);
    void emptySlots(std::span<const OutfitSlot> slots);
    void showTail(const std::string& tailFile, const std::string& topFile);
    void takeOff(MakeItemType part, std::initializer_list<const char*> slots);
    void putOnPicture(MakeItemType part, const std::string& slot, const std::string& key, bool save);
    void finishChange(MakeItemType part, const std::string& key, bool save);
    void playSpiral();
    Vec2 feet() const;

    bool enforcePlayFishAni_ = true;
    /// Changes since her last compliment.
    int makeupCount_ = 0;
    EntityItemType itemBubbleType_ = EntityItemType::None;
    bool makeupSoundPlaying_ = false;
    float makeupSoundElapsed_ = 0;
    float makeupSoundDuration_ = 0;
};

}  // namespace tavvy
