#pragma once

#include <functional>

#include "framework/node/paint/KXPen.h"

namespace tavvy {

/// Which hues a brush may step to. The band is the cool colours, between 70 and 275 degrees.
enum class PenColorHueType { OutsideBand, InsideBand, Any };

/// A brush that can turn the hue of its picture as it goes, so that one picture paints a rainbow. Hues are in degrees.
class KXPenHue : public KXPen {
public:
    /// Null if the picture can't be loaded.
    static KXPenHue* create(const std::string& file);
    bool init(const std::string& file);
    /// The copy has the index, but none of the hue settings nor the callback.
    KXPen* clone() const override;

    float getPenHue() const { return hueOffset_; }
    /// Anything outside 0 to 360 counts as 0.
    void setPenHue(float degrees);
    /// Steps on until the hue is an allowed one. Does nothing while hue change is off or the brush erases.
    void addPenHue(float degrees);
    /// One step round the rainbow, if the last line was long enough and the last step isn't too recent.
    void advanceRainbow();
    /// The picture's own hue; from now on the brush stays on that side of the band.
    void setStartHueAngle(float degrees);
    static float ConvertHueAngleToHue(float degrees) { return toRadians(degrees); }

    void drawLine(Vec2 from, Vec2 to) override;
    /// Runs after each line.
    void setOnDrawingCallBack(std::function<void(Node*)> callback) { drawingCallBack_ = std::move(callback); }
    virtual void doEventDrawingCallBack();

    /// How many stamps of the last line fell on the canvas.
    int getEachchangeNum() const { return eachchangeNum_; }
    void setEachchangeNum(int count) { eachchangeNum_ = count; }
    bool getAutoAddHueEachDraw() const { return autoAddHueEachDraw_; }
    void setAutoAddHueEachDraw(bool on) { autoAddHueEachDraw_ = on; }
    /// Free for the owner.
    int getPenIndex() const { return penIndex_; }
    void setPenIndex(int index) { penIndex_ = index; }
    bool getHueChangeAble() const { return hueChangeAble_; }
    void setHueChangeAble(bool able) { hueChangeAble_ = able; }
    PenColorHueType getPenHueType() const { return penHueType_; }
    void setPenHueType(PenColorHueType type) { penHueType_ = type; }
    bool getPlaySoundWhenMoving() const { return playSoundWhenMoving_; }
    void setPlaySoundWhenMoving(bool on) { playSoundWhenMoving_ = on; }

protected:
    KXPenSprite* createStamp() const override;
    void _visitSprite(Vec2 position, Vec2 from, Vec2 to) override;

private:
    bool allowsOffset(float offset) const;

    std::function<void(Node*)> drawingCallBack_;
    float hueOffset_ = 0;
    float startHueAngle_ = 0;
    int eachchangeNum_ = 0;
    int penIndex_ = 0;
    PenColorHueType penHueType_ = PenColorHueType::Any;
    bool autoAddHueEachDraw_ = false;
    bool hueChangeAble_ = false;
    bool playSoundWhenMoving_ = false;
};

}  // namespace tavvy
