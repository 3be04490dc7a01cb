#include "framework/platform/TRPopupMenu.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "framework/node/KXButton.h"

namespace tavvy {
namespace {

constexpr int kSlideActionTag = 9681;
constexpr float kSlideSeconds = 0.2f;
constexpr float kRemovalDelaySeconds = 0.5f;

void slide(Node* button, const ActionPtr& action) {
    button->stopActionByTag(kSlideActionTag);
    button->runAction(action, kSlideActionTag);
}

void eraseFirst(std::vector<int>& tags, int tag) {
    if (const auto found = std::ranges::find(tags, tag); found != tags.end()) tags.erase(found);
}

}  // namespace

TRPopupMenu* TRPopupMenu::create(TouchCallback onClick) { return engine::create<TRPopupMenu>(std::move(onClick)); }

bool TRPopupMenu::init(TouchCallback onClick) {
    if (!TRToolbar::init(std::move(onClick))) return false;
    listenToWholeWindow(*this, /*swallow=*/false);
    setOnTouchAble([this](Node*, KXTouchEvent*) {
        if (autoCloseMenu_) closeMenu(/*notify=*/true);
        return false;
    });
    return true;
}

KXButton* TRPopupMenu::setMainButton(const std::string& file, float x, float y, int tag, float scale,
                                     const char* separator, const char* suffix, int z, int priority) {
    mainButtonTag_ = tag;
    KXButton* button = addButton(file, x, y, tag, scale, separator, suffix, z, priority);
    mainButtonSize_ = button->getContentSize() * scale;
    return button;
}

void TRPopupMenu::setMainButtonTag(int tag) {
    mainButtonTag_ = tag;
    closeRows(/*immediate=*/true);
}

KXButton* TRPopupMenu::addHorizontalButton(const std::string& file, int tag, float scale, const char* separator,
                                           const char* suffix, int priority) {
    horizontal_.tags.push_back(tag);
    return addButton(file, 0, 0, tag, scale, separator, suffix, 0, priority);
}

KXButton* TRPopupMenu::addVerticalButton(const std::string& file, int tag, float scale, const char* separator,
                                         const char* suffix, int priority) {
    vertical_.tags.push_back(tag);
    return addButton(file, 0, 0, tag, scale, separator, suffix, 0, priority);
}

KXButton* TRPopupMenu::addFixedHorizontalButton(const std::string& file, int tag, float scale, const char* separator,
                                                const char* suffix, int priority) {
    horizontal_.fixedTags.push_back(tag);
    return addHorizontalButton(file, tag, scale, separator, suffix, priority);
}

KXButton* TRPopupMenu::addFixedVerticalButton(const std::string& file, int tag, float scale, const char* separator,
                                              const char* suffix, int priority) {
    vertical_.fixedTags.push_back(tag);
    return addVerticalButton(file, tag, scale, separator, suffix, priority);
}

KXButton* TRPopupMenu::setVerticalMoreGameButton(const std::string& file, int tag, float scale, const char* separator,
                                                 const char* suffix, int, int priority) {
    return addFixedVerticalButton(file, tag, scale, separator, suffix, priority);
}

void TRPopupMenu::removeItem(int tag) {
    if (const RefPtr<KXButton> button = getButtonByTag(tag)) {
        if (opened_) {
            closeMenu(/*notify=*/true);
            button->runAction(sequence(delay(kRemovalDelaySeconds), removeSelf()));
        } else {
            button->removeFromParent();
        }
    }
    for (Row* row : {&horizontal_, &vertical_}) {
        eraseFirst(row->tags, tag);
        eraseFirst(row->fixedTags, tag);
    }
}

void TRPopupMenu::setHorizontalButtonTags(std::vector<int> tags) {
    horizontal_.tags = std::move(tags);
    closeRow(horizontal_, /*immediate=*/true);
}

void TRPopupMenu::setVerticalButtonTags(std::vector<int> tags) {
    vertical_.tags = std::move(tags);
    closeRow(vertical_, /*immediate=*/true);
}

void TRPopupMenu::openMenu(bool notify) {
    if (opened_) return;
    _openMenu();
    if (notify) reportMainButtonClick();
}

void TRPopupMenu::closeMenu(bool notify, bool immediate) {
    if (!opened_ && !immediate) return;
    _closeMenu(!immediate);
    if (notify) reportMainButtonClick();
}

void TRPopupMenu::toggleMenu(bool notify) { opened_ ? closeMenu(notify) : openMenu(notify); }

void TRPopupMenu::refreshMainItem() {
    KXButton* main = mainButton();
    if (!main) return;
    opened_ ? main->loadSpriteTextureAddSuffix("_", "opened") : main->loadSpriteTextureRemoveSuffix("_");
}

void TRPopupMenu::onMenuButtonClick(Node* node, KXTouchEvent* event) {
    if (node == mainButton()) toggleMenu(/*notify=*/false);
    TRToolbar::onMenuButtonClick(node, event);
}

void TRPopupMenu::onEnter() {
    TRToolbar::onEnter();
    closeRows(/*immediate=*/true);
}

Vec2 TRPopupMenu::stepOf(const Row& row) const {
    const Vec2 main = mainButton()->getWorldPosition();
    const Vec2 middle = Director::instance().getWinSize().center();
    return {row.axis.x * (buttonSpace_ + mainButtonSize_.width) * (main.x > middle.x ? -1 : 1),
            row.axis.y * (buttonSpace_ + mainButtonSize_.height) * (main.y > middle.y ? -1 : 1)};
}

void TRPopupMenu::_openMenu() {
    if (!mainButton()) return;
    opened_ = true;
    openRow(horizontal_);
    openRow(vertical_);
    refreshMainItem();
}

void TRPopupMenu::_closeMenu(bool animated) {
    opened_ = false;
    closeRows(!animated);
    refreshMainItem();
}

void TRPopupMenu::openRow(const Row& row) {
    Vec2 place = mainButton()->getPosition();
    for (const int tag : row.tags) {
        KXButton* button = getButtonByTag(tag);
        if (!button) continue;
        place += stepOf(row);
        slide(button, sequence(showNode(), easeBackOut(moveTo(kSlideSeconds, place))));
    }
}

void TRPopupMenu::closeRow(const Row& row, bool immediate) {
    const KXButton* main = mainButton();
    if (!main) return;
    for (int i = 0; i < std::ssize(row.tags); ++i) {
        KXButton* button = getButtonByTag(row.tags[i]);
        if (!button) continue;
        const auto fixed = std::ranges::find(row.fixedTags, row.tags[i]);
        const bool stays = fixed != row.fixedTags.end();
        const Vec2 place = main->getPosition() + stepOf(row) * (stays ? fixed - row.fixedTags.begin() + 1 : 0);
        if (immediate) {
            button->stopActionByTag(kSlideActionTag);
            if (!stays) button->setVisible(false);
            button->setPosition(place);
            button->setLocalZOrder(main->getLocalZOrder() - (i + 1));
        } else {
            const ActionPtr move = moveTo(kSlideSeconds, place);
            slide(button, stays ? move : sequence(move, hideNode()));
        }
    }
}

void TRPopupMenu::closeRows(bool immediate) {
    closeRow(horizontal_, immediate);
    closeRow(vertical_, immediate);
}

void TRPopupMenu::reportMainButtonClick() {
    if (KXButton* main = mainButton()) TRToolbar::onMenuButtonClick(main, nullptr);
}

}  // namespace tavvy
