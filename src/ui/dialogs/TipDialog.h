#pragma once

#include <string>

#include "framework/platform/TRModalDialog.h"

namespace tavvy {

class KXLayerJson;

/// A modal dialog that shows one layout in the middle of the window and keeps the banner away while it is open.
/// It removes itself after closing.
class LayoutDialog : public TRModalDialog {
public:
    virtual bool initFromJsonFile(const std::string& file);

    KXLayerJson* getLayerJson() const { return layout_; }
    void setLayerJson(KXLayerJson* layout) { layout_ = layout; }

    void onEnter() override;

protected:
    bool isBannerOwed() const;

private:
    KXLayerJson* layout_ = nullptr;
    bool bannerWasVisible_ = false;
};

/// The game's pop-up, with the layout's optional sprites "yes" and "no" as buttons. The back key presses "no".
class TipDialog : public LayoutDialog {
public:
    using Callback = std::function<void(TipDialog*)>;

    /// Above everything but the curtain, in the running scene.
    static constexpr int kTopZ = 9999;

    /// Hidden until `show`. Null when the layout can't be loaded.
    static TipDialog* create(const std::string& file);
    virtual bool init(const std::string& file);

    void setOnOkCallBack(Callback callback) { onOk_ = std::move(callback); }
    void setOnCloseCallBack(Callback callback) { onClose_ = std::move(callback); }

    using TRModalDialog::show;
    void show(TRModalDialogAnimationType type) override;
    /// Adds the dialog to `parent`, or to the running scene for null, and shows it with the elastic animation.
    void popUp(Node* parent = nullptr, int z = kTopZ);
    /// Closes without a sound or a callback.
    void closeMySelf();

    /// `button` and `event` may be null.
    virtual void onClickOkButton(Node* button, KXTouchEvent* event);
    virtual void onClickClose(Node* button, KXTouchEvent* event);
    void doEventClickOk();
    void doEventClickClose();

protected:
    virtual void initButtonEvent();

private:
    void press(Node* button, const char* sound, void (TipDialog::*report)());

    Callback onOk_;
    Callback onClose_;
};

}  // namespace tavvy
