#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {

/// A centre-anchored container whose colour and opacity reach its children. In a `Menu` it can be clicked.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    /// Empty and of zero size.
    static MenuItem* create(Callback callback = {});
    /// Shows `text` in the menu font and has its size.
    static MenuItem* createWithText(const std::string& text, Callback callback);

    MenuItem();

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// A selected item is under a finger; its text grows.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    /// Runs the callback, if enabled.
    void activate();

private:
    Callback callback_;
    WeakPtr<Node> text_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// A layer that activates the `MenuItem` child on which a finger is lifted. It takes only touches that begin on one.
class Menu : public Layer {
public:
    static Menu* create();

    bool init() override;

private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    void select(MenuItem* item);

    WeakPtr<MenuItem> selected_;
};

}  // namespace engine
