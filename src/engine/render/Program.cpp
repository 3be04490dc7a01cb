/*
 * Compiles and links GLSL programs when they are first needed and sets their uniforms.
 * Constructing a Program just stores its sources; getName calls build while there is no GL name,
 * and isLinked, getUniformLocation, use and the setters go through it. So the first of these calls
 * needs a current GL context. A failed build is logged and remembered in linked_, after which use
 * returns false and uniforms are left alone.
 */
#include "engine/render/Program.h"

#include "engine/core/Log.h"
#include "engine/core/Mat4.h"
#include "engine/io/FileSystem.h"
#include "engine/render/GL.h"
#include "engine/render/Vertex.h"

namespace engine {
namespace {

// Half floats can't address every texel of a window-sized texture.
constexpr const char* kFragmentPrelude = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
)";

// Neither this nor the other fragment sources state a precision, as build puts kFragmentPrelude in
// front. A uniform is 0 after linking, so u_texture samples unit 0 without being set.
constexpr const char* kSpriteFragmentSource = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
})";

constexpr const char* kUntintedFragmentSource = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
})";

constexpr const char* kColorFragmentSource = R"(
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
})";

// The weights add up to 1, so white stays white, and alpha passes through unchanged. The tint is
// applied before the grey is taken, so it changes brightness but adds no hue.
constexpr const char* kGrayFragmentSource = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 color = v_color * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), color.a);
})";

constexpr GLsizei kLongestBuildLog = 1024;

bool attachShader(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[kLongestBuildLog] = "";
        glGetShaderInfoLog(shader, kLongestBuildLog, nullptr, log);
        logError("A shader failed to compile: %s", log);
    }
    glAttachShader(program, shader);
    // Deleting an attached shader merely marks it; GL frees it once the program is gone.
    glDeleteShader(shader);
    return compiled;
}

bool link(GLuint program) {
    // Attribute locations take effect at the next link, so these must precede glLinkProgram.
    // Binding a name that the shader lacks is no error.
    glBindAttribLocation(program, kAttributePosition, "a_position");
    glBindAttribLocation(program, kAttributeColor, "a_color");
    glBindAttribLocation(program, kAttributeTexCoord, "a_texCoord");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[kLongestBuildLog] = "";
        glGetProgramInfoLog(program, kLongestBuildLog, nullptr, log);
        logError("A shader program failed to link: %s", log);
    }
    return linked;
}

}  // namespace

const char* const Program::kSpriteVertexSource = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_modelViewProjection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_modelViewProjection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
})";

// The enum value is the index, so a new BuiltIn needs its entry at the same position. Sprite and
// LocalSprite share their sources but are two GL programs, so the matrices set in one don't
// overwrite those of the other.
Program* Program::builtIn(BuiltIn which) {
    // In the order of BuiltIn. Each is compiled when it is first used.
    static const RefPtr<Program> programs[] = {
        makeRef<Program>(kSpriteVertexSource, kSpriteFragmentSource),
        makeRef<Program>(kSpriteVertexSource, kSpriteFragmentSource),
        makeRef<Program>(kSpriteVertexSource, kColorFragmentSource),
        makeRef<Program>(kSpriteVertexSource, kGrayFragmentSource),
        makeRef<Program>(kSpriteVertexSource, kUntintedFragmentSource),
    };
    return programs[static_cast<size_t>(which)].get();
}

Program* Program::create(std::string vertexSource, std::string fragmentSource) {
    return autoreleased(makeRef<Program>(std::move(vertexSource), std::move(fragmentSource)));
}

Program* Program::createWithFiles(std::string_view vertexPath, std::string_view fragmentPath) {
    return create(FileSystem::readAsset(vertexPath).value_or(""), FileSystem::readAsset(fragmentPath).value_or(""));
}

Program::Program(std::string vertexSource, std::string fragmentSource)
    : name_([](unsigned name) { glDeleteProgram(name); }),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)) {}

void Program::build() {
    const GLuint program = glCreateProgram();
    // Stored before compiling, so that a failed program keeps its nonzero name and getName doesn't
    // build and log it again on each call.
    name_.reset(program);
    linked_ = attachShader(program, GL_VERTEX_SHADER, vertexSource_) &&
              attachShader(program, GL_FRAGMENT_SHADER, kFragmentPrelude + fragmentSource_) && link(program);
    if (!linked_) return;
    projectionLocation_ = glGetUniformLocation(program, "u_projection");
    modelViewProjectionLocation_ = glGetUniformLocation(program, "u_modelViewProjection");
}

unsigned Program::getName() {
    if (name_.get() == 0) build();
    return name_.get();
}

bool Program::isLinked() { return getName() != 0 && linked_; }

int Program::getUniformLocation(const std::string& name) {
    return isLinked() ? glGetUniformLocation(name_.get(), name.c_str()) : -1;
}

bool Program::use() {
    if (isLinked()) glUseProgram(name_.get());
    // Read after isLinked, which may just have run build.
    return linked_;
}

bool Program::use(const Mat4& projection, const Mat4& modelViewProjection) {
    if (!use()) return false;
    // A source without one of these uniforms has location -1, which glUniform ignores; the
    // built-ins lack u_projection.
    glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection.m);
    glUniformMatrix4fv(modelViewProjectionLocation_, 1, GL_FALSE, modelViewProjection.m);
    return true;
}

// glUniform writes to the current program, so use comes first, and this program stays current
// afterwards.
void Program::setUniformInt(int location, int value) {
    if (use()) glUniform1i(location, value);
}

void Program::setUniformFloat(int location, float value) {
    if (use()) glUniform1f(location, value);
}

void Program::setUniformMat3(int location, const float* values) {
    if (use()) glUniformMatrix3fv(location, 1, GL_FALSE, values);
}

}  // namespace engine
