#pragma once

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "framework/node/KXSprite.h"

namespace tavvy {

/// The first step of the cotton candy: a wheel of seven candy kinds turns under the finger, and the kind that is
/// tapped is the one to be made. The last kind costs stars until it has been bought.
class P006_Select : public GameScene<P006_Select, GameNumber::CandySelect> {
public:
    static constexpr int kKindCount = 7;
    /// The chosen kind, 1 to 7, for every later step. Kept for the whole run, never saved.
    static inline int s_selectedMarType = 1;

    /// "007" for kind 7: the kind's part of asset paths.
    static std::string kindDigits();

    bool init() override;
    void initGameState() override;
    void onGameIntoNormalState() override;
    bool isExistProgressBar() const override { return false; }

    /// The delayed start of a drag spin; the argument is unused.
    void beginRotate(float);
    /// Advances the spin speed by one frame; gives it in degrees a frame, signed by the direction.
    float rotateRigid(float dt, Node* unused = nullptr);
    /// Whether the middle x of the touch lies at or beyond both ends (`above`), or at or short of both.
    bool isAddorReduce(bool above) const;

    void initLockItem();
    void initLockItemFromLockHelper(const char* holderName, const char* itemKey, int kind);
    void initLockOnScrollLayer(KXBase* holder, const std::string& itemKey);
    /// The choice itself; also what the lock runs once the stars are paid.
    void onClickUnLockedItem(Node* holder, KXTouchEvent* event);

private:
    void initWheelTouch();
    void initKindItems();
    void onClickKind(Node* item, KXTouchEvent* event);
    void rotateWheel(float dt);

    bool onWheelTouchBegan(Touch* touch, Event*);
    void onWheelTouchMoved(Touch* touch, Event*);
    void onWheelTouchEnded(Touch*, Event*);

    bool isRotating_ = false;
    bool isTouching_ = false;
    bool isAccelerating_ = false;
    /// False turns the wheel clockwise.
    bool isReverse_ = false;
    float rotateSpeed_ = 0;
    float rotateAccel_ = 5;
    Vec2 touchBeganPoint_;
    Vec2 touchMovePoint_;
    std::vector<float> touchXList_;
    KXSprite* wheelSprite_ = nullptr;
};

}  // namespace tavvy
