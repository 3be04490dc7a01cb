#include "app/debug/TestGameMenu.h"

#include <algorithm>
#include <vector>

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
/// Every number up to the selling finale's has an item, registered or not, and so has each scene registered after it;
/// an unregistered number leads nowhere.
std::vector<GameNumber> listedScenes() {
    std::vector<GameNumber> listed;
    for (int number = 1; number <= static_cast<int>(GameNumber::Sale); ++number) {
        listed.push_back(static_cast<GameNumber>(number));
    }
    for (const GameNumber number : PLoader::getGameNumbers()) {
        if (number > GameNumber::Sale) listed.push_back(number);
    }
    return listed;
}

/// Rows closer than a cell's height once more scenes than fit are listed, so that "Back" stays in the window.
class Table {
public:
    explicit Table(int items) {
        const int rows = (items + kColumns - 1) / kColumns;
        if (rows > 1) rowStep_ = std::min(kCell.height, (kTableHeight - kCell.height) / static_cast<float>(rows - 1));
    }

    Vec2 placeOf(int index) const {
        const Vec2 first = VisibleRect::center() + Vec2(kCell.width * (1 - kColumns) / 2, kTableHeight / 2);
        const int row = index / kColumns;
        const int column = index % kColumns;
        return first + Vec2(column * kCell.width, -row * rowStep_);
    }

private:
    float rowStep_ = kCell.height;
};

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

    const std::vector<GameNumber> scenes = listedScenes();
    const Table table(static_cast<int>(scenes.size()));
    Label* title = Label::createWithSystemFont("Test Menu", "", kTitleSize);
    title->setPosition(middle, table.placeOf(0).y + kGap);
    addChild(title);

    Menu* menu = Menu::create();
    menu->setPosition(0, 0);
    for (int index = 0; const GameNumber number : scenes) {
        addItem(menu, Common::getGameName(number), table.placeOf(index++),
                [number](MenuItem*) { onMenuItemClick(number); });
    }
    addItem(menu, "Back", {middle, table.placeOf(static_cast<int>(scenes.size()) - 1).y - kGap},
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
