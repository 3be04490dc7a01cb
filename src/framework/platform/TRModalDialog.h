#pragma once

#include "framework/node/KXLayer.h"
#include "framework/platform/WidgetBasics.h"

namespace engine {
class LayerColor;
}

namespace tavvy {

class TRToolbar;

enum class TRModalDialogAnimationType { Pop = 1, Ease = 2 };

/// Shows one node as a pop-up over a dimmed window, and keeps every touch outside it from what lies beneath.
///
/// It starts hidden. The content is enabled only from `show` until `close` begins.
class TRModalDialog : public KXLayer {
public:
    using DialogCallback = std::function<void(TRModalDialog*)>;

    /// For `close`: the animation that the dialog was shown with.
    static constexpr int kSameAnimation = -1;

    static TRModalDialog* create(KXBase* content, bool removeOnClose);

    using KXLayer::init;
    virtual bool init(KXBase* content, bool removeOnClose);

    /// Does nothing while the dialog is visible, which it still is for a moment after `close`.
    virtual void show(TRModalDialogAnimationType type) { show(static_cast<int>(type)); }
    virtual void show(int type);
    /// Does nothing unless the content is enabled.
    virtual void close(int type = kSameAnimation);
    /// What the back key and a click outside do: presses the content's close button, or closes if there is none.
    virtual void invokeOrClose();

    bool isShowing() const { return isVisible(); }
    /// The show animation has finished.
    bool isShown() const { return isVisible() && shown_; }
    Node* getContentNode() const { return content_ ? content_->nodeInstance() : nullptr; }

    /// Runs when closing starts.
    void setOnDialogClose(DialogCallback callback) { onClose_ = std::move(callback); }
    void setOnDialogShown(DialogCallback callback) { onShown_ = std::move(callback); }
    /// These two share one callback: the later call wins.
    void setOnClickOutside(TouchCallback callback);
    void setClickOutsideClose(bool on);
    /// On at first.
    void setKeyEscapeClose(bool on);
    void setMaskOpacity(std::uint8_t opacity) { maskOpacity_ = opacity; }
    void setMaskDuration(float seconds) { maskDuration_ = seconds; }

    bool touchBegan(Touch* touch, Event* event) override;

protected:
    virtual void doShowMaskLayer();
    virtual void doShowAnimation(int type);
    virtual void onDialogShown();
    virtual void doHideMaskLayer();
    virtual void doEventClosed();
    virtual void doCloseHide();
    virtual void doCloseAnimation(int type);

    KXBase* getContent() const { return content_; }
    LayerColor* getMask() const { return mask_; }

private:
    void adoptContent(KXBase& content);
    void fadeMaskTo(int opacity);
    KXBase* findCloseButton() const;

    WeakPtr<KXBase> content_;
    LayerColor* mask_ = nullptr;
    TRToolbar* backKey_ = nullptr;
    std::uint8_t maskOpacity_ = 150;
    float maskDuration_ = 0.5f;
    bool removeOnClose_ = false;
    bool shown_ = false;
    int animationType_ = 0;
    DialogCallback onClose_;
    DialogCallback onShown_;
};

}  // namespace tavvy
