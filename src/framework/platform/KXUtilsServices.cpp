/*
 * Turns calls for dialogs, links, mail, photo sharing, video, camera, recording, notifications,
 * analytics and haptics into a `KX_ACTION_` code plus one string of parameters. Calls that take a
 * callback go through `callaction_void_callback`, which also carries a number; the plain dialogs
 * share that route with an empty callback, and the others use `callaction_void`. Outer fields are
 * joined with `kBar` and a list inside a field with commas, so the order of the fields is part of
 * each action's contract. The code keeps no state of its own.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "framework/platform/BridgeText.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {

using namespace bridge;

namespace {

constexpr const char* kAlbumPageLink = "https://tavro.example/album";
constexpr int kNoValue = -1;

// A null title leaves the message as a single field, while an empty title still adds a first
// field.
std::string withTitle(const char* title, const std::string& message) {
    return title ? join(kBar, {title, message}) : message;
}

// Coordinates lose their fraction before the conversion, so 10.9 is converted as 10. The four
// results are joined by commas, which keeps a rectangle in one field of a list joined with `kBar`.
std::string toPixels(const Rect& rect) {
    return format("%d,%d,%d,%d", KXUtils::design2RuntimeX(std::trunc(rect.origin.x), KXAlignment::FrameStart),
                  KXUtils::design2RuntimeY(std::trunc(rect.origin.y), KXAlignment::FrameStart),
                  KXUtils::design2RuntimeW(std::trunc(rect.size.width)),
                  KXUtils::design2RuntimeH(std::trunc(rect.size.height)));
}

// Goes through the camera action with an empty text and all five flags off. What sets the request
// apart is the last field, where source and option are joined with `kComma` so that they count as
// one `extra`.
void selectPhoto(const char* source, int value, KXUtils::ActionCallback callback, bool option) {
    KXUtils::showARCamera(value, "", false, false, false, false, std::move(callback), false,
                          join(kComma, {source, flag(option)}));
}

}  // namespace

// The empty callback and `kNoValue` mark a message from which the caller expects no answer.
void KXUtils::showMessage(const std::string& message) {
    callaction_void_callback(KX_ACTION_MESSAGE, kNoValue, message, {});
}

void KXUtils::showMessage(const char* title, const std::string& message) { showMessage(withTitle(title, message)); }

void KXUtils::showMessageYesNo(const std::string& text, int value, ActionCallback callback) {
    callaction_void_callback(KX_ACTION_MESSAGE_YES_NO, value, text, std::move(callback));
}

// The title travels inside the text, so with or without it the same action is sent, and value and
// callback pass through unchanged.
void KXUtils::showMessageYesNo(const char* title, const std::string& message, int value, ActionCallback callback) {
    showMessageYesNo(withTitle(title, message), value, std::move(callback));
}

void KXUtils::showMessage3Button(const std::string& text, int value, ActionCallback callback) {
    callaction_void_callback(KX_ACTION_MESSAGE_3_BUTTON, value, text, std::move(callback));
}

// A null title still takes up an empty first field, so the message is always second and the first
// button third. A null button adds no field: no title, "Save?", "Yes", "No" and a null third
// button give four fields, the first one empty.
void KXUtils::showMessage3Button(const char* title, const std::string& message, const std::string& button1,
                                 const char* button2, const char* button3, int value, ActionCallback callback) {
    std::vector<std::string> fields{title ? title : "", message, button1};
    if (button2) fields.emplace_back(button2);
    if (button3) fields.emplace_back(button3);
    showMessage3Button(join(kBar, fields), value, std::move(callback));
}

void KXUtils::showAwardDialog(const std::string& first, const std::string& second) {
    callaction_void(KX_ACTION_SHOW_AWARD_DIALOG, join(kBar, {first, second}));
}

void KXUtils::showForParentDialog(const std::string& appId, const std::string& link) {
    callaction_void(KX_ACTION_SHOW_PARENT_DIALOG, join(kBar, {appId, link}));
}

void KXUtils::showVerificationDialog(int number) {
    callaction_void(KX_ACTION_SHOW_VERIFICATION_DIALOG, std::to_string(number));
}

void KXUtils::openURL(const std::string& link) { callaction_void(KX_ACTION_OPEN_URL, link); }

// Only a null link selects the default page; an empty string is passed on as it is.
void KXUtils::openAlbumPage(const char* link) { openURL(link ? link : kAlbumPageLink); }

void KXUtils::sendEMail(const std::string& recipient, const std::string& subject, const std::string& body,
                        const std::string& attachment) {
    callaction_void(KX_ACTION_SEND_EMAIL, join(kBar, {recipient, subject, body, attachment}));
}

// The application id is the last parameter but the first field of the payload.
void KXUtils::facebookUploadPhoto(const std::string& photo, const std::string& message, const std::string& appId) {
    callaction_void(KX_ACTION_SHARE_PHOTO, join(kBar, {appId, photo, message}));
}

void KXUtils::sharePhoto(const std::string& photo, const std::string& message, const std::string& appId) {
    facebookUploadPhoto(photo, message, appId);
}

// The two unnamed parameters are ignored, and the application id is sent as an empty field.
void KXUtils::richSharePhoto(const std::string& photo, const std::string& message, const std::string&,
                             const std::string&) {
    sharePhoto(photo, message, "");
}

// Sends 0 as the value, not `kNoValue`. Both rectangles are converted from design to runtime units
// here, so callers pass them in design units.
void KXUtils::playVideo(const std::string& file, ActionCallback callback, const std::string& skipImage,
                        const Rect& skipRect, const Rect& secondRect) {
    callaction_void_callback(KX_ACTION_PLAY_VIDEO, 0,
                             join(kBar, {file, skipImage, toPixels(skipRect), toPixels(secondRect)}),
                             std::move(callback));
}

// The payload has seven fields: the text, five flags and `extra`. `flag5` follows the callback in
// the parameter list but directly follows `flag4` in the payload.
void KXUtils::showARCamera(int value, const std::string& text, bool flag1, bool flag2, bool flag3, bool flag4,
                           ActionCallback callback, bool flag5, const std::string& extra) {
    callaction_void_callback(KX_ACTION_CAMERA, value,
                             join(kBar, {text, flag(flag1), flag(flag2), flag(flag3), flag(flag4), flag(flag5), extra}),
                             std::move(callback));
}

void KXUtils::selectPhotoFromDeviceAlbum(int value, ActionCallback callback, bool flag) {
    selectPhoto("OPEN_ALBUM", value, std::move(callback), flag);
}

void KXUtils::selectPhotoFromDeviceCamera(int value, ActionCallback callback, bool flag) {
    selectPhoto("OPEN_CAMERA", value, std::move(callback), flag);
}

// The parameter `flag` hides the helper of that name, so the digit is written with `%c`. The
// values 1, 0.5, 2, true and 0 give "1.000000,0.500000,2.000000,1,0.000000".
void KXUtils::talkingStartRecord(float a, float b, float c, bool flag, float e, int value, ActionCallback callback) {
    callaction_void_callback(KX_ACTION_START_RECORDING, value, format("%f,%f,%f,%c,%f", a, b, c, flag ? '1' : '0', e),
                             std::move(callback));
}

void KXUtils::talkingStopRecord() { callaction_void(KX_ACTION_STOP_RECORDING); }

void KXUtils::talkingStartPlayLast(float x, int value, ActionCallback callback) {
    callaction_void_callback(KX_ACTION_PLAY_RECORDING, value, format("%f", x), std::move(callback));
}

// The `bridge::` prefix is needed because the parameter hides the helper `flag`.
void KXUtils::talkingStopPlaying(bool flag) { callaction_void(KX_ACTION_STOP_PLAYBACK, bridge::flag(flag)); }

void KXUtils::clearAllLocalNotifications() { callaction_void(KX_ACTION_CLEAR_LOCAL_NOTIFICATIONS); }

void KXUtils::addLocalNotification(const std::string& message, float seconds, bool flag, const std::string& extra) {
    callaction_void(KX_ACTION_ADD_LOCAL_NOTIFICATION,
                    join(kBar, {message, format("%f", seconds), bridge::flag(flag), extra}));
}

// An event without arguments is sent as the bare name, with no comma after it. With arguments, the
// name becomes the first entry of the comma list.
void KXUtils::umengEvent(const std::string& name, const std::vector<std::string>& arguments) {
    callaction_void(KX_ACTION_ANALYTICS_EVENT, arguments.empty() ? name : name + kComma + join(kComma, arguments));
}

// The explicit `std::string` selects the other overload; passing the pointer on would call this
// function again without end. A null argument sends the event with its name alone.
void KXUtils::umengEvent1(const std::string& name, const char* argument) {
    argument ? umengEvent1(name, std::string(argument)) : umengEvent0(name);
}

void KXUtils::playVibrateEffect() { callaction_void(KX_ACTION_VIBRATE); }

void KXUtils::playUIImpactFeedback(int style) { callaction_void(KX_ACTION_IMPACT_FEEDBACK, std::to_string(style)); }

}  // namespace tavvy
