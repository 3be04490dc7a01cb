/*
 * Stores uniform values by location and uploads them to GL when asked. setUniform keeps one entry
 * per location; applyUniforms and getDigest walk the same list through std::visit, one uploading
 * each value with Uploader, the other hashing it with Digester. Setting by name asks the program
 * for the location, which builds it if that hasn't happened yet.
 */
#include "engine/render/ProgramState.h"

#include <algorithm>

#include "engine/core/Digest.h"
#include "engine/render/GL.h"

namespace engine {
namespace {

struct Uploader {
    void operator()(float value) const { glUniform1f(location, value); }
    void operator()(const Vec2& value) const { glUniform2f(location, value.x, value.y); }
    void operator()(const Vec3& value) const { glUniform3f(location, value.x, value.y, value.z); }
    void operator()(const Vec4& value) const { glUniform4f(location, value.x, value.y, value.z, value.w); }
    // Units count up from 1, as unit 0 is the node's own. A null texture takes no unit: texture,
    // null, texture get units 1 and 2, and the null's sampler is left as it was.
    void operator()(const RefPtr<Texture>& texture) {
        if (!texture) return;
        texture->bind(++lastUnit);
        glUniform1i(location, lastUnit);
    }

    int location = -1;
    int lastUnit = 0;
};

struct Digester {
    void operator()(float value) { digest.add(value); }
    void operator()(const Vec2& value) { digest.add(value.x).add(value.y); }
    void operator()(const Vec3& value) { digest.add(value.x).add(value.y).add(value.z); }
    void operator()(const Vec4& value) { digest.add(value.x).add(value.y).add(value.z).add(value.w); }
    void operator()(const RefPtr<Texture>& texture) { digest.add(texture ? texture->getPictureSerial() : 0); }

    Digest& digest;
};

}  // namespace

ProgramState* ProgramState::create(Program* program) {
    return program ? autoreleased(makeRef<ProgramState>(program)) : nullptr;
}

void ProgramState::setUniform(const std::string& name, Value value) {
    setUniform(program_->getUniformLocation(name), std::move(value));
}

void ProgramState::setUniform(int location, Value value) {
    if (location < 0) return;
    const auto known = std::ranges::find(uniforms_, location, &Uniform::location);
    if (known != uniforms_.end()) {
        // Replaced in place, so that the order of the list, which decides the texture units, stays
        // the same.
        known->value = std::move(value);
    } else {
        uniforms_.push_back({location, std::move(value)});
    }
}

void ProgramState::applyUniforms() const {
    // One visitor serves the whole list, since lastUnit must carry over from texture to texture.
    Uploader uploader;
    for (const Uniform& uniform : uniforms_) {
        uploader.location = uniform.location;
        std::visit(uploader, uniform.value);
    }
}

uint64_t ProgramState::getDigest() const {
    Digest digest;
    digest.add(reinterpret_cast<uintptr_t>(program_.get()));
    Digester digester{digest};
    for (const Uniform& uniform : uniforms_) {
        digest.add(uniform.location);
        std::visit(digester, uniform.value);
    }
    return digest.get();
}

}  // namespace engine
