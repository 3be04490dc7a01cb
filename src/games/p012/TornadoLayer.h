#pragma once

#include "framework/node/KXLayer.h"

namespace tavvy {

class AnimalLayer;
class KXSkeletonAnimation;

/// The whirlwind of the hunt. It sweeps along a path as soon as it enters, and whirls away the animals handed to it.
class TornadoLayer : public KXLayer {
public:
    /// Null if its skeletons are missing.
    static TornadoLayer* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    /// Sorts the wind by depth. It runs only if an owner schedules it.
    void update(float seconds) override;

    void playBezierAction();
    /// Pins the animal to a whirl of its own, at whose end it vanishes.
    void bindAnimalIntoLayer(AnimalLayer* animal);
    /// Lets every caught animal go back into the hunt.
    void removeBindAnimalLayer();

private:
    KXSkeletonAnimation* addWhirl();
    void onPointSkeletonHandEvent(const std::string& value, Node* animal);

    Vec2 lastPosition_;
    KXSkeletonAnimation* wind_ = nullptr;
    /// Each has its animal as its user object.
    RefVector<KXSkeletonAnimation> bindSkeletons_;
};

}  // namespace tavvy
