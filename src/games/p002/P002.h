#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "app/GameScene.h"

namespace tavvy {

class KXSkeletonAnimation;
class KXSprite;
class PrincessModel;
class ScrollItem;
class ScrollLayer;

/// The child designs Tavvy's mermaid tail, a picker for each step. A wand conjures on the colour and the pattern; the
/// belt and the decorations are dropped on pulsing rings.
class P002 : public GameScene<P002, GameNumber::TailDesign> {
public:
    enum class EgameStep { Color = 1, Pattern, Belt, Decorations, HandOver };

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }
    bool init() override { return initWithLayout(kLayout); }
    void initSceneJson(const std::string& file) override;
    void initGameState() override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;

    /// The anchor for a decoration: a free one, else one with another decoration, else any. For `kFreeAnchor` it is a
    /// decorated one, or -1 when there is none.
    static int getRandIndex(int cellIndex, const std::vector<KXSprite*>& anchors);
    /// Deals the numbers 1 to 6 in a random order, over and over.
    int changeRandWand();
    static int getVectorRandIndex(int) { return 0; }

private:
    /// The throttle of one kind of reaction, and the animations to choose from.
    struct Reaction {
        std::string key;
        std::vector<std::string> animations;
    };

    static constexpr const char* kLayout = "game/json/p002.json";
    static constexpr int kPickerCount = 4;
    /// The user tags of a cell.
    static constexpr int kCellAtRest = -1;
    static constexpr int kCellTouched = 0;
    static constexpr int kCellCasting = 1;

    // ---- Tavvy and the steps ----

    void createModelTavro(KXSkeletonAnimation& placeholder);
    void initTavroClick();
    /// Switches between her normal size and the close-up.
    void changeTavroStyle();
    void react(const Reaction& reaction);

    void beginGame(EgameStep step);
    void endGame() { showNextButton(); }
    void handOver();
    void hintFrom(Vec2 worldPoint);
    /// Also drops whatever else the scene was about to do.
    void stopHint();

    // ---- Pickers ----

    void addPicker(EgameStep step, const std::string& keyPrefix);
    ScrollLayer*& pickerOf(EgameStep step) { return pickers_.at(static_cast<int>(step) - 1); }
    void showPicker(ScrollLayer* picker);
    bool isDragging() const;
    void registTouchEvent(ScrollLayer* picker);
    bool onScrollItemTouchBegin(Node* cell, KXTouchEvent* event);
    bool onScrollItemTouchMove(Node* cell, KXTouchEvent* event);
    void onScrollItemTouchEnd(Node* cell, KXTouchEvent* event);
    void onScrollItemClick(Node* cell, KXTouchEvent* event);
    void onClickCancelItem(Node* cell, KXTouchEvent* event);
    void onScrollItemDragOutCallBack(Node* cell, KXTouchEvent* event);

    // ---- Colour and pattern ----

    void initColor();
    void initPattern();
    void paintColor(const std::string& file);
    void changeColor(const std::string& file);
    void changePattern(const std::string& file);

    void initWand();
    bool isWandStep() const { return step_ == EgameStep::Color || step_ == EgameStep::Pattern; }
    void loadWand(ScrollItem& cell);
    void offerWand(ScrollItem& cell);
    void pullWandAlong(ScrollItem& cell);
    bool onWandTouchBegin(Node* wand, KXTouchEvent* event);
    void onWandTouchMove(Node*, KXTouchEvent*) {}
    void onWandTouchEnd(Node* wand, KXTouchEvent* event);
    void endTouchEvent();
    /// Puts the cell's item on after a moment of sparkles.
    void castSpell(ScrollItem& cell, bool withExtraBurst);
    void playParticle();
    void playBurst(const std::string& file, bool growsInCloseUp = true);

    // ---- Belt and decorations ----

    void initBelt();
    void initFishtailDecor();
    KXSprite* addRingHolder(const std::string& bone);
    void changeBelt(const std::string& file);
    /// Without an anchor it chooses one; without a cell as well, it takes a decoration off.
    void changeFishtailDecor(KXSprite* anchor, ScrollItem* cell);
    void decorate(KXSprite& anchor, const ScrollItem& cell);
    void removeDecoration(KXSprite& anchor);
    /// These two answer whether the dragged object has found its place.
    bool dropBelt(const ScrollItem& cell);
    bool dropDecoration(ScrollItem& cell);
    void celebrateOrnament(Vec2 position, int z, const std::string& throttleKey);
    void inviteOrnaments();
    static void startPlayCircleAni(float wait, KXSprite* holder);

    PrincessModel* princess_ = nullptr;
    KXSkeletonAnimation* skeleton_ = nullptr;
    bool normalSize_ = true;
    bool princessTappable_ = false;

    EgameStep step_ = EgameStep::Color;
    std::array<ScrollLayer*, kPickerCount> pickers_{};
    ScrollItem* currentCell_ = nullptr;
    int lastSelectedIndex_ = -1;

    /// Its user object is the cell whose item it shows.
    KXSprite* wand_ = nullptr;
    std::vector<int> m_wandRandIndexV;

    std::string colorFile_;
    std::string patternFile_;
    std::string beltFile_;
    KXSprite* beltRings_ = nullptr;
    /// Each has its bone's name as its user string, and its ring holder as its user ref.
    std::vector<KXSprite*> anchors_;
    /// The indices of the cells that have been put on at least once.
    std::set<int> usedDecorations_;
};

}  // namespace tavvy
