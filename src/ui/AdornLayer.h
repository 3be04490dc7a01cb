#pragma once

#include <string>

#include "config/ScrollItemTemplate.h"
#include "framework/node/KXLayer.h"
#include "ui/motion/ParaBase.h"

namespace tavvy {

class KXSkeletonAnimation;
class KXSprite;

/// A decoration for a creation: one picture, or one skeleton that plays when tapped. It can be thrown away.
class AdornLayer : public KXLayer, public ParaBase {
public:
    /// Any type but `SpriteAdornment` takes `file` as a skeleton. Null when the file can't be loaded.
    static AdornLayer* create(const std::string& file, DragoutType type, float scale);
    bool init(const std::string& file, DragoutType type, float scale);

    /// Does nothing for a picture, or while the animation is playing.
    void playSkeletonAni();
    void playBezierAction() override { _playBezierAction(this); }

    KXSprite* getAdornSprite() const { return sprite_; }
    void setAdornSprite(KXSprite* sprite) { sprite_ = sprite; }
    KXSkeletonAnimation* getAdornSkeleton() const { return skeleton_; }
    void setAdornSkeleton(KXSkeletonAnimation* skeleton) { skeleton_ = skeleton; }
    DragoutType getAdornType() const { return type_; }
    void setAdornType(DragoutType type) { type_ = type; }
    const std::string& getFileName() const { return file_; }
    void setFileName(std::string file) { file_ = std::move(file); }
    float getAdornScale() const { return adornScale_; }
    void setAdornScale(float scale) { adornScale_ = scale; }

    bool doEventTouchAble(Node* node, KXTouchEvent* event) override;
    KXBase* clone(bool copyTouch, bool deep) override;

private:
    void initSize(const Node& picture);
    void onClickLayer(Node*, KXTouchEvent*) { playSkeletonAni(); }

    KXSprite* sprite_ = nullptr;
    KXSkeletonAnimation* skeleton_ = nullptr;
    DragoutType type_ = DragoutType::SpriteAdornment;
    std::string file_;
    float adornScale_ = 1;
};

}  // namespace tavvy
