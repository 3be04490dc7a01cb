/*
 * Carries requests from the game to the platform's host and brings its answers back. Requests go
 * straight through s_host; one that expects an answer first leaves its callback in a single shared
 * slot. Whatever the host reports enters at onPlatformCallback, which sorts out memory warnings
 * and custom events, then lets handleActionCallback try the known signals. What is left counts as
 * the answer to the pending request and waits in s_awaitingHandOff until handOffAnswer passes it
 * on. Most signals become events, posted with a short delay.
 */
#include <utility>

#include "engine/core/Boxed.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/platform/BridgeText.h"
#include "framework/platform/KXUtils.h"
#include "framework/platform/KXUtilsTimer.h"
#include "framework/platform/PlatformHost.h"

namespace tavvy {
namespace {

constexpr float kEventDelaySeconds = 0.1f;

struct HostCallback {
    int value = 0;
    std::string text;
    int code = 0;
};

PlatformHost* s_host = nullptr;
KXUtils::ActionCallback s_pendingCallback;
PlatformAction s_lastActionCallbackType = KX_ACTION_NONE;
HostCallback s_lastCallback;
// Kept apart from s_lastCallback, which a signal arriving before the hand-off would overwrite.
HostCallback s_awaitingHandOff;

void dispatch(const std::string& event, void* userData = nullptr) {
    EventDispatcher::instance().dispatchCustomEvent(event, userData);
}

template <class T>
void dispatchBoxed(const std::string& event, const T& value) {
    // The box lives only to the end of this statement, so a listener must copy the value out
    // during the dispatch and must read it as the same T.
    dispatch(event, makeRef<Boxed<T>>(value).get());
}

/// From "event name,event value".
void dispatchHostEvent(const std::string& text) {
    const size_t comma = text.find(bridge::kComma);
    // Only the first comma splits: "a,b,c" is event "a" with value "b,c". Text without a comma, or
    // with nothing before it, is dropped. Unlike the signals, this event goes out at once.
    if (comma != 0 && comma != std::string::npos) dispatchBoxed(text.substr(0, comma), text.substr(comma + 1));
}

void post(std::function<void()> dispatchEvents) {
    KXUtils::delayExecute(kEventDelaySeconds,
                          [dispatchEvents = std::move(dispatchEvents)](float) { dispatchEvents(); });
}

void postText(const char* event, const std::string& text) {
    // The text is copied for the delay, but `event` is kept as a bare pointer, so it has to be a
    // constant that outlives the wait.
    post([event, text] { dispatchBoxed(event, text); });
}

void postMoreGameEvent(std::string what) {
    // Listeners of this event get a plain char pointer, not a box, and it is valid only during the
    // dispatch. The lambda is mutable because data() must give a non-const pointer.
    post([what = std::move(what)]() mutable { dispatch(kMoreGameEvent, what.data()); });
}

void beginInterstitial(const std::string& text) {
    KXUtils::pauseGameSound();
    post([text] {
        dispatch(kEndTouchesEvent);
        dispatchBoxed(kInterstitialStartedEvent, text);
    });
    Director::instance().stopAnimation();
}

void endInterstitial(const std::string& text) {
    Director::instance().startAnimation();
    KXUtils::resumeGameSound();
    postText(kInterstitialClosedEvent, text);
}

}  // namespace

// The pointer is not owned and survives resetBridge, so a host that goes away must be replaced by
// null here first. With null, requests do nothing and queries return an empty string.
void KXUtils::setHost(PlatformHost* host) { s_host = host; }

void KXUtils::callaction_void(PlatformAction code, const std::string& text) {
    if (s_host) s_host->perform(code, text);
}

void KXUtils::callaction_void_callback(PlatformAction code, int value, const std::string& text,
                                       ActionCallback callback) {
    s_lastActionCallbackType = code;
    // Stored before the request goes out, because the host may answer from within request(). A
    // callback still waiting from an earlier request is replaced.
    s_pendingCallback = std::move(callback);
    if (s_host) s_host->request(code, value, text);
}

std::string KXUtils::callaction_retstr(PlatformAction code, const std::string& text) {
    return s_host ? s_host->query(code, text) : std::string();
}

void KXUtils::clearActionCallback() { s_pendingCallback = nullptr; }

PlatformAction KXUtils::getLastActionCallbackType() { return s_lastActionCallbackType; }

void KXUtils::onPlatformCallback(int value, const std::string& text, int code) {
    // Tested before the code, so this value is a memory warning whatever code comes with it.
    // Neither this nor a custom event touches s_lastCallback.
    if (value == kMemoryWarningValue) {
        if (Director::instance().isOpen()) Director::instance().getTextureCache().removeUnusedTextures();
        return;
    }
    if (code == static_cast<int>(PlatformSignal::CustomEvent)) return dispatchHostEvent(text);

    s_lastCallback = {value, text, code};
    if (handleActionCallback() || !s_pendingCallback) return;
    s_awaitingHandOff = s_lastCallback;
    KXUtilsTimer::instance().start();
}

bool KXUtils::handleActionCallback() {
    using enum PlatformSignal;
    const std::string& text = s_lastCallback.text;
    switch (static_cast<PlatformSignal>(s_lastCallback.code)) {
        case Quit: Director::instance().end(); break;
        case MoreGameShown: postMoreGameEvent("show"); break;
        case MoreGameClosed: postMoreGameEvent("close"); break;
        case MoreGameSelected: postMoreGameEvent("selected"); break;
        case PauseSound: pauseGameSound(); break;
        case AdsClosed:
        case ResumeSound: resumeGameSound(); break;
        case OfferwallReward: post([] { dispatchBoxed(kOfferwallEvent, s_lastCallback.value); }); break;
        case InterstitialStarted: beginInterstitial(text); break;
        case InterstitialClosed: endInterstitial(text); break;
        case InterstitialFailed: postText(kInterstitialFailedEvent, text); break;
        case AdsClicked: postText(kAdsClickEvent, text); break;
        case PermissionResult:
            // The answer says only yes or no, so the permissions come from the list the last
            // request stored. A refusal posts an empty text.
            postText(kAndroidPermissionEvent, text == bridge::kYes ? permission2Str(permissionListCache) : "");
            break;
        // False tells onPlatformCallback that the code is no signal and the answer belongs to the
        // pending request.
        default: return false;
    }
    return true;
}

void KXUtils::handOffAnswer() {
    // Both are copies, because the callback may send a new request, and the host may answer that at once.
    const HostCallback answer = std::exchange(s_awaitingHandOff, {});
    // The callback stays in its slot after the call, so further answers reach it too, until it is
    // cleared or replaced. If it was cleared during the wait, the answer is dropped.
    if (const ActionCallback callback = s_pendingCallback) callback(answer.value, answer.text);
}

void KXUtils::delayExecute(float seconds, std::function<void(float)> function) {
    KXUtilsTimer::delayExecute(seconds, std::move(function));
}

void KXUtils::resetBridge() {
    clearActionCallback();
    s_lastActionCallbackType = KX_ACTION_NONE;
    s_lastCallback = s_awaitingHandOff = {};
    KXUtilsTimer::instance().cancelAll();
}

}  // namespace tavvy
