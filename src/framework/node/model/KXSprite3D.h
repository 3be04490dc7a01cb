#pragma once

#include <optional>
#include <string>

#include "engine/model/Camera.h"
#include "engine/model/Model.h"
#include "framework/node/KXCarrier.h"

namespace tavvy {

class DrawNode3D;

/// A touchable model. A touch hits it when the ray under the finger meets its box.
class KXSprite3D : public KXCarrier<Model> {
public:
    /// Null if the model can't be loaded. Without a camera, touches are cast as the running scene is seen.
    static KXSprite3D* create(const std::string& modelFile, Camera* camera = nullptr);
    static KXSprite3D* create(const std::string& modelFile, const std::string& textureFile, Camera* camera = nullptr);

    virtual bool initWithFile(const std::string& modelFile, Camera* camera);
    KXInstanceType getKXInstanceType() const override { return KXInstanceType::Sprite3D; }
    const std::string& getModelFileName() const { return modelFile_; }
    const std::string& getModelTextureFileName() const { return textureFile_; }

    /// Plays the model's first animation; a `repeatCount` below 1 means forever. Null if there is no such animation.
    Action* playAnimation(float fromTime, float seconds, int repeatCount, bool stopOthers);
    /// An empty file means the model's own.
    virtual Action* playAnimation(const std::string& animationFile, const std::string& animationName, float fromTime,
                                  float seconds, int repeatCount, bool stopOthers);

    void setCamera3d(Camera* camera) { camera_ = camera; }
    Camera* getCamera3d() const { return camera_; }
    /// In the model's space: the custom box, or else the one around the visible meshes.
    Box3 getTouchAABB() const { return customBox_ ? *customBox_ : getBounds(); }
    void setCustomizeTouchAABB(const Box3& box) { customBox_ = box; }
    void cancelCustomizeTouchAABB() { customBox_.reset(); }
    bool containsTouchLocation(Touch* touch) override;

    /// Shows the touch box as a green wire frame.
    void setDebugDrawEnabled(bool enabled);
    bool isDebugDrawEnabled() const { return debugBox_.get() != nullptr; }
    void update(float seconds) override;

    Size getContentScaleSize() const override { return getBoundingBox().size; }
    Rect getContentRectInWorld() const override;
    Rect getContentRectInNode() const override;

    /// The copy has no camera.
    KXBase* clone(bool copyTouch, bool deep) override;

private:
    std::string modelFile_;
    std::string textureFile_;
    RefPtr<Camera> camera_;
    std::optional<Box3> customBox_;
    WeakPtr<DrawNode3D> debugBox_;
};

}  // namespace tavvy
