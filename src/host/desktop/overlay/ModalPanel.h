#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Layer.h"
#include "framework/Prelude.h"

namespace tavvy {

/// A part of the overlay that takes every touch and key from the game, and from panels of lower z, while it shows.
/// The back key presses its last button.
class ModalPanel : public Layer {
public:
    /// Told once of the button pressed, after the panel has left its parent.
    using Callback = std::function<void(int button)>;

    void setOnFinished(Callback callback) { onFinished_ = std::move(callback); }

    void onEnter() override;
    void onExit() override;

protected:
    /// Makes a descendant a button that reaches `reach` round its position. Buttons count from 0.
    void addButton(Node* node, Size reach);
    void finish(int button);

private:
    static constexpr int kNone = -1;

    struct Button {
        Node* node = nullptr;
        Size reach;
        float scale = 1;
    };

    int buttonUnder(const Touch* touch) const;
    void showPressed(int button);
    EventListener* makeTouchListener();
    EventListener* makeKeyListener();

    std::vector<Button> buttons_;
    RefVector<EventListener> listeners_;
    Callback onFinished_;
};

}  // namespace tavvy
