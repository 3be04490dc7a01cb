#pragma once

#include <initializer_list>
#include <string>

#include "framework/node/KXLayer.h"

namespace tavvy {

class KXCanvas;
class KXLayerJson;
class KXSprite;

/// The kite that the child paints, decorates and flies. The scene's tools hand their strokes to it.
///
/// Strokes go onto a hidden canvas. What shows is that canvas cut to the kite's paper: first as a drawing, and later
/// as a stencil through which patterns are laid over the drawing.
class DrawLayer : public KXLayer {
public:
    /// Takes the place of the layout's layers "front" (the kite), "height" (where paint holds) and "back".
    /// Null if the first two aren't there.
    static DrawLayer* create(KXLayerJson* layout);
    using KXLayer::init;
    virtual bool init(KXLayerJson* layout);
    void onEnterTransitionDidFinish() override;
    void update(float seconds) override;

    /// A stroke runs at `tipOffset` from the tool. With `pattern` it lays pattern, once the drawing is over.
    void doDrawTouchAble(Node* tool, KXTouchEvent* event, Vec2 tipOffset, bool pattern);
    void doDrawTouchMoved(Node* tool, KXTouchEvent* event, bool pattern);
    void doDrawTouchEnded(Node* tool, KXTouchEvent* event, bool pattern);

    /// Ends the drawing, which stays as it is beneath the patterns.
    void intoPaintState();
    /// The pattern of the strokes to come.
    void initCoverLayer(const std::string& file);
    /// The start, a step and the end of erasing pattern; nothing during the drawing.
    void doToolTouchAbleEarseStar();
    void doToolMovingEarseStar();
    void doToolMoveEndEarseStar();

    /// Lifts and shrinks the kite to make room for ornaments. From now on a tap makes it bounce.
    void turnToDeco();
    /// Null before `turnToDeco`.
    TouchListener* getKiteListener() const;
    /// Whether a world point lies within the outline that is bound to the layer.
    bool isOnKite(Vec2 point) const;

    KXLayer* getSpriteBG() const { return spriteBG_; }
    void setSpriteBG(KXLayer* layer) { spriteBG_ = layer; }
    KXCanvas* getCanvas() const { return canvas_; }
    void setCanvas(KXCanvas* canvas) { canvas_ = canvas; }
    KXLayerJson* getJson() const { return json_; }
    void setJson(KXLayerJson* layout) { json_ = layout; }
    bool getIsDoneDrawed() const { return isDoneDrawed_; }
    void setIsDoneDrawed(bool done) { isDoneDrawed_ = done; }

private:
    enum class PaintMode { Drawing, Pattern };

    KXLayer* copyData(const std::string& name) const;
    template <class Child>
    Child* addCentered(Child* child, int z);
    RenderTexture* addPicture(int z);
    bool initColor();
    void initCanvas();
    void initStarRender();
    /// Draws the nodes into the picture in order, and leaves them hidden.
    static void compose(RenderTexture& picture, bool clearFirst, std::initializer_list<Node*> nodes);
    static void visitNode(Node* node);

    void doToolTouchAbleEventVisitStar();
    void doToolMovingEventVisitStar();
    void doToolMoveEndEventVisitStar();
    void bounce();

    KXLayerJson* json_ = nullptr;
    PaintMode paintMode_ = PaintMode::Drawing;
    KXLayer* spriteBG_ = nullptr;
    KXLayer* colourMask_ = nullptr;
    KXCanvas* canvas_ = nullptr;
    KXSprite* coverSprite_ = nullptr;
    RenderTexture* drawingPicture_ = nullptr;
    RenderTexture* patternPicture_ = nullptr;
    /// The stroke in progress, or what an erasure leaves of the pattern. Shown only while it holds one of them.
    RenderTexture* patternStroke_ = nullptr;
    bool isDoneDrawed_ = false;
};

}  // namespace tavvy
