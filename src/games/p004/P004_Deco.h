#pragma once

#include "app/GameScene.h"

namespace tavvy {

class DecoLayer;
class DrawLayer;
class KXSprite;
class ScrollItem;
class ScrollLayer;
class ToolsLayer;

/// The kite is made and flown: frame, drawing, patterns, drops, decorations, flight.
class P004_Deco : public GameScene<P004_Deco, GameNumber::KiteDeco> {
public:
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;

    /// The kite; null until its frame is finished.
    virtual DrawLayer* getDrawLayer() const { return drawLayer_; }
    virtual void setDrawLayer(DrawLayer* kite) { drawLayer_ = kite; }

private:
    enum class Step { Drawing, PatternsComing, Patterns, Drops, Decorations, Flight };

    // The steps
    void showLayer();
    void bindOutlines();
    void setGameStarNum();
    void turnToPatterns();
    void turnToDrops();
    void turnToDecorations();
    void turnToFly();
    void takeOff();

    // The picker
    void initScrollLayer(const std::string& list);
    void replacePicker(const std::string& list);
    bool onTouchScrollItem(Node* cell, KXTouchEvent* event);
    bool onMovingScrollItem(Node* node, KXTouchEvent* event);
    void onDragOut(Node* node, KXTouchEvent* event);
    void onClickScrollItem(Node* node, KXTouchEvent* event);
    void onCollisionEnded(Node* node, KXTouchEvent* event);
    void onFailedSelectItem(Node* node, KXTouchEvent* event);
    void onShowEnded(Node* panel, KXTouchEvent* event);

    // The pen and the pattern brush
    void initTools();
    KXSprite* addTool(const std::string& file);
    /// The tool of the present step and its tip, from its middle. Null in a step without painting.
    KXSprite* toolInUse() const;
    Vec2 tipOffset() const;
    void setToolVisible(const ScrollItem& cell);
    static void setToolFadeOut(KXSprite& tool);
    void changePen(const ScrollItem& cell);
    bool onToolTouchAble(Node* tool, KXTouchEvent* event);
    bool onToolWillMoveTo(Node* tool, KXTouchEvent* event);
    void onToolTouchEnded(Node* tool, KXTouchEvent* event);
    void onTouchEnd(Node* node, KXTouchEvent* event);

    // The eraser
    void initEraser();
    void setEarseVisible(bool comesBack, bool fromLeft);
    bool onEraserTouchAble(Node* eraser, KXTouchEvent* event);
    bool onEraserWillMoveTo(Node* eraser, KXTouchEvent* event);
    void onEraserTouchEnded(Node* eraser, KXTouchEvent* event);

    /// Each tool has sparkles that follow it while it is in use.
    static constexpr int kEraserSparklesTag = 5593;
    static constexpr int kBrushSparklesTag = 5594;
    void addSparkles(const std::string& file, int tag);
    void showSparkles(int tag, Node* at, bool restart);
    void hideSparkles(int tag);

    Step step_ = Step::Drawing;
    WeakPtr<KXSprite> eraser_;
    KXSprite* penTool_ = nullptr;
    KXSprite* boxTool_ = nullptr;
    ScrollLayer* picker_ = nullptr;
    ToolsLayer* toolsLayer_ = nullptr;
    DecoLayer* decoLayer_ = nullptr;
    DrawLayer* drawLayer_ = nullptr;
    /// The pen's own, while the eraser borrows the pen.
    int drawStep_ = 1;
};

}  // namespace tavvy
