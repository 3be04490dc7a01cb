/*
 * Shows a loaded `ModelData` as a node: `initWithFile` takes the data and its textures, and
 * `placeParts` works out where the parts stand in the model. `draw` and `getBounds` read those
 * matrices, so a change to a part's pose must be followed by `placeParts`. `animateModel` loads an
 * animation into an action, which calls `pose` on its target at each update.
 */
#include "engine/model/Model.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Scales first, then turns, then shifts. The pose keeps a quaternion's w last, while the
// constructor of `glm::quat` takes it first.
Mat4 partToParent(const ModelData::Part& part) {
    const auto& [shift, turn, scale] = part.pose;
    Mat4 rotation;
    const glm::mat4 turned = glm::mat4_cast(glm::quat(turn.w, turn.x, turn.y, turn.z));
    std::memcpy(rotation.m, glm::value_ptr(turned), sizeof rotation.m);
    return Mat4::translation({shift.x, shift.y, shift.z}) * rotation * Mat4::scaling({scale.x, scale.y, scale.z});
}

Texture* loadTexture(const std::string& file) {
    return file.empty() ? nullptr : Director::instance().getTextureCache().addImage(file);
}

class AnimateModel : public Copyable<AnimateModel, TimedAction> {
public:
    // Owns its copy of the animation, since the data it was loaded from is gone once
    // `animateModel` returns.
    AnimateModel(ModelData::Animation animation, float fromTime, float seconds)
        : Copyable(seconds), animation_(std::move(animation)), fromTime_(fromTime) {}

    void update(float progress) override {
        if (auto* model = dynamic_cast<Model*>(getTarget())) {
            // From 2 s with a duration of 3 s, a progress of 0.5 shows the animation at 3.5 s.
            model->pose(animation_, fromTime_ + progress * getDuration());
        }
    }

private:
    ModelData::Animation animation_;
    float fromTime_;
};

}  // namespace

Model* Model::create(const std::string& file) {
    const auto model = makeRef<Model>();
    return model->initWithFile(file) ? autoreleased(model) : nullptr;
}

bool Model::initWithFile(const std::string& file) {
    auto data = ModelData::load(file);
    if (!data) return false;
    // Replaced only after a successful load, so a failure leaves the model as it was.
    data_ = std::move(*data);
    textures_.clear();
    // Null entries are kept too, so that a texture and its mesh share one index.
    for (const ModelData::Mesh& mesh : data_.meshes) textures_.emplace_back(loadTexture(mesh.textureFile));
    placeParts();
    return true;
}

void Model::setTexture(const std::string& file) {
    if (Texture* texture = loadTexture(file)) textures_.assign(textures_.size(), texture);
}

void Model::placeParts() {
    partToModel_.clear();
    for (const ModelData::Part& part : data_.parts) {
        // The parent's matrix is ready by now, because `ModelData` lists a part before its
        // children.
        const Mat4 parentToModel = part.parent == ModelData::kNoParent ? Mat4() : partToModel_[part.parent];
        partToModel_.push_back(parentToModel * partToParent(part));
    }
}

void Model::pose(const ModelData::Animation& animation, float seconds) {
    for (const ModelData::Track& track : animation.tracks) {
        const auto part = std::ranges::find(data_.parts, track.part, &ModelData::Part::name);
        // Overwrites one property outright, so errors don't add up over time; what has no track
        // keeps its last pose. A track whose part this model lacks is skipped.
        if (part != data_.parts.end()) part->pose[static_cast<size_t>(track.property)] = track.valueAt(seconds);
    }
    placeParts();
}

Box3 Model::getBounds() const {
    Box3 bounds;
    for (const ModelData::Mesh& mesh : data_.meshes) {
        if (!mesh.visible) continue;
        for (const Vertex& vertex : mesh.vertices)
            bounds.merge(partToModel_[mesh.part].transformPoint(vertex.position));
    }
    return bounds;
}

Rect Model::getBoundingBox() const {
    const Box3 bounds = getBounds();
    // With nothing visible there are no corners to merge, so the result is a rectangle of no size
    // at the node's position.
    if (bounds.isEmpty()) return {getPosition(), Size()};
    Box3 inParent;
    // Once the node is turned, any of the eight corners may be the outermost, so two wouldn't do.
    for (const Vec3 corner : bounds.getCorners()) inParent.merge(getNodeToParentTransform().transformPoint(corner));
    return {inParent.min.x, inParent.min.y, inParent.max.x - inParent.min.x, inParent.max.y - inParent.min.y};
}

void Model::draw(Renderer& renderer, const Mat4& transform) {
    std::vector<Vertex> tinted;
    for (size_t index = 0; index < data_.meshes.size(); ++index) {
        const ModelData::Mesh& mesh = data_.meshes[index];
        if (!mesh.visible) continue;
        // Tints a fresh copy, as tinting the mesh itself would multiply the colours again at the
        // next draw. The vector is reused to save allocations.
        tinted = mesh.vertices;
        for (Vertex& vertex : tinted) {
            const Color4B color = multiplyColors(vertex.color, Color4B(getDisplayedColor(), getDisplayedOpacity()));
            vertex.color = vertexColor(color.rgb(), color.a, true);
        }
        const Material material{.texture = textures_[index], .programState = getProgramState(), .depthTest = true};
        renderer.drawTriangles(material, tinted, mesh.indices, transform * partToModel_[mesh.part], getGlobalZOrder());
    }
}

ActionPtr animateModel(const std::string& file, const std::string& animationName, float fromTime, float seconds) {
    const auto data = ModelData::load(file);
    if (!data) return nullptr;
    for (const ModelData::Animation& animation : data->animations) {
        if (!animationName.empty() && animation.name != animationName) continue;
        // With a duration of 5 s, starting at 4 s leaves 1 s, even if 2 s were asked for; a start
        // past the end leaves 0.
        const float rest = std::max(animation.duration - fromTime, 0.0f);
        return makeRef<AnimateModel>(animation, fromTime, seconds > 0 ? std::min(seconds, rest) : rest);
    }
    return nullptr;
}

}  // namespace engine
