#pragma once

#include <array>
#include <vector>

#include "app/GameScene.h"
#include "engine/core/RefVector.h"
#include "framework/node/KXSprite.h"

namespace tavvy {

class GameSelect;
class ModelBase;
class ScrollDiyItem;
class ScrollItem;
class ScrollLayer;

/// The spa's terrace. On the first visit the child lays mats on two loungers, decorates the terrace and lays two
/// guests beside Tavvy; from then on a tap on anyone lying there starts that lounger's treatment, which comes back
/// here with the terrace as it was.
///
/// Each lounger has a marker sprite, "tips_00N". Its node tag is 100 + the lounger's index, its user tag the
/// lounger's game (`kStoneGame`, `kCreamGame`, `kFaceGame`, or -1 while nobody lies there) and its user ref the node
/// where a character lies. A character on a lounger has its model number as node tag, the game as user tag and the
/// marker as user ref. A mat has the lounger's index as node tag and its picker row's index as user tag.
class P008_Select : public GameScene<P008_Select, GameNumber::SpaSelect> {
public:
    enum class EgameStep { Mats = 1, Decorations, Guests, End };

    static constexpr int kStoneGame = 0;
    static constexpr int kCreamGame = 1;
    static constexpr int kFaceGame = 10;
    static constexpr int kNoGame = -1;
    static constexpr int kLoungerCount = 3;
    static constexpr int kSeatTagBase = 100;
    /// Decorations are accepted while at most this many are placed.
    static constexpr int kDecorationLimit = 100;

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    P008_Select();
    ~P008_Select() override;

    bool init() override { return initWithLayout(kLayout); }
    void initGameState() override;
    void initSceneJson(const std::string& file) override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;

    void startGame(EgameStep step);
    void endGame();

    // ---- The building steps ----

    EgameStep getStep() const { return step_; }
    const RefVector<Node>& getDecorations() const { return decorations_; }
    /// Whether the free-space picture is clear at a point of the layout's space.
    bool isFreeSpace(Vec2 point) const;

private:
    static constexpr const char* kLayout = "game/json/p008_select.json";
    /// Characters on the terrace: Tavvy and the guests the child lays, at their lying scale.
    static constexpr int kCharacterZ = 80;
    static constexpr float kCharacterScale = 0.75f;

    bool isReturnVisit() const { return hasSceneArgument(); }
    /// Looks up the nodes of the terrace once it is in the layout: false, with a log line, when any is missing.
    bool findNodes();
    void spreadLoungers();
    void layBodiesOnLoungers();
    ModelBase* initCharas(int modelNo);
    void showBubbleTip(ModelBase* character, float wait);
    void registTouchEventModel(Node* node, KXTouchEvent* event);
    void initCommandJson();
    void fillCommand(GameSelect& command, int game) const;
    void leaveFor(ModelBase& character, int game);
    void removeModelFromScene(ModelBase* character, ScrollDiyItem* cell);
    Node* terraceIcon(int lounger) const;

    void initBoby();
    void initMat();
    void initDecor();
    void initImage();
    void updateImage();
    void registTouchEvent(ScrollLayer* picker);
    void replaceItemToDiyItem();
    int getVectorRandIndex(int itemIndex) const;
    void showPicker(ScrollLayer* picker, Node* fingerTarget);

    bool onScrollItemTouchBegin(Node* cell, KXTouchEvent* event);
    bool onScrollItemTouchMove(Node* node, KXTouchEvent* event);
    void onScrollItemCollisonEndedEvent(Node* node, KXTouchEvent* event);
    void onScrollItemTouchEnd(ScrollItem& cell, KXTouchEvent* event, Node* movingSprite);
    void onScrollItemClick(Node* node, KXTouchEvent* event);
    void onClickCancelItem(Node* cell, KXTouchEvent* event);
    Node* onScrollDragOutInitNodeCallBack(Node* node, KXTouchEvent* event);

    void changeMat(KXSprite* mat, const std::string& imageFile, int itemIndex);
    void addDecor(KXSprite* decoration);
    KXSprite* newDecoration(const std::string& file);
    void initDecorTouch(KXSprite* decoration);
    void freezeDecorations();
    void eraseDecor(Node* node);
    void changeBoby(int itemIndex, KXSprite* marker, ScrollDiyItem* cell);
    void putModelIntoScene(ModelBase* character, ScrollDiyItem* cell);
    void completeTerrace();

    std::array<RefPtr<ModelBase>, 4> models_;
    RefVector<ModelBase> seatedModels_;
    std::vector<KXSprite*> matPlaces_;
    ScrollLayer* matPicker_ = nullptr;
    RefVector<Node> decorations_;
    ScrollLayer* decoPicker_ = nullptr;
    RefVector<KXSprite> seats_;
    ScrollLayer* guestPicker_ = nullptr;
    EgameStep step_ = EgameStep::Mats;
    bool guestsReady_ = false;
    /// The game of the next guest's lounger, drawn for each terrace so that either guest may get either treatment.
    int nextSeatTag_;
    RefPtr<GameSelect> command_;
    bool firstDecoration_ = true;
    RefPtr<Image> maskImage_;
    RefPtr<RenderTexture> maskTexture_;
    bool decorationsMovable_ = true;
    /// The terrace: "layer" holds the loungers, "deco_layer" the decorations. A tap hands both to the command that
    /// carries them to the next visit, whose layout takes them in place of its own.
    RefPtr<KXLayer> layer_;
    RefPtr<KXLayer> decoLayer_;
    Node* backdrop_ = nullptr;
    /// Where a character lies on each lounger.
    std::vector<Node*> bodies_;
    /// The loungers' own pictures, in "layer".
    std::vector<KXSprite*> loungers_;
    bool playable_ = false;
};

}  // namespace tavvy
