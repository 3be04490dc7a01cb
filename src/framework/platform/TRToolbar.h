#pragma once

#include <string>

#include "engine/events/Event.h"
#include "framework/node/KXLayer.h"
#include "framework/platform/WidgetBasics.h"

namespace tavvy {

class KXButton;

/// A layer of buttons with one click callback. It works the music button, and is the only listener to the device's
/// keys.
///
/// All toolbars share one debounce, so a key press goes to the frontmost visible toolbar that can use it.
class TRToolbar : public KXLayer {
public:
    static TRToolbar* create(TouchCallback onClick);
    /// A toolbar without buttons, only there to hear the back key.
    static TRToolbar* createBackKey(std::function<void()> onBackKey);
    /// For all toolbars. The menu key is not affected.
    static void setBackKeyEnabled(bool enabled) { s_backKeyEnabled = enabled; }
    /// Enables the back key and forgets earlier presses.
    static void resetKeys();

    using KXLayer::init;
    virtual bool init(TouchCallback onClick);

    /// `separator` and `suffix` name the button's pressed picture; null for none.
    KXButton* addButton(const std::string& file, float x, float y, int tag, float scale = 1,
                        const char* separator = nullptr, const char* suffix = nullptr, int z = 0, int priority = 0);
    KXButton* getButtonByTag(int tag) const;

    void setMusicButtonFile(std::string onFile, std::string offFile);
    /// Makes the music button show whether the music is on.
    void musicButtonStatus();
    void resetMusicButtonStatus() { musicButtonStatus(); }

    /// Runs after the back button, if there is one, was pressed by the key.
    void setOnBackKey(std::function<void()> callback) { onBackKey_ = std::move(callback); }
    /// Lets the back key press a hidden back button.
    void setInvisibleBackKey(bool on) { invisibleBackKey_ = on; }

    /// Every button's click ends here. The event is null when a key or the menu itself pressed the button.
    virtual void onMenuButtonClick(Node* node, KXTouchEvent* event);
    virtual void onKeyReleased(KeyCode key, Event* event);
    void onEnter() override;

private:
    static inline bool s_backKeyEnabled = true;
    static inline std::int64_t s_keyBackClickedTime = 0;
    static inline std::int64_t s_keyMenuClickedTime = 0;

    KXButton* findBackButton() const;
    void handleBackKey();

    std::string musicOnFile_;
    std::string musicOffFile_;
    TouchCallback onClick_;
    std::function<void()> onBackKey_;
    bool invisibleBackKey_ = false;
};

}  // namespace tavvy
