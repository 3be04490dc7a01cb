#pragma once

#include "engine/core/Ref.h"
#include "engine/model/Box3.h"

namespace engine {

/// A point of view, for casting touches into the world as rays.
class Camera : public Ref {
public:
    static Camera* create(const Mat4& worldToClip);
    /// The view that the running scene is drawn with now; null without a scene.
    static Camera* createDefault();

    explicit Camera(const Mat4& worldToClip) : clipToWorld_(worldToClip.inversed()) {}

    /// `viewPoint` is in points from the window's top left, with z 0 on the near plane and 1 on the far one.
    Vec3 unproject(Vec3 viewPoint, Size window) const;
    /// From the near plane towards the far one, with a direction of length 1.
    Ray rayThrough(Vec2 viewPoint, Size window) const;

private:
    Mat4 clipToWorld_;
};

}  // namespace engine
