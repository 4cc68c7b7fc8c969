/*
 * Sends a vertex and a fragment shader to the driver, links them and owns the resulting GL
 * handles, with the questions about the outcome kept apart from the work. Start issues the compile
 * and link calls and asks nothing back; Done polls, and Check fetches the result and then gives up
 * the two shader handles. Those handles double as the state: while either is nonzero the program
 * counts as unchecked. The GL context that made the handles must be current for the calls that use
 * them.
 */
#include "platform/render/gl/gl_shader.h"

#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

namespace platform::gl {
namespace {

// A lost context (the WebGL canvas' GPU reset) answers every query with a failure.
bool ContextLost() {
#ifdef __EMSCRIPTEN__
    return emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context());
#else
    return false;
#endif
}

// The length GL reports counts the closing NUL. At 0 or 1 the buffer is still one zeroed char, so
// an empty log gives an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint CompileShader(GLenum stage, const std::string& body) {
    const std::string source = "#version 300 es\nprecision highp float;\n" + body;
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    // GL copies the text here, so `source` may go away on return while the driver still compiles.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

constexpr GLenum kCompletionStatus = 0x91B1;  // GL_COMPLETION_STATUS_KHR

bool HasParallelCompile() {
#ifdef __EMSCRIPTEN__
    // WebGL answers the completion query only once the extension is enabled on the context (and
    // again after the context is restored); enabling it says whether the browser has it.
    return emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "KHR_parallel_shader_compile");
#else
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        // Matching the end accepts the name with or without its "GL_" prefix.
        if (name && std::string_view(name).ends_with("KHR_parallel_shader_compile")) return true;
    }
    return false;
#endif
}

}  // namespace

ShaderProgram::ShaderProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource) {
    *this = Start(name, vertexSource, fragmentSource);
    // A throwing constructor skips the destructor, so Check deletes the handles itself before it
    // throws.
    Check();
}

ShaderProgram ShaderProgram::Start(const char* name, const std::string& vertexSource, const std::string& fragmentSource) {
    ShaderProgram p;
    p.name_ = name;
    p.vertex_ = CompileShader(GL_VERTEX_SHADER, vertexSource);
    p.fragment_ = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    p.program_ = glCreateProgram();
    glAttachShader(p.program_, p.vertex_);
    glAttachShader(p.program_, p.fragment_);
    glLinkProgram(p.program_);
    return p;
}

bool ShaderProgram::Done() const {
    if (checked()) return true;
    // Asked once per object and before the query below, whose enum is only valid with the
    // extension.
    if (parallel_ < 0) parallel_ = HasParallelCompile() ? 1 : 0;
    if (!parallel_) return true;
    GLint done = 0;
    glGetProgramiv(program_, kCompletionStatus, &done);
    return done != 0;
}

bool ShaderProgram::Check() {
    if (checked()) return true;
    std::string failure;
    // A program links only when both its shaders compiled: one query answers for all three
    // (each is a round trip to a browser's GPU process), and only a failure asks which failed.
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    for (GLuint shader : {vertex_, fragment_}) {
        if (linked) break;
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        // Only the first failure is kept: when both stages fail, the vertex shader's log is
        // reported.
        if (!ok && failure.empty())
            failure = std::string("shader '") + name_ + "' (" + (shader == vertex_ ? "vertex" : "fragment") +
                      ") does not compile: " + InfoLog(shader, false);
    }
    if (failure.empty() && !linked) failure = "shader '" + name_ + "' does not link: " + InfoLog(program_, true);
    // Must come before the deletes: the handles stay set, so checked() remains false.
    if (!failure.empty() && ContextLost()) return false;  // no answer: the renderer is made again on restore
    // Shaders still attached are only flagged for deletion, so the linked program keeps working.
    // Zeroing the handles marks it checked.
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    vertex_ = fragment_ = 0;
    if (!failure.empty()) {
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error(failure);
    }
    return true;
}

// An empty or moved-from object holds only zeros and makes no GL call here.
ShaderProgram::~ShaderProgram() {
    if (vertex_) glDeleteShader(vertex_);
    if (fragment_) glDeleteShader(fragment_);
    if (program_) glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)),
      vertex_(std::exchange(other.vertex_, 0)),
      fragment_(std::exchange(other.fragment_, 0)),
      name_(std::move(other.name_)),
      uniforms_(std::move(other.uniforms_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this test, moving an object onto itself would delete its program and keep the dead
    // handle.
    if (this != &other) {
        if (vertex_) glDeleteShader(vertex_);
        if (fragment_) glDeleteShader(fragment_);
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
        vertex_ = std::exchange(other.vertex_, 0);
        fragment_ = std::exchange(other.fragment_, 0);
        name_ = std::move(other.name_);
        uniforms_ = std::move(other.uniforms_);
    }
    return *this;
}

GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(program_, name);
    // A -1 is cached too, so a missing uniform costs one query. Locations stay valid because the
    // program is linked just once, in Start.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace platform::gl
