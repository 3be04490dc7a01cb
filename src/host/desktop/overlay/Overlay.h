#pragma once

#include <deque>

#include "engine/core/Ref.h"
#include "framework/Prelude.h"
#include "host/desktop/answers/HostScreen.h"

namespace tavvy {

class ModalPanel;
class MoviePanel;

/// All that the host shows on top of the game: a small node tree of its own, outside every scene and every photo.
/// It must end before the director closes.
class Overlay : public HostScreen {
public:
    /// Starts with the launch picture showing, if there is one: centred, and cropped to fill the view.
    explicit Overlay(const Image* launchPicture);
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;
    ~Overlay() override;

    void hideLaunchPicture() override;
    void playMovie(const MovieRequest& movie, std::function<void()> done) override;
    void showNotice(const Notice& notice) override;
    void ask(const Question& question, std::function<void(int button)> done) override;

    /// Draws the frame: the game, unless it is covered, and then the overlay. False when nothing needed drawing, so
    /// that the window can go on showing the last frame.
    bool drawOverGame();
    void setPaused(bool paused);

private:
    void cover(Texture* picture);
    void uncover(float wait);

    RefPtr<Node> root_;
    /// A still over the game or the movie until that has something to show: the launch picture, the last frame.
    WeakPtr<Node> cover_;
    WeakPtr<MoviePanel> movie_;
    WeakPtr<Node> notice_;
    /// The first one is showing.
    std::deque<RefPtr<ModalPanel>> questions_;
};

}  // namespace tavvy
