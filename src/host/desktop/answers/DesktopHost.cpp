/*
 * Answers the game's calls to the bridge through three entries. `perform` acts and returns
 * nothing, `request` sends its answer later through `KXUtils::onPlatformCallback`, and `query`
 * returns its answer directly. Texts with bars are parsed into the structs that `HostScreen`
 * takes, and the number of the button pressed is turned back into text. Between calls the host
 * remembers just two things: whether an album picture was written and whether the quit question is
 * open.
 */
#include "host/desktop/answers/DesktopHost.h"

#include <algorithm>
#include <utility>

#include "engine/io/FileSystem.h"
#include "framework/platform/BridgeText.h"
#include "framework/platform/KXUtils.h"
#include "host/desktop/answers/DeviceFacts.h"
#include "host/desktop/answers/HostScreen.h"

namespace tavvy {

using namespace bridge;

namespace {

constexpr const char* kDesktop = "Desktop";
constexpr const char* kNo = "N";
// The agreeing button: the tick of a YesNo question and the leave button of a Quit one.
constexpr int kFirstButton = 0;

// Takes the place of a screen that wasn't given, so that the host needs no null checks. It holds
// no state, so all hosts can share the one object. Its callbacks run before the call returns, so
// callers must have their own state in order before they call.
class NoScreen final : public HostScreen {
public:
    void hideLaunchPicture() override {}
    void playMovie(const MovieRequest&, std::function<void()> done) override { done(); }
    void showNotice(const Notice&) override {}
    // A Quit question has two buttons, so it gets 2 - 1 = 1, which is to play on; a Message gets
    // 0.
    void ask(const Question& question, std::function<void(int)> done) override { done(question.buttonCount() - 1); }
} noScreen;

std::string asFolder(const std::string& path) { return path.ends_with('/') ? path : path + '/'; }

// Returns the very string it was given, so pass one that outlives the result, as the host's
// members do.
const std::string& created(const std::string& folder) {
    FileSystem::createDirectories(folder);
    return folder;
}

const char* yesOrNo(bool yes) { return yes ? kYes : kNo; }

/// The text's fields; those it lacks are empty.
std::vector<std::string> leadingFields(const std::string& text, char separator, size_t count) {
    std::vector<std::string> fields = fieldsOf(text, separator);
    // Cuts surplus fields as well as adding missing ones, so callers may index up to `count - 1`
    // unchecked.
    fields.resize(count);
    return fields;
}

// From "file|skip image|x,y,width,height": "a|b|10,20,64,32" gives a skip rectangle of 64 by 32 at
// (10, 20).
MovieRequest parseMovie(const std::string& text) {
    const std::vector<std::string> fields = leadingFields(text, kBar, 3);
    const std::vector<std::string> rect = leadingFields(fields[2], kComma, 4);
    return {fields[0], fields[1], {toInt(rect[0]), toInt(rect[1]), toInt(rect[2]), toInt(rect[3])}};
}

/// From "[title|]message".
Question parseMessage(Question::Kind kind, const std::string& text) {
    // Only the first bar divides: "A|b|c" has the title "A" and the message "b|c".
    const size_t bar = text.find(kBar);
    if (bar == std::string::npos) return {kind, {}, text, {}};
    return {kind, text.substr(0, bar), text.substr(bar + 1), {}};
}

/// From "title|message|button[|button[|button]]".
Question parseChoice(const std::string& text) {
    constexpr size_t kFirstLabel = 2;
    constexpr size_t kMaxLabels = 3;
    std::vector<std::string> fields = fieldsOf(text, kBar);
    // Keeps three to five fields, hence one to three buttons. "title|message" gets a single button
    // with an empty label; without it the range below would be empty and the last button's index
    // would be -1.
    fields.resize(std::clamp(fields.size(), kFirstLabel + 1, kFirstLabel + kMaxLabels));
    return {Question::Kind::Choice, fields[0], fields[1], {fields.begin() + kFirstLabel, fields.end()}};
}

/// From "folder|suffix".
std::string listPackagedFolder(const std::string& text) {
    const std::vector<std::string> fields = leadingFields(text, kBar, 2);
    std::string names;
    // Each name is followed by a bar, the last one too, as in "a.png|b.png|". When the text has no
    // suffix, every file matches.
    for (const std::string& name : FileSystem::listFiles(fields[0])) {
        if (name.ends_with(fields[1])) names += name + kBar;
    }
    return names;
}

// Tells the game of something by the same callback that carries the answers to requests, with the
// signal's number where those have the action.
void signal(PlatformSignal signal, const std::string& text = {}) {
    KXUtils::onPlatformCallback(0, text, static_cast<int>(signal));
}

}  // namespace

// The screen is borrowed and must outlive the host. Registering comes last, when the members that
// the bridge's calls use are all set.
DesktopHost::DesktopHost(const std::string& dataFolder, const std::string& picturesFolder, HostScreen* screen)
    : temporaryFolder_(asFolder(dataFolder) + "tmp/"),
      albumFolder_(picturesFolder.empty() ? asFolder(dataFolder) + "Pictures/" : asFolder(picturesFolder) + "Tavvy/"),
      screen_(screen ? *screen : noScreen) {
    KXUtils::setHost(this);
}

// Withdraws from the bridge while the members still exist.
DesktopHost::~DesktopHost() { KXUtils::setHost(nullptr); }

void DesktopHost::perform(PlatformAction action, const std::string&) {
    using enum Notice::Icon;
    switch (action) {
        case KX_ACTION_SPLASH_OVER: return screen_.hideLaunchPicture();
        case KX_ACTION_EXIT_PROMPT: return offerToQuit();
        case KX_ACTION_ALBUM_PICTURE_WRITTEN: albumPictureWritten_ = true; return;
        case KX_ACTION_ALBUM_SAVE_FINISHED: return reportAlbumSave();
        case KX_ACTION_SHARE_PHOTO: return screen_.showNotice({GrownUps, "Save your photo and show it to a grown-up!"});
        case KX_ACTION_SEND_EMAIL: return screen_.showNotice({GrownUps, "This game sends no mail. Ask a grown-up!"});
        case KX_ACTION_OPEN_URL:
        case KX_ACTION_SHOW_PARENT_DIALOG:
            return screen_.showNotice({GrownUps, "Web pages are for grown-ups. Let's keep playing!"});
        case KX_ACTION_SHOW_MORE_GAME_DIALOG: return screen_.showNotice({Heart, "All the games are on the beach!"});
        case KX_ACTION_PROMPT_RATING: return screen_.showNotice({Heart, "Thank you! Tavvy likes you too."});
        // Nothing is asked of the player: permission is granted at once, in line with
        // `KX_ACTION_HAS_PERMISSIONS` in `query`.
        case KX_ACTION_REQUEST_PERMISSIONS: return signal(PlatformSignal::PermissionResult, kYes);
        default: return;
    }
}

void DesktopHost::request(PlatformAction action, int value, const std::string& text) {
    using enum Question::Kind;
    // Captured by value, because the screen may call back long after this request has returned.
    // `value` goes back unchanged beside the action.
    const auto answer = [action, value](const std::string& result) {
        KXUtils::onPlatformCallback(value, result, action);
    };
    switch (action) {
        case KX_ACTION_PLAY_VIDEO: return screen_.playMovie(parseMovie(text), [answer] { answer(""); });
        // The one request that sends no answer when it is closed.
        case KX_ACTION_MESSAGE: return screen_.ask(parseMessage(Message, text), [](int) {});
        case KX_ACTION_MESSAGE_YES_NO:
            return screen_.ask(parseMessage(YesNo, text),
                               [answer](int button) { answer(yesOrNo(button == kFirstButton)); });
        case KX_ACTION_MESSAGE_3_BUTTON:
            return screen_.ask(parseChoice(text), [answer](int button) { answer(std::to_string(button)); });
        default: return answer("");  // No camera and no microphone: such a request is over at once, empty-handed.
    }
}

std::string DesktopHost::query(PlatformAction action, const std::string& text) {
    switch (action) {
        // The folders are made when they are asked for, not when the host is constructed.
        case KX_ACTION_GET_ALBUM_FOLDER: return created(albumFolder_);
        case KX_ACTION_GET_TEMPORARY_FOLDER: return created(temporaryFolder_);
        case KX_ACTION_LIST_PACKAGED_FOLDER: return listPackagedFolder(text);
        case KX_ACTION_GET_APP_VERSION: return TAVVY_VERSION;
        case KX_ACTION_GET_STORE_NAME:
        case KX_ACTION_GET_DEVICE_TYPE:
        case KX_ACTION_GET_ANALYTICS_DEVICE_TYPE: return kDesktop;
        case KX_ACTION_IS_MORE_GAME_ENABLED: return flag(false);
        case KX_ACTION_IS_NETWORK_AVAILABLE: return yesOrNo(device::hasNetwork());
        case KX_ACTION_IS_WIFI_AVAILABLE: return yesOrNo(device::hasWifi());
        case KX_ACTION_GET_SYSTEM_UPTIME: return std::to_string(device::uptimeSeconds());
        case KX_ACTION_GET_OS_FULL_NAME: return device::systemName();
        case KX_ACTION_HAS_PERMISSIONS: return kYes;
        default: return {};
    }
}

void DesktopHost::offerToQuit() {
    // A second prompt while the question is open is dropped. The flag must be set before `ask`,
    // since `NoScreen` answers inside that call and the callback clears it.
    if (std::exchange(offeringToQuit_, true)) return;
    screen_.ask({Question::Kind::Quit, "Leaving the beach?", {}, {}}, [this](int button) {
        // Cleared whichever button was pressed, so that a player who stays can be asked again.
        offeringToQuit_ = false;
        if (button == kFirstButton) signal(PlatformSignal::Quit);
    });
}

void DesktopHost::reportAlbumSave() {
    // Reading the flag also resets it, so one save's success can't be reported for the next.
    if (std::exchange(albumPictureWritten_, false)) {
        screen_.showNotice({Notice::Icon::Photo, "Your photo is in the Pictures folder!"});
    } else {
        screen_.showNotice({Notice::Icon::GrownUps, "The photo could not be saved. Ask a grown-up!"});
    }
}

}  // namespace tavvy
