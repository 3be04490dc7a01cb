/*
 * Reads a glTF file into parts, meshes and animation tracks, and samples the tracks. `load` has
 * `parse` build the tinygltf model, which `Converter` then walks from the scene's root nodes down,
 * followed by the animations. Whatever doesn't fit throws, from `require` or a checked `at`, and
 * `load` turns that into a log line and no value. `valueAt` therefore relies on the checks made
 * here, such as a value for each key time.
 */
#include "engine/model/ModelData.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

using Property = ModelData::Property;

/// In the order of Property.
constexpr std::array<std::string_view, 3> kPropertyNames{"translation", "rotation", "scale"};
constexpr size_t kMatrixEntries = 16;

void require(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(what);
}

// Copies the bytes since they may not be aligned for `T`. A normalized value is divided by the
// type's maximum: a byte of 51 becomes 0.2.
template <class T>
float readAs(const unsigned char* bytes, bool normalized) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return static_cast<float>(value) / (normalized ? static_cast<float>(std::numeric_limits<T>::max()) : 1);
}

float readComponent(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return readAs<uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return readAs<uint16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return readAs<uint32_t>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return readAs<float>(bytes, false);
        default: throw std::runtime_error("unsupported number type");
    }
}

// Without numbers the target keeps its default; a short list is filled up with 0, so {1, 2, 3}
// becomes {1, 2, 3, 0}.
void assignIfGiven(Vec4& target, const std::vector<double>& numbers) {
    if (numbers.empty()) return;
    const auto at = [&](size_t index) { return index < numbers.size() ? static_cast<float>(numbers[index]) : 0; };
    target = {at(0), at(1), at(2), at(3)};
}

/// Throws std::exception at anything out of range.
class Converter {
public:
    Converter(const tinygltf::Model& source, std::string folder) : source_(source), folder_(std::move(folder)) {}

    ModelData convert() {
        // tinygltf gives -1 when the file names no default scene, and the first is taken then. A
        // file without scenes throws here.
        for (const int root : source_.scenes.at(std::max(source_.defaultScene, 0)).nodes) {
            addPart(root, ModelData::kNoParent);
        }
        for (const tinygltf::Animation& animation : source_.animations) addAnimation(animation);
        // Moves the result out, so a converter is good for one call.
        return std::move(data_);
    }

private:
    // Widens elements of one to four components to `Vec4`, with 0 for those that are missing. An
    // accessor without a buffer view has index -1, which `at` rejects.
    std::vector<Vec4> read(int accessorIndex) const {
        const tinygltf::Accessor& accessor = source_.accessors.at(accessorIndex);
        const tinygltf::BufferView& view = source_.bufferViews.at(accessor.bufferView);
        const std::vector<unsigned char>& bytes = source_.buffers.at(view.buffer).data;
        const int stride = accessor.ByteStride(view);
        const size_t width = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const size_t components = tinygltf::GetNumComponentsInType(accessor.type);
        // The stride is -1 when tinygltf finds the layout invalid. The limit of four components
        // keeps larger matrices out of `values`.
        require(stride > 0 && components <= 4, "unsupported accessor");

        std::vector<Vec4> elements;
        for (size_t index = 0; index < accessor.count; ++index) {
            const size_t offset = view.byteOffset + accessor.byteOffset + index * stride;
            // The offset is tested first so that the subtraction can't wrap below 0. In a buffer
            // of 100 bytes, an element of 12 may start at 88 but not at 92.
            require(offset < bytes.size() && components * width <= bytes.size() - offset, "data runs past its buffer");
            float values[4] = {};
            for (size_t c = 0; c < components; ++c) values[c] = readComponent(&bytes[offset + c * width], accessor);
            elements.push_back({values[0], values[1], values[2], values[3]});
        }
        return elements;
    }

    // Parts and tracks both get their names here, so a track finds its part even when the node is
    // unnamed and its index stands in.
    std::string nameOf(int nodeIndex) const {
        const std::string& name = source_.nodes.at(nodeIndex).name;
        return name.empty() ? std::to_string(nodeIndex) : name;
    }

    void addPart(int nodeIndex, int parent) {
        // A tree can't have more parts than nodes; without this, nodes that form a cycle would
        // recurse without end.
        require(data_.parts.size() < source_.nodes.size(), "the nodes form no tree");
        const tinygltf::Node& node = source_.nodes.at(nodeIndex);
        const auto partIndex = static_cast<int>(data_.parts.size());
        data_.parts.push_back({nameOf(nodeIndex), parent});
        // These refer into `data_.parts`, which may move when a child is added, so they must not
        // be used after the loop over the children.
        auto& [translation, rotation, scale] = data_.parts.back().pose;
        assignIfGiven(translation, node.translation);
        assignIfGiven(rotation, node.rotation);
        assignIfGiven(scale, node.scale);
        // A matrix takes the place of the separate properties. It is split into them because poses
        // and tracks work on those; skew and perspective are dropped.
        if (node.matrix.size() == kMatrixEntries) {
            glm::vec3 shift, factors, skew;
            glm::quat turn;
            glm::vec4 perspective;
            require(
                glm::decompose(glm::mat4(glm::make_mat4(node.matrix.data())), factors, turn, shift, skew, perspective),
                "a node's matrix is flat");
            translation = {shift.x, shift.y, shift.z};
            rotation = {turn.x, turn.y, turn.z, turn.w};
            scale = {factors.x, factors.y, factors.z};
        }

        if (node.mesh >= 0) {
            for (const auto& primitive : source_.meshes.at(node.mesh).primitives) addMesh(primitive, partIndex);
        }
        // Comes after this part was added, which puts parents before their children, as
        // `Model::placeParts` needs.
        for (const int child : node.children) addPart(child, partIndex);
    }

    void addMesh(const tinygltf::Primitive& primitive, int part) {
        require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "only triangles are supported");
        ModelData::Mesh& mesh = data_.meshes.emplace_back();
        mesh.part = part;
        // White unless the material says otherwise; it becomes the colour of all the mesh's
        // vertices.
        Vec4 color{1, 1, 1, 1};
        if (primitive.material >= 0) {
            const auto& surface = source_.materials.at(primitive.material).pbrMetallicRoughness;
            assignIfGiven(color, surface.baseColorFactor);
            mesh.textureFile = textureFileOf(surface.baseColorTexture.index);
        }

        for (const Vec4& point : read(primitive.attributes.at("POSITION"))) {
            mesh.vertices.push_back(
                {{point.x, point.y, point.z}, Color4F(color.x, color.y, color.z, color.w).toBytes()});
        }
        // Indices are stored in 16 bits.
        require(mesh.vertices.size() <= UINT16_MAX, "a mesh has too many vertices");
        if (const auto found = primitive.attributes.find("TEXCOORD_0"); found != primitive.attributes.end()) {
            size_t index = 0;
            // More texture coordinates than vertices throw at `at`; with fewer, the remaining
            // vertices keep their default.
            for (const Vec4& uv : read(found->second)) mesh.vertices.at(index++).texCoord = {uv.x, uv.y};
        }

        if (primitive.indices < 0) {
            // Without indices the vertices form triangles in the order they come: 0, 1, 2, then 3,
            // 4, 5.
            for (size_t index = 0; index < mesh.vertices.size(); ++index) mesh.indices.push_back(index);
        } else {
            // The indices pass through floats, which hold whole numbers exactly up to 2^24, far
            // above the vertex limit.
            for (const Vec4& index : read(primitive.indices)) {
                require(index.x >= 0 && index.x < mesh.vertices.size(), "an index names no vertex");
                mesh.indices.push_back(static_cast<uint16_t>(index.x));
            }
        }
        require(mesh.indices.size() % 3 == 0, "a triangle is incomplete");
    }

    std::string textureFileOf(int textureIndex) const {
        if (textureIndex < 0) return {};
        const std::string& uri = source_.images.at(source_.textures.at(textureIndex).source).uri;
        // An image kept inside the file may have no URI; the empty name then means no texture.
        return uri.empty() ? uri : folder_ + uri;
    }

    void addAnimation(const tinygltf::Animation& source) {
        ModelData::Animation& animation = data_.animations.emplace_back();
        animation.name = source.name;
        for (const tinygltf::AnimationChannel& channel : source.channels) {
            const auto property = std::ranges::find(kPropertyNames, channel.target_path);
            // Other targets, such as morph weights, are skipped, and the rest of the animation
            // still plays.
            if (property == kPropertyNames.end()) continue;
            const tinygltf::AnimationSampler& sampler = source.samplers.at(channel.sampler);
            ModelData::Track track{nameOf(channel.target_node),
                                   static_cast<Property>(property - kPropertyNames.begin()),
                                   sampler.interpolation == "STEP"};
            for (const Vec4& time : read(sampler.input)) track.times.push_back(time.x);
            track.values = read(sampler.output);
            // Cubic splines store three values for each key, so 4 keys with 12 values are refused
            // here.
            require(!track.times.empty() && track.values.size() == track.times.size(), "unsupported animation keys");
            // The animation lasts as long as its longest track.
            animation.duration = std::max(animation.duration, track.times.back());
            animation.tracks.push_back(std::move(track));
        }
    }

    const tinygltf::Model& source_;
    std::string folder_;
    ModelData data_;
};

tinygltf::Model parse(const std::string& bytes, const std::string& fullPath) {
    tinygltf::TinyGLTF loader;
    // Pictures go through the texture cache instead.
    loader.SetImageLoader([](auto...) { return true; }, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    const auto length = static_cast<unsigned>(bytes.size());
    // The directory lets the loader find buffers kept in files of their own.
    const bool parsed =
        extensionOf(fullPath) == ".glb"
            ? loader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const uint8_t*>(bytes.data()),
                                          length, directoryOf(fullPath))
            : loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(), length, directoryOf(fullPath));
    // Keeps the log to one line; an error without a line break is used whole.
    require(parsed, error.substr(0, error.find('\n')).c_str());
    return model;
}

}  // namespace

std::optional<ModelData> ModelData::load(const std::string& file) {
    const auto bytes = FileSystem::readAsset(file);
    if (!bytes) return std::nullopt;
    try {
        // The converter holds the parsed model by reference; that temporary lives until the end of
        // this statement, so the two must stay in one expression.
        return Converter(parse(*bytes, FileSystem::fullPath(file)), directoryOf(file)).convert();
    } catch (const std::exception& error) {
        logError("Damaged or unsupported model %s: %s", file.c_str(), error.what());
        return std::nullopt;
    }
}

Vec4 ModelData::Track::valueAt(float seconds) const {
    // Finds the first key later than `seconds`. For keys at 0, 1 and 3 and a time of 2 that is
    // index 2, and `t` becomes (2 - 1) / (3 - 1) = 0.5. Times outside the keys get the first or
    // last value.
    const size_t next = std::ranges::upper_bound(times, seconds) - times.begin();
    if (next == 0) return values.front();
    if (next == times.size() || stepped) return values[next - 1];

    // The divisor is above 0, as the previous key is at or before `seconds` and the next one after
    // it.
    const float t = (seconds - times[next - 1]) / (times[next] - times[next - 1]);
    const Vec4 &a = values[next - 1], &b = values[next];
    const glm::quat from(a.w, a.x, a.y, a.z), to(b.w, b.x, b.y, b.z);
    // Rotations need slerp to stay of unit length; for the other properties the quaternions just
    // carry four numbers to mix linearly.
    const glm::quat mixed = property == Property::Rotation ? glm::slerp(from, to, t) : from * (1 - t) + to * t;
    return {mixed.x, mixed.y, mixed.z, mixed.w};
}

}  // namespace engine
