#pragma once

#include <string>

#include "engine/model/Box3.h"
#include "engine/model/ModelData.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A glTF model of rigid parts, drawn unlit with the depth test. One model unit is one point.
class Model : public Node {
public:
    /// A missing, damaged or unsupported file gives null and a log line.
    static Model* create(const std::string& file);

    bool initWithFile(const std::string& file);

    /// Puts one picture on every mesh; a missing file changes nothing.
    void setTexture(const std::string& file);

    void setMeshVisible(int index, bool visible) { data_.meshes.at(index).visible = visible; }

    /// Around the visible meshes as they are posed now, in the node's space.
    Box3 getBounds() const;
    Rect getBoundingBox() const override;

    /// Moves the parts that the animation names.
    void pose(const ModelData::Animation& animation, float seconds);

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    void placeParts();

    ModelData data_;
    std::vector<Mat4> partToModel_;
    /// One for each mesh; null draws its plain colour.
    std::vector<RefPtr<Texture>> textures_;
};

/// Plays `seconds` of an animation on a `Model`, starting at `fromTime`; 0 seconds plays all the rest.
/// An empty name means the file's first animation. Null if the file has no such animation.
ActionPtr animateModel(const std::string& file, const std::string& animationName, float fromTime = 0,
                       float seconds = 0);

}  // namespace engine
