/*
 * Turns clicks on the layer's buttons and releases of the back and menu keys into calls of the
 * callbacks it was given. A click and a back key press meet in onMenuButtonClick, which first
 * switches the sound if the music button was hit and then passes the click on. The key times and
 * the back key switch are static, so a press that one toolbar accepts holds off the others.
 */
#include "framework/platform/TRToolbar.h"

#include "engine/events/EventDispatcher.h"
#include "framework/node/KXButton.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

constexpr int kKeyDebounceMs = 800;
constexpr const char* kDefaultMusicOnFile = "button/music_def_on.png";
constexpr const char* kDefaultMusicOffFile = "button/music_def_off.png";

}  // namespace

TRToolbar* TRToolbar::create(TouchCallback onClick) { return engine::create<TRToolbar>(std::move(onClick)); }

TRToolbar* TRToolbar::createBackKey(std::function<void()> onBackKey) {
    TRToolbar* toolbar = create(nullptr);
    if (toolbar) toolbar->setOnBackKey(std::move(onBackKey));
    return toolbar;
}

void TRToolbar::resetKeys() {
    s_backKeyEnabled = true;
    s_keyBackClickedTime = s_keyMenuClickedTime = 0;
}

bool TRToolbar::init(TouchCallback onClick) {
    if (!KXLayer::init()) return false;
    KeyListener* keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    EventDispatcher::instance().addListener(keys, this);
    onClick_ = std::move(onClick);
    return true;
}

KXButton* TRToolbar::addButton(const std::string& file, float x, float y, int tag, float scale, const char* separator,
                               const char* suffix, int z, int priority) {
    KXButton* button = createWidgetButton(file, tag, scale, separator, suffix, priority);
    button->setPosition(x, y);
    button->setOnClick([this](Node* node, KXTouchEvent* event) { onMenuButtonClick(node, event); });
    addChild(button, z);
    return button;
}

KXButton* TRToolbar::getButtonByTag(int tag) const { return getChildByTag<KXButton>(tag); }

void TRToolbar::setMusicButtonFile(std::string onFile, std::string offFile) {
    musicOnFile_ = std::move(onFile);
    musicOffFile_ = std::move(offFile);
}

void TRToolbar::musicButtonStatus() {
    KXButton* button = getButtonByTag(kMusicButtonTag);
    if (!button) return;
    const bool muted = KXUtils::getIsBGMusicMute();
    // Each state falls back by itself: with only an on-picture set, the muted state still shows
    // the default off-picture.
    std::string file = muted ? musicOffFile_ : musicOnFile_;
    if (file.empty()) file = muted ? kDefaultMusicOffFile : kDefaultMusicOnFile;
    button->loadSpriteTexture(file, /*async=*/false, /*premultiply=*/true);
}

void TRToolbar::onMenuButtonClick(Node* node, KXTouchEvent* event) {
    if (node && node->getTag() == kMusicButtonTag) {
        // Both mutes follow the music's flag. If the music is on and the effects are already
        // muted, the click mutes both, and the next one turns both on.
        const bool mute = !KXUtils::getIsBGMusicMute();
        KXUtils::setIsBGMusicMute(mute);
        KXUtils::setIsEffectMute(mute);
        musicButtonStatus();
    }
    // The call runs on a copy, so a callback that replaces onClick_ doesn't destroy the function
    // it is running in.
    if (const TouchCallback onClick = onClick_) onClick(node, event);
}

void TRToolbar::onKeyReleased(KeyCode key, Event*) {
    if (!KXUtils::isVisibleInParent(this)) return;
    if (key == KeyCode::Back && s_backKeyEnabled) handleBackKey();
    if (key == KeyCode::Menu && KXUtils::passThrottle(s_keyMenuClickedTime, kKeyDebounceMs)) {
        KXUtils::callaction_void(KX_ACTION_EXIT_PROMPT);
    }
}

void TRToolbar::onEnter() {
    KXLayer::onEnter();
    musicButtonStatus();
}

KXButton* TRToolbar::findBackButton() const {
    // The order decides, and only presence counts: a close button that is hidden or disabled still
    // comes before a back button.
    for (const int tag : {kCloseButtonTag, kSecondBackButtonTag, kBackButtonTag}) {
        if (KXButton* button = getButtonByTag(tag)) return button;
    }
    return nullptr;
}

void TRToolbar::handleBackKey() {
    // The reference keeps the button alive while its click runs, even if the callback removes it
    // from the layer.
    const RefPtr<KXButton> button = findBackButton();
    // This must come before the throttle. A toolbar with nothing to do would otherwise use up the
    // shared 800 ms, and the one behind it would miss the press.
    if (!button && !onBackKey_) return;
    if (!KXUtils::passThrottle(s_keyBackClickedTime, kKeyDebounceMs)) return;
    // A hidden or disabled button is skipped, but the press still counts and onBackKey_ still
    // runs.
    if (button && button->isEnabled() && (invisibleBackKey_ || KXUtils::isVisibleInParent(button))) {
        onMenuButtonClick(button, nullptr);
    }
    if (const std::function<void()> onBackKey = onBackKey_) onBackKey();
}

}  // namespace tavvy
