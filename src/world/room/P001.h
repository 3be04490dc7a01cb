#pragma once

#include <optional>

#include "app/GameScene.h"
#include "world/characters/Outfit.h"

namespace tavvy {

class AnimalLayer;
class PrincessModel;
class ScrollDoubleLayer;
class ScrollDressUpItem;
class ScrollItem;
class ScrollPetItem;

/// The dress-up room: wider than the window, with Tavvy, a picker of her wardrobe and the pets that have been found.
/// What she puts on is saved at once; the pets stay only for the visit.
class P001 : public GameScene<P001, GameNumber::DressUp> {
public:
    /// The picker's last menu. The others are numbered as MakeItemType.
    static constexpr int kPetsMenu = 8;
    static constexpr int kMostPets = 8;

    static void asyncLoadSceneResource();

    bool init() override;
    void initSceneJson(const std::string& file) override;
    bool isExistProgressBar() const override { return false; }
    void onGameIntoNormalState() override;
    void onSnapshotClosed() override;

    /// The animal in a cell of the pets menu: the two that are always there, then those of the hunt.
    static int getPetNoFromItemIndex(int index);
    /// The first of the layout's points "001" to "008" on which no pet stands; 1 when all are taken.
    int randomAnimalPointIndex() const;
    /// Brings a hidden picker back and shakes the clothes on the rail.
    void onClickCloth(Node* cloth, KXTouchEvent* event);
    /// Does nothing: the remove cell has finished its work by then.
    void onClickPetItemCancelCallBack(Node*, KXTouchEvent*) {}

private:
    // ---- The room ----

    void initModel();
    void initScrollLayer();
    void initEvent();
    void openWardrobe();
    bool onScnenJsonTouchAble(Node* room, KXTouchEvent* event);
    static bool onSceneWillMoveTo(Node*, KXTouchEvent*) { return true; }
    void onSceneJsonTouchEnded(Node* room, KXTouchEvent* event);
    void resetPrincessAnimation();
    static void showTip(const std::string& layoutFile);

    // ---- The picker ----

    /// Nothing in the pets menu, and before the first menu has been opened.
    std::optional<MakeItemType> openPart() const;
    bool onCheckClickMenuItem(Node* menuCell, KXTouchEvent* event);
    void onClickMenuScrollItemCallBack(Node* menuCell, KXTouchEvent* event);
    Node* onScrollDragOutCallBack(Node* node, KXTouchEvent* event);

    // ---- The outfit ----

    void replaceItemToDressUpItem(MakeItemType part);
    static void initDailGift(ScrollDressUpItem& cell, MakeItemType part);
    /// The cell of what she wears; -1 for none.
    static int getDressUpSelectIndex(MakeItemType part);
    void initScrollLayerSelectedIndex();
    void onClickScrollItemCallBack(Node* node, KXTouchEvent* event);
    void onClickCancelItemCallBack(Node* cell, KXTouchEvent* event);
    void onScrollItemDropFailed(Node* cell, KXTouchEvent* event);
    bool onScrollItemMovingCollision(Node* cell, KXTouchEvent* event);
    void onScrollItemCollisonEnded(Node* node, KXTouchEvent* event);
    void onNewSpriteMoveEnded(ScrollItem* cell);
    void changeNewItem(MakeItemType part, const std::string& key);
    /// False for a part that she is never without.
    bool cleanItem(MakeItemType part, const std::string& key);
    Rect princessBox() const;

    // ---- The pets ----

    void replaceItemToPetItem();
    void listenToPetCell(ScrollPetItem& cell);
    AnimalLayer* findPet(int animalNo) const;
    static AnimalLayer* createPet(const ScrollItem& cell);
    bool checkPetItemUsedAble(Node* cell, KXTouchEvent* event);
    void onClickPetItemAddIntoGame(Node* node, KXTouchEvent* event);
    void onClickPetItemRemoved(Node* node, KXTouchEvent* event);
    void onClickPetCancelItemCallBack(Node* cell, KXTouchEvent* event);
    bool onPetItemMovingCollision(Node* cell, KXTouchEvent* event);
    void onPetItemCollisonEnded(Node* node, KXTouchEvent* event);
    void registerAnimalEvent(ScrollPetItem& cell, AnimalLayer& pet);
    void putPetDown(AnimalLayer& pet);
    int frontPetZ() const;

    /// All three are null if the layout is incomplete.
    PrincessModel* princess_ = nullptr;
    ScrollDoubleLayer* picker_ = nullptr;
    KXLayer* petFloor_ = nullptr;
};

}  // namespace tavvy
