#pragma once

#include <memory>
#include <string>

#include "host/desktop/overlay/ModalPanel.h"

namespace tavvy {

class MovieFrames;
class MovieSound;
struct MovieRequest;

/// Plays a movie over the whole game. It finishes at the end, on its skip button, or when the movie proves unplayable.
class MoviePanel : public ModalPanel {
public:
    MoviePanel();
    ~MoviePanel() override;

    using ModalPanel::init;
    /// False for a missing file.
    bool init(const MovieRequest& request);

    void setOnFirstFrame(std::function<void()> callback) { onFirstFrame_ = std::move(callback); }
    /// The picture on show; null before the first.
    Texture* getFrame() const;

    void setSoundPaused(bool paused);
    void update(float seconds) override;

private:
    void addSkipButton(const MovieRequest& request);
    void showFrame(const std::vector<uint8_t>& pixels);

    std::string file_;
    std::unique_ptr<MovieFrames> frames_;
    /// Null when the player has switched sound off.
    std::unique_ptr<MovieSound> sound_;
    std::function<void()> onFirstFrame_;
    Sprite* screen_ = nullptr;
    int framesTaken_ = 0;
    /// Counted from the first picture.
    float elapsed_ = 0;
};

}  // namespace tavvy
