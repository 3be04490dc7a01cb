#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

/// What the engine takes from a glTF file: a tree of rigid parts, their meshes, and animations that move the parts.
struct ModelData {
    static constexpr int kNoParent = -1;

    enum class Property { Translation, Rotation, Scale };

    struct Part {
        std::string name;
        int parent = kNoParent;
        /// Indexed by Property; the rotation is a quaternion.
        std::array<Vec4, 3> pose{Vec4{}, Vec4{0, 0, 0, 1}, Vec4{1, 1, 1, 0}};
    };

    struct Mesh {
        int part = 0;
        bool visible = true;
        /// The material's picture, if it is a file.
        std::string textureFile;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
    };

    /// Keys of one property of the part of that name; never empty.
    struct Track {
        Vec4 valueAt(float seconds) const;

        std::string part;
        Property property = Property::Translation;
        bool stepped = false;
        std::vector<float> times;
        std::vector<Vec4> values;
    };

    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<Track> tracks;
    };

    /// Reads a ".gltf" or ".glb" file. A missing, damaged or unsupported one gives nothing and a log line.
    static std::optional<ModelData> load(const std::string& file);

    /// Parents come before their children.
    std::vector<Part> parts;
    std::vector<Mesh> meshes;
    std::vector<Animation> animations;
};

}  // namespace engine
