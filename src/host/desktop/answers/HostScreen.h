#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavvy {

/// A rectangle of pixels, measured from the top left of the game's picture.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct MovieRequest {
    std::string file;
    std::string skipImage;
    PixelRect skipRect;
};

/// A line that shows for a moment and takes no touch.
struct Notice {
    enum class Icon { Photo, GrownUps, Heart };

    Icon icon = Icon::GrownUps;
    std::string text;
};

/// A box that holds the game's input until one of its buttons is pressed.
struct Question {
    enum class Kind {
        Message,  ///< a tick
        YesNo,    ///< a tick, then a cross
        Choice,   ///< one button for each label
        Quit,     ///< leave, then play on
    };

    Kind kind = Kind::Message;
    std::string title;
    std::string message;
    std::vector<std::string> labels;

    int buttonCount() const {
        if (kind == Kind::Choice) return static_cast<int>(labels.size());
        return kind == Kind::Message ? 1 : 2;
    }
};

/// What the desktop host can show on top of the game.
class HostScreen {
public:
    virtual ~HostScreen() = default;

    virtual void hideLaunchPicture() = 0;
    /// `done` runs exactly once: at the end, on a skip, or as soon as the movie proves unplayable.
    virtual void playMovie(const MovieRequest& movie, std::function<void()> done) = 0;
    virtual void showNotice(const Notice& notice) = 0;
    /// `done` gets the index of the button pressed. Questions wait their turn.
    virtual void ask(const Question& question, std::function<void(int button)> done) = 0;
};

}  // namespace tavvy
