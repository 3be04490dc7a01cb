#pragma once

#include <vector>

#include "framework/platform/TRToolbar.h"

namespace tavvy {

/// A toolbar whose main button slides two rows of buttons out toward the middle of the window.
///
/// Where an operation takes `notify`, true reports it to the click callback as a click on the main button.
class TRPopupMenu : public TRToolbar {
public:
    static TRPopupMenu* create(TouchCallback onClick);

    TRPopupMenu() { setInvisibleBackKey(true); }
    using TRToolbar::init;
    bool init(TouchCallback onClick) override;

    KXButton* setMainButton(const std::string& file, float x, float y, int tag = kMainButtonTag, float scale = 1,
                            const char* separator = nullptr, const char* suffix = nullptr, int z = 0, int priority = 0);
    void setMainButtonTag(int tag);

    KXButton* addHorizontalButton(const std::string& file, int tag, float scale = 1, const char* separator = nullptr,
                                  const char* suffix = nullptr, int priority = 0);
    KXButton* addVerticalButton(const std::string& file, int tag, float scale = 1, const char* separator = nullptr,
                                const char* suffix = nullptr, int priority = 0);
    /// A fixed button stays beside the main button while the menu is closed.
    KXButton* addFixedHorizontalButton(const std::string& file, int tag, float scale = 1,
                                       const char* separator = nullptr, const char* suffix = nullptr, int priority = 0);
    KXButton* addFixedVerticalButton(const std::string& file, int tag, float scale = 1, const char* separator = nullptr,
                                     const char* suffix = nullptr, int priority = 0);
    KXButton* setVerticalMoreGameButton(const std::string& file, int tag, float scale, const char* separator,
                                        const char* suffix, int, int priority);
    /// Closes an open menu first, and lets the button go once it has slid home.
    void removeItem(int tag);

    /// From the main button outward. The row closes at once.
    void setHorizontalButtonTags(std::vector<int> tags);
    void setVerticalButtonTags(std::vector<int> tags);
    int getHorizontalButtonCount() const { return static_cast<int>(horizontal_.tags.size()); }
    int getVerticalButtonCount() const { return static_cast<int>(vertical_.tags.size()); }
    /// The gap between neighbours, in points.
    void setButtonSpace(int points) { buttonSpace_ = points; }
    int getButtonSpace() const { return buttonSpace_; }
    /// On, any touch that reaches the menu closes it, and still goes on to what lies beneath.
    void setAutoCloseMenu(bool on) { autoCloseMenu_ = on; }
    bool isAutoCloseMenu() const { return autoCloseMenu_; }

    bool isOpened() const { return opened_; }
    void openMenu(bool notify);
    void closeMenu(bool notify, bool immediate = false);
    void toggleMenu(bool notify);
    /// Makes the main button show its "_opened" picture, or its plain one.
    void refreshMainItem();

    void onMenuButtonClick(Node* node, KXTouchEvent* event) override;
    void onEnter() override;

private:
    struct Row {
        Vec2 axis;
        std::vector<int> tags;
        std::vector<int> fixedTags;
    };

    KXButton* mainButton() const { return getButtonByTag(mainButtonTag_); }
    Vec2 stepOf(const Row& row) const;
    void _openMenu();
    void _closeMenu(bool animated);
    void openRow(const Row& row);
    void closeRow(const Row& row, bool immediate);
    void closeRows(bool immediate);
    void reportMainButtonClick();

    int mainButtonTag_ = kMainButtonTag;
    Size mainButtonSize_;
    Row horizontal_{{1, 0}};
    Row vertical_{{0, 1}};
    bool opened_ = false;
    int buttonSpace_ = 10;
    bool autoCloseMenu_ = false;
};

}  // namespace tavvy
