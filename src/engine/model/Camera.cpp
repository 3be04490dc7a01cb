/*
 * Turns points of the window into points and rays of the world through the inverse of the matrix
 * that the camera was made with. `rayThrough` unprojects the same point at both depths and joins
 * the results.
 */
#include "engine/model/Camera.h"

#include "engine/scene/Director.h"

namespace engine {

Camera* Camera::create(const Mat4& worldToClip) { return autoreleased(makeRef<Camera>(worldToClip)); }

Camera* Camera::createDefault() {
    const Director& director = Director::instance();
    return director.getRunningScene() ? create(director.getProjectionMatrix()) : nullptr;
}

Vec3 Camera::unproject(Vec3 viewPoint, Size window) const {
    // Window coordinates become -1 to 1, with y turned upwards: in a window of 800 by 600, (400,
    // 0) gives x 0 and y 1.
    const Vec4 world = clipToWorld_ * Vec4{2 * viewPoint.x / window.width - 1, 1 - 2 * viewPoint.y / window.height,
                                           2 * viewPoint.z - 1, 1};
    // Undoes the perspective, which leaves w other than 1.
    return Vec3{world.x, world.y, world.z} * (1 / world.w);
}

Ray Camera::rayThrough(Vec2 viewPoint, Size window) const {
    const Vec3 nearPoint = unproject({viewPoint.x, viewPoint.y, 0}, window);
    const Vec3 farPoint = unproject({viewPoint.x, viewPoint.y, 1}, window);
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

}  // namespace engine
