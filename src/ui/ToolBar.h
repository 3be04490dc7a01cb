/*
 * Declares a layer that owns the arrow's slide state and two optional callbacks, one run after the
 * information dialog opens and one after it closes. Call init before anything else, since it
 * creates the bar that the other methods use.
 */
#pragma once

#include "framework/node/KXLayer.h"

namespace tavvy {

class KXSprite;
class TRToolbar;

/// A home screen's information and music buttons, which an arrow slides out of view and back.
class ToolBar : public KXLayer {
public:
    bool init() override;

    void setOnDialogOpendCallBack(std::function<void()> callback) { onDialogOpened_ = std::move(callback); }
    void setOnDialogCloseCallBack(std::function<void()> callback) { onDialogClosed_ = std::move(callback); }

    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    // Shown and Hidden are the resting states in which the arrow responds; Showing and Hiding last
    // as long as a slide.
    enum class State { Showing = 1, Shown, Hiding, Hidden };

    void initToolBar();
    void initArrowButton();
    void resetToolBarMusicPos();
    void onArrowButtonClick(KXSprite& arrow);
    void onShowToolBarEnded() { state_ = State::Shown; }
    void onHideToolBarEnded() { state_ = State::Hidden; }
    void onToolbarClick(Node* button, KXTouchEvent* event);
    void showInfoDialog();
    void onDialogClosed();
    static void showMoreGameButton();
    static void onPlayButtonSound();

    State state_ = State::Shown;
    // Null until init, then a child of this layer.
    TRToolbar* bar_ = nullptr;
    std::function<void()> onDialogOpened_;
    std::function<void()> onDialogClosed_;
};

}  // namespace tavvy
