#pragma once

#include <string>
#include <vector>

#include "framework/node/paint/KXPenSprite.h"

namespace tavvy {

/// A brush: it stamps one picture along lines and curves into whichever render target is begun.
///
/// Within a continuous line every call goes on from the last stamp; outside one, each starts at its own first point.
class KXPen : public Node {
public:
    /// Null if the picture can't be loaded.
    static KXPen* create(const std::string& file);

    using Node::init;
    bool init(const std::string& file);
    /// A plain brush with the same picture, size, colour, opacity, rotation, blend function and step.
    virtual KXPen* clone() const;
    virtual bool isDoublePen() const { return false; }
    const std::string& getPenImageFileName() const { return fileName_; }

    // ---- The stamps ----

    /// The scale of the picture.
    virtual void setPenSize(float size);
    virtual float getPenSize() const { return mainStamp().getScale(); }
    void setRandomPenSize(float min, float max);
    /// The longer side of a stamp, in pixels.
    int getPenTextureSize() const;
    /// Pixels from stamp to stamp; values below 1 are ignored.
    virtual void setDrawStep(int step);
    int getDrawStep() const { return drawStep_; }

    void setPenOpacity(std::uint8_t opacity);
    std::uint8_t getPenOpacity() const { return mainStamp().getOpacity(); }
    void setPenBlendMode(const BlendFunc& blend);
    const BlendFunc& getPenBlendMode() const { return mainStamp().getBlendFunc(); }
    void setPenEraserMode(bool erase) { setPenBlendMode(erase ? kBlendErase : kBlendPremultiplied); }
    void setAntiAliasTexParameters();

    void setPenRotate(float degrees);
    float getPenRotation() const { return mainStamp().getRotation(); }
    /// Turns every stamp by up to `range` degrees either way. It outranks auto-rotation.
    void setRandomPenRotate(bool on, int range);
    /// Turns every stamp so that its x axis follows the stroke.
    void setPenAutoRotate(bool on) { autoRotate_ = on; }
    bool isPenAutoRotate() const { return autoRotate_; }

    // ---- Colour ----

    void setPenColor(Color3B color);
    Color3B getPenColor() const { return mainStamp().getColor(); }
    /// The palette that random colours come from and the smooth cycle runs through.
    void setPenColorArray(std::vector<Color3B> colors) { palette_ = std::move(colors); }
    /// Any colour at all when the palette is empty.
    Color3B getPenRandomColor() const;
    /// Takes a random colour, or a random place in the cycle when that is on.
    virtual void randomPenColor();
    void setRandomPenColorEveryPoint(bool on) { randomColor_ = on; }
    bool isRandomPenColorEveryPoint() const { return randomColor_; }

    /// Fades through the palette in `steps` stamps from colour to colour, starting anywhere.
    void setSmoothPenColorEveryPoint(bool on, int steps);
    bool isSmoothPenColorEveryPoint() const { return smoothColor_; }
    void setSmoothPenColor(std::int64_t index, std::int64_t step);
    void randomSmoothPenColor();
    /// Advances the cycle; white for an empty palette.
    Color3B getNextSmoothPenColor();
    /// So that a stroke drawn again gets the same colours.
    virtual void backupPenColor();
    virtual void restorePenColor();

    // ---- Drawing ----

    virtual void beginDrawContinuousLine();
    virtual void endDrawContinuousLine();
    bool isDrawContinuousLine() const { return continuous_; }
    /// A target of the brush's own, begun and ended around each drawing call of a continuous line.
    void setDrawContinuousLineRender(RenderTexture* target);

    virtual void drawLine(Vec2 from, Vec2 to);
    virtual void drawBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3);
    virtual void drawQuadraticBezier(Vec2 p0, Vec2 c, Vec2 p2);
    /// A curve through the points, closed if the last is the first. Tension 0 keeps sharp corners and rounds the rest.
    virtual void drawSmoothLine(const std::vector<Vec2>& points, float tension);

    /// Brackets that nest; only the outermost begins a new line.
    void beginDraw();
    void endDraw();
    /// Says that the queued stamps are drawn, so that their sprites can be used again.
    virtual void resetBatchIndex() { batchIndex_ = -1; }

protected:
    /// For a brush with stamps of its own kind. False for a null stamp.
    bool initWithStamp(KXPenSprite* stamp, const std::string& file);
    /// Hook: one more stamp like the first, which then gets the first one's size, colour, rotation and blending.
    virtual KXPenSprite* createStamp() const;
    KXPenSprite& mainStamp() const { return *stamps_.front(); }
    const RefVector<KXPenSprite>& getStamps() const { return stamps_; }
    /// Gives `copy` the settings that `clone` takes along.
    void copySettingsTo(KXPen& copy) const;

    /// Stamps one step apart towards `to`, from the last stamp, or from `start` in a new line. The rest carries over.
    void stampTowards(Vec2 start, Vec2 to);
    /// One stamp at `position`, of a stroke that runs from `from` to `to`.
    virtual void _visitSprite(Vec2 position, Vec2 from, Vec2 to);

private:
    struct CyclePosition {
        int index = 0;
        int step = 0;
    };

    void beginDrawStep();
    void endDrawStep();
    void _drawBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3);
    void _drawQuadraticBezier(Vec2 p0, Vec2 c, Vec2 p2);
    void drawOpenCurve(const std::vector<Vec2>& points, float tension);
    void drawClosedCurve(const std::vector<Vec2>& points, float tension);
    KXPenSprite& nextStamp();
    Color3B cycleColor() const;

    std::string fileName_;
    RefVector<KXPenSprite> stamps_;
    int batchIndex_ = -1;
    int drawStep_ = 1;
    float minSize_ = 1;
    float maxSize_ = 1;
    bool randomRotation_ = false;
    int rotationRange_ = 0;
    bool autoRotate_ = false;

    std::vector<Color3B> palette_;
    bool randomColor_ = false;
    bool smoothColor_ = false;
    int smoothSteps_ = 1;
    CyclePosition cycle_;
    Color3B backupColor_;
    CyclePosition backupCycle_;

    bool continuous_ = false;
    WeakPtr<RenderTexture> lineRender_;
    int drawDepth_ = 0;
    bool atFirstPoint_ = false;
    /// An auto-rotating line's first stamp waits until the line has a direction.
    bool firstStampPending_ = false;
    Vec2 lastStamp_;
};

}  // namespace tavvy
