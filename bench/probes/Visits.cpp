// Lets the movie play, takes the game from the hub into every registered scene and back in real time, and reports its
// peak memory. In the first scene it takes a photo into the album and onto the device, by touch, as a child would.

#include <iterator>
#include <optional>

#include "../PeakMemory.h"
#include "Playing.h"
#include "Probe.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "ui/NpcTalking.h"

namespace tavvy::bench {
namespace {

constexpr double kSecondsInEachScene = 1;
/// Between the taps of the photo, as a child looks at what came of the last one.
constexpr double kSecondsBetweenTaps = 1.5;
constexpr double kSecondsPressed = 0.1;
/// The camera, then the dialog's buttons: into the game's album, onto the device, and closing it.
constexpr const char* kPhotoTaps[] = {"photoButton", "togame", "toipad", "cancle"};

/// The first node of that name that shows, depth first.
Node* findShowing(Node& node, const std::string& name) {
    if (!node.isVisible()) return nullptr;
    if (node.getName() == name) return &node;
    for (const auto& child : node.getChildren()) {
        if (Node* found = findShowing(*child, name)) return found;
    }
    return nullptr;
}

/// In the window's units, which are its pixels: the bench's X server has no dense display.
Vec2 middleInWindow(const Node& node) {
    const Vec2 point = node.convertToWorldSpace(node.getContentSize().center());
    return Director::instance().getView().pointToPixel(point);
}

void pushMouse(bool down, Vec2 at) {
    SDL_Event event{};
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&event);
}

/// Taps the photo's buttons one after the other, each once it shows and the last tap has had its time.
class Photographer {
public:
    /// False until it has made its last tap and that has had its time.
    bool isDone(double now) {
        if (pressed_) {
            if (now < nextAt_) return false;
            pushMouse(false, *pressed_);
            pressed_.reset();
            nextAt_ = now + kSecondsBetweenTaps;
            return false;
        }
        if (now < nextAt_) return false;
        if (next_ == std::size(kPhotoTaps)) return true;
        Scene* root = Director::instance().getRunningScene();
        Node* button = root && isPlaying<NpcTalking>() ? findShowing(*root, kPhotoTaps[next_]) : nullptr;
        if (!button) return false;
        pressed_ = middleInWindow(*button);
        pushMouse(true, *pressed_);
        nextAt_ = now + kSecondsPressed;
        ++next_;
        return false;
    }

private:
    size_t next_ = 0;
    std::optional<Vec2> pressed_;
    double nextAt_ = 0;
};

/// The hub between each two scenes, as a child goes.
std::vector<GameNumber> tourFromTheHub() {
    std::vector<GameNumber> tour;
    for (const GameNumber scene : PLoader::getGameNumbers()) {
        if (scene == GameNumber::Hub) continue;
        tour.push_back(scene);
        tour.push_back(GameNumber::Hub);
    }
    return tour;
}

class Visits {
public:
    /// Called on every turn of the main loop, whether or not it draws.
    void onTurn() {
        const double now = Clock::seconds();
        if (Loading::isLoading()) leaveAt_ = now + kSecondsInEachScene;
        if (!leaveAt_ || now < *leaveAt_) return;
        if (next_ == 1 && !photographer_.isDone(now)) return;
        if (next_ == scenes_.size()) probe::finish("peak_rss_mib", peakResidentMebibytes());
        Loading::gotoScene(scenes_[next_++]);
    }

private:
    const std::vector<GameNumber> scenes_ = tourFromTheHub();
    size_t next_ = 0;
    /// Empty until the first curtain, which follows the movie.
    std::optional<double> leaveAt_;
    Photographer photographer_;
};

}  // namespace
}  // namespace tavvy::bench

void SDL_GL_SwapWindow(SDL_Window* window) { tavvy::bench::probe::swapWindow(window); }

int SDL_PollEvent(SDL_Event* event) {
    static tavvy::bench::Visits visits;
    return tavvy::bench::probe::pollEvent(event, [] { visits.onTurn(); });
}
