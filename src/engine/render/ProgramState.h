#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Program.h"
#include "engine/render/Texture.h"

namespace engine {

/// A program together with one node's uniform values. The values are read when the node's draw is executed.
class ProgramState : public Ref {
public:
    /// Null for a null program, which a node takes as "the default".
    static ProgramState* create(Program* program);
    static ProgramState* create(Program::BuiltIn which) { return create(Program::builtIn(which)); }

    explicit ProgramState(Program* program) : program_(program) {}

    Program* getProgram() const { return program_.get(); }

    /// A texture takes the next free unit after the node's own.
    using Value = std::variant<float, Vec2, Vec3, Vec4, RefPtr<Texture>>;
    /// Uniforms that the program lacks are ignored.
    void setUniform(const std::string& name, Value value);
    void setUniform(int location, Value value);

    bool hasUniforms() const { return !uniforms_.empty(); }
    /// Uploads the values to the program, which must be current. `Renderer::useProgram` does both.
    void applyUniforms() const;
    /// Of the program and the values as they are now, textures by their picture: equal states draw alike.
    uint64_t getDigest() const;

private:
    struct Uniform {
        int location;
        Value value;
    };

    RefPtr<Program> program_;
    std::vector<Uniform> uniforms_;
};

}  // namespace engine
