#include "app/debug/TestGameMenu.h"

#include "app/Common.h"
#include "app/Loading.h"
#include "app/PLoader.h"
#include "app/VisibleRect.h"
#include "engine/nodes/Menu.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "framework/platform/TRModalDialog.h"

namespace tavvy {
namespace {

constexpr int kColumns = 4;
constexpr Size kCell{250, 60};
constexpr float kTableHeight = 660;
/// From the table to the title above it and to "Back" below it.
constexpr float kGap = 100;
constexpr float kTitleSize = 28;
/// Every number up to the selling finale's has an item, registered or not; an unregistered one leads nowhere.
constexpr int kFirstListed = 1;
constexpr int kLastListed = static_cast<int>(GameNumber::Sale);

Vec2 placeOfItem(int index) {
    const Vec2 first = VisibleRect::center() + Vec2(kCell.width * (1 - kColumns) / 2, kTableHeight / 2);
    const int row = index / kColumns;
    const int column = index % kColumns;
    return first + Vec2(column * kCell.width, -row * kCell.height);
}

void addItem(Menu* menu, const std::string& text, Vec2 position, MenuItem::Callback callback) {
    MenuItem* item = MenuItem::createWithText(text, std::move(callback));
    item->setPosition(position);
    menu->addChild(item);
}

}  // namespace

void TestGameMenu::show() {
    TRModalDialog* dialog = TRModalDialog::create(engine::create<TestGameMenu>(), true);
    Director::instance().getRunningScene()->addChild(dialog);
    dialog->show(TRModalDialogAnimationType::Ease);
}

bool TestGameMenu::init() {
    if (!KXLayer::init()) return false;
    const float middle = VisibleRect::center().x;

    Label* title = Label::createWithSystemFont("Test Menu", "", kTitleSize);
    title->setPosition(middle, placeOfItem(0).y + kGap);
    addChild(title);

    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    for (int value = kFirstListed; value <= kLastListed; ++value) {
        const auto number = static_cast<GameNumber>(value);
        addItem(menu, Common::getGameName(number), placeOfItem(value - kFirstListed),
                [number](MenuItem*) { onMenuItemClick(number); });
    }
    addItem(menu, "Back", {middle, placeOfItem(kLastListed - kFirstListed).y - kGap},
            [this](MenuItem*) { onMenuItemBackClick(); });
    addChild(menu);
    return true;
}

void TestGameMenu::onMenuItemClick(GameNumber number) {
    if (PLoader::getLoader(number)) Loading::gotoScene(number);
}

void TestGameMenu::onMenuItemBackClick() {
    if (auto* dialog = dynamic_cast<TRModalDialog*>(getParent())) dialog->close();
}

}  // namespace tavvy
