#pragma once

#include <string>
#include <vector>

#include "framework/node/KXLayer.h"
#include "framework/platform/WidgetBasics.h"

namespace tavvy {

/// Shows a screenshot in a frame, with a row of buttons under it. While it shows, it takes every touch.
class TRSnapshotLayer : public KXLayer {
public:
    /// The callback gets every button's click; the back key counts as the close button, with a null event.
    static TRSnapshotLayer* create(TouchCallback onButtonClick);

    using KXLayer::init;
    bool init(TouchCallback onButtonClick);
    void setOnButtonClick(TouchCallback callback) { onButtonClick_ = std::move(callback); }

    /// The button tagged kBackButtonTag closes the preview; the others form the row. `show` places them all.
    /// One that is hidden when the layer first enters a scene stays hidden.
    KXButton* addButton(const std::string& file, int tag, float scale = 1, float x = 0, float y = 0,
                        const char* separator = nullptr, const char* suffix = nullptr, int priority = 0);

    /// Each takes a new last screenshot (see KXUtils::captureScreen) and shows it.
    void snapShow(Node* node, const Rect& rect, bool cameraEffect, bool frameSize);
    void snapShow(Node* node, bool cameraEffect, bool frameSize);
    void snapShow(const std::string& file, bool cameraEffect);
    /// A null texture shows nothing.
    void show(Texture* texture, bool cameraEffect);
    void hide(bool notify);

    void setControlVisibleEnabled(bool on);
    /// A flash, after which the picture and its controls appear.
    void playCameraEffect();

    /// The frame's x scale in a portrait window, and its y scale in a landscape one.
    void setScaleToWidth(float scale) { scaleToWidth_ = scale; }
    void setScaleToHeight(float scale) { scaleToHeight_ = scale; }
    Sprite* getSnapshotSprite() const { return snapshot_; }

    void onEnter() override;

private:
    void layOutPortrait(Size picture);
    void layOutLandscape(Size picture);
    void layOutButtons();
    void shrinkToFit();
    void onButtonClick(Node* button, KXTouchEvent* event);
    void onCameraEffectEnded() { setControlVisibleEnabled(true); }

    float scaleToWidth_ = 1;
    float scaleToHeight_ = 1;
    bool firstEnter_ = true;
    Sprite* snapshot_ = nullptr;
    Sprite* flash_ = nullptr;
    Sprite* background_ = nullptr;
    KXButton* closeButton_ = nullptr;
    std::vector<KXButton*> buttons_;
    TouchCallback onButtonClick_;
};

}  // namespace tavvy
