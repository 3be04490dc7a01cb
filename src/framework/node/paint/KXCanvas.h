#pragma once

#include "engine/render/Image.h"
#include "framework/node/KXLayer.h"
#include "framework/node/paint/KXPen.h"

namespace tavvy {

enum class CanvasUndoType { Cleared, Pushed, Undone, PushedDroppingOldest };

/// A picture to paint on with a finger. Its node space is the picture's, one point to a pixel.
///
/// Strokes come from its own touch handling (`setTouchDrawEnabled`), or from a scene through `doTouchBegan` and kin.
class KXCanvas : public KXLayer {
public:
    using StrokeCallback = std::function<void(KXCanvas*, Touch*)>;
    using UndoCallback = std::function<void(KXCanvas*, CanvasUndoType)>;
    using Points = std::vector<Vec2>;

    /// Null for a size that no picture can have.
    static KXCanvas* create(float width, float height);

    /// For all canvases. On (the default), the stamps of a step are queued and drawn together; off, one by one.
    static void setUseRenderQueueMode(bool on) { s_useRenderQueueMode = on; }
    static bool isUseRenderQueueMode() { return s_useRenderQueueMode; }

    /// The canvas has no picture until it is given a size.
    bool init() override;
    /// The old picture stays centred at its size; the undo snapshots go. An impossible size is logged and ignored.
    void setCanvasSize(int width, int height);
    Size getCanvasSize() const { return {width_, height_}; }

    void setPen(KXPen* pen);
    KXPen* getPen() const { return pen_; }

    // ---- Strokes ----

    /// The modes hold for a scene's strokes too. `temporaryOnly`: a stroke vanishes at its end. `smoothLine`: it is
    /// drawn again as a smooth curve. `noMoveDraw`: only its first dot is drawn.
    void setTouchDrawEnabled(bool enabled, bool temporaryOnly = false, bool smoothLine = false,
                             bool noMoveDraw = false);
    bool isTouchDrawEnabled() const { return settings_.enabled; }
    /// Where the canvas's own strokes may begin, in node space.
    void setCustomizeTouchRect(const Rect& rect) { settings_.startRect = rect; }
    void setTouchDrawOutside(bool on) { settings_.startsOutside = on; }
    /// From the finger to the brush's tip, in world space unless `inNodeSpace`.
    void setTouchDrawOffset(Vec2 offset, bool inNodeSpace = true);
    Vec2 getTouchDrawOffset() const { return settings_.offset; }
    void setTouchDrawFlipY(bool on) { settings_.flipY = on; }
    bool isTouchDrawFlipY() const { return settings_.flipY; }

    void setOnTouchDrawBegan(StrokeCallback callback) { strokeCallbacks_.began = std::move(callback); }
    /// Runs when the first dot is drawn.
    void setOnTouchDrawBeganAfter(StrokeCallback callback) { strokeCallbacks_.beganAfter = std::move(callback); }
    void setOnTouchDrawing(StrokeCallback callback) { strokeCallbacks_.drawing = std::move(callback); }
    void setOnTouchDrawEnd(StrokeCallback callback) { strokeCallbacks_.ended = std::move(callback); }

    /// Without a brush these do nothing.
    void doTouchBegan(Touch* touch);
    void doTouchMoved(Touch* touch);
    void doTouchEnded(Touch* touch);
    bool isTouchDrawing() const { return drawing_; }
    /// The points of the last smoothed stroke, and those that its curve runs through.
    const Points& getTouchDrawPoints() const { return strokePoints_; }
    const Points& getTouchDrawSmoothPoints() const { return keyPoints_; }

    // ---- Drawing with the brush, between `beginDraw` and `endDraw` ----

    void beginDraw();
    void beginDrawWithClear(float r, float g, float b, float a);
    /// What was drawn is in the picture when this returns.
    void endDraw();
    void drawPoint(Vec2 point) { drawLine(point, point); }
    void drawLine(Vec2 from, Vec2 to);
    void drawBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3);
    void drawSmoothLine(const Points& points, float tension);
    /// Joins the drawing steps up to `endContinuousLine` into one line.
    void beginContinuousLine(bool onlyWhenNeeded);
    /// Without `applyModes` the line goes into the picture just as it was drawn.
    void endContinuousLine(bool applyModes);
    /// Reduces a stroke to its ends and its corners.
    static void computeBezierCurveKeyPoint(const Points& points, Points& keyPoints);

    // ---- The picture ----

    /// Channels from 0 to 1.
    void clear(float r, float g, float b, float a);
    void setRandomCanvasColorArray(std::vector<Color3B> colors) { canvasColors_ = std::move(colors); }
    /// Opaque, in one of the canvas colours if there are any.
    void clearWithRandomColor();
    void drawSprite(Node* sprite, Vec2 position);
    /// Nodes visited between these two go into the picture when the renderer next renders.
    void beginRenderVisit();
    void endRenderVisit(bool = false);

    /// Premultiplied, top row first.
    RefPtr<Image> getCanvasImageNew() const;
    /// Bottom row first.
    void readCanvasImage(Image* image) const;
    /// The sprite that shows the picture.
    Sprite* getCanvasSprite() const;
    RenderTexture* getRender() const { return picture_; }

    // ---- Undo: a snapshot is taken before every stroke ----

    /// Keeps at most `depth` snapshots, and at least one, starting from the given ones (bottom row first).
    void setEnableUndo(bool on, std::int64_t depth = 1, RefVector<Image> snapshots = {});
    bool isEnableUndo() const { return undoDepth_ > 0; }
    bool isUndoAble() const { return !snapshots_.empty(); }
    int getUndoSize() const { return static_cast<int>(snapshots_.size()); }
    void pushUndo();
    bool undo();
    void clearUndo(bool announce);
    /// Switches undo off.
    void releaseUndoTextures();
    void setOnUndoChanged(UndoCallback callback) { onUndoChanged_ = std::move(callback); }
    virtual void doEventUndoChanged(CanvasUndoType type);

    // ---- Copies ----

    /// Replaces the other canvas's picture and brush with copies of these.
    void cloneTo(KXCanvas* canvas) const;
    KXBase* clone(bool copyTouch, bool deep) override;

    void onEnter() override;
    void onExit() override;
    bool touchBegan(Touch* touch, Event* event) override;
    void touchMoved(Touch* touch, Event* event) override;
    void touchEnded(Touch* touch, Event* event) override;

private:
    struct Settings {
        bool enabled = false;
        bool temporaryOnly = false;
        bool smoothLine = false;
        bool noMoveDraw = false;
        bool startsOutside = false;
        Rect startRect;
        Vec2 offset;
        bool offsetInNodeSpace = true;
        bool flipY = false;
    };

    struct StrokeCallbacks {
        StrokeCallback began;
        StrokeCallback beganAfter;
        StrokeCallback drawing;
        StrokeCallback ended;
    };

    static inline bool s_useRenderQueueMode = true;

    Vec2 middle() const { return {width_ / 2, height_ / 2}; }
    RenderTexture* _createRender() const;
    RenderTexture* addHiddenRender(int z);
    bool recreateRender(bool flip);
    void createTempRender();
    void recreateTempRender();
    void createPenRender();
    void recreatePenRender();
    void drawTexture(Texture* texture, bool flip);
    void drawNode(Node& node);
    RenderTexture* finishedPicture() const;

    bool canPaint() const { return pen_ && picture_; }
    Vec2 touchPoint(const Touch* touch) const;
    RenderTexture* strokeTarget() const;
    void finishPenLine();
    void clearPenLayers();
    void composePenLayers();
    void redrawSmoothly();
    void abandonOwnStroke();

    int width_ = 0;
    int height_ = 0;
    RenderTexture* picture_ = nullptr;
    /// Shows a stroke that isn't part of the picture yet.
    RenderTexture* temporary_ = nullptr;
    RenderTexture* firstPenLayer_ = nullptr;
    RenderTexture* secondPenLayer_ = nullptr;
    /// Between `beginDraw` and `endDraw`; null when the brush begins its own layers.
    RenderTexture* drawTarget_ = nullptr;
    KXPen* pen_ = nullptr;
    std::vector<Color3B> canvasColors_;

    Settings settings_;
    StrokeCallbacks strokeCallbacks_;
    bool drawing_ = false;
    /// The stroke came through the canvas's own listener.
    bool ownStroke_ = false;
    Vec2 lastPoint_;
    Points strokePoints_;
    Points keyPoints_;

    RefVector<Image> snapshots_;
    /// 0 while undo is off.
    std::int64_t undoDepth_ = 0;
    UndoCallback onUndoChanged_;
};

}  // namespace tavvy
