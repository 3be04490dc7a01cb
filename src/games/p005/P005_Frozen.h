#pragma once

#include "games/p005/Kitchen.h"

namespace tavvy {

/// The third step of the ice lollies: the tray is pushed into the freezer, and the switch freezes it.
class P005_Frozen : public kitchen::Step<P005_Frozen, GameNumber::LollyFreeze> {
public:
    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    bool init() override { return initWithLayout(kLayout); }
    void initSceneJson(const std::string& file) override;
    void onGameIntoNormalState() override;
    void onFingerMoveBegin(NoviceFinger* finger) override { kitchen::aimFingerAtSwitch(*finger, switchOff_); }

private:
    static constexpr const char* kLayout = "game/json/p005_frozen.json";

    bool findNodes();
    void askForTray();
    bool onFrozenTouchAble(Node*, KXTouchEvent*);
    bool onFrozenTouchMove(Node*, KXTouchEvent* event);
    void onFrozenTouchEnd(Node*, KXTouchEvent*);
    void shutDoor();
    void onSwitchClick(Node*, KXTouchEvent*);
    void changeSwtich(bool on);
    void beginFrozen();
    void endFrozen();
    void openDoor();
    void gameEnd() override;

    KXSprite* tray_ = nullptr;
    KXSprite* shelfMarker_ = nullptr;
    /// The door is two pictures, which change places while it is edge-on.
    KXSprite* doorInside_ = nullptr;
    KXSprite* doorOutside_ = nullptr;
    KXSprite* switchOff_ = nullptr;
    KXSprite* switchOn_ = nullptr;
    KXSprite* arrow_ = nullptr;
    KXSprite* clockHand_ = nullptr;
    KXSprite* frost_ = nullptr;
    KXSprite* frozenInside_ = nullptr;
    KXSprite* mist_ = nullptr;
    bool playable_ = false;
    bool trayPushed_ = false;
};

}  // namespace tavvy
