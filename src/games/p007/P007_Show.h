#pragma once

#include "games/p007/Donuts.h"

namespace tavvy {

class KXCanvas;
class KXLayer;

/// The last step of the donuts: the decorated donuts are eaten tap by tap, every tap taking a bite where it landed.
///
/// The bites are stamped into a hidden canvas that is drawn over the donuts so as to erase them, and the result is
/// rendered into the picture the child sees.
class P007_Show : public GameScene<P007_Show, GameNumber::DonutShow> {
public:
    /// The share of empty picture that offers the next button, and the one that ends the game.
    static constexpr float kNextShare = 0.4f;
    static constexpr float kEatenShare = 0.98f;

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    bool init() override;
    void initSceneJson(const std::string& file) override;
    bool isExistProgressBar() const override { return false; }
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;

    RenderTexture* getDonutTexture() const { return donutTexture_; }
    KXCanvas* getBiteCanvas() const { return biteCanvas_; }

private:
    static constexpr const char* kLayout = "game/json/p007_003.json";

    void initCanvas();
    void visitCanvas();
    Vec2 layerMiddle() const;
    bool isBiteOnDonut(Touch* touch) const;
    void onClickSceneJson(Node* node, KXTouchEvent* event);
    void onCompletedGame(bool clearAll);

    RenderTexture* donutTexture_ = nullptr;
    KXCanvas* biteCanvas_ = nullptr;
    bool ended_ = false;
};

}  // namespace tavvy
