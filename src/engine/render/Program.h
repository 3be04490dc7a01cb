#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/GpuName.h"

namespace engine {

struct Mat4;

/// A linked pair of shaders, shared between nodes.
///
/// Sources declare what they use of the attributes "a_position", "a_color" and "a_texCoord" and of the uniforms
/// "u_projection", "u_modelViewProjection" (both mat4) and "u_texture" (the node's own texture). A default float
/// precision is supplied. Queued vertices arrive in world space, so for them the two matrices are the same.
class Program : public Ref {
public:
    enum class BuiltIn {
        /// Texture times vertex colour, for vertices in world space.
        Sprite,
        /// The same for vertices in their node's space.
        LocalSprite,
        /// Vertex colour alone, with the full matrix.
        PositionColor,
        /// `Sprite` in shades of grey.
        Gray,
        /// `Sprite` without the vertex colour.
        Untinted,
    };

    /// The vertex source of all built-ins. It hands on `varying vec4 v_color` and `varying vec2 v_texCoord`.
    static const char* const kSpriteVertexSource;

    static Program* builtIn(BuiltIn which);
    /// Never null: a program that fails to build is logged and draws nothing.
    static Program* create(std::string vertexSource, std::string fragmentSource);
    static Program* createWithFiles(std::string_view vertexPath, std::string_view fragmentPath);

    Program(std::string vertexSource, std::string fragmentSource);

    bool isLinked();
    unsigned getName();
    /// −1 if the program has no such uniform.
    int getUniformLocation(const std::string& name);

    /// Makes it current; false if it failed to build.
    bool use();
    /// Makes it current and sets its matrices.
    bool use(const Mat4& projection, const Mat4& modelViewProjection);

    /// These take effect at once, also for draws already queued, and persist in the program.
    void setUniformInt(int location, int value);
    void setUniformFloat(int location, float value);
    /// Uploads nine floats untransposed.
    void setUniformMat3(int location, const float* values);

private:
    void build();

    GpuName name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    bool linked_ = false;
    int projectionLocation_ = -1;
    int modelViewProjectionLocation_ = -1;
};

}  // namespace engine
