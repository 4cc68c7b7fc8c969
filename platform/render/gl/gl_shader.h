#pragma once
// ShaderProgram: a linked GLSL ES 3.00 program with its uniform locations looked up by name once.
#include <string>
#include <unordered_map>

#include "platform/render/gl/gl.h"

namespace platform::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    // Compiles and links; throws std::runtime_error with the driver's log on failure. Both
    // sources start after the "#version 300 es" line, which is added here.
    ShaderProgram(const char* name, const std::string& vertexSource, const std::string& fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;

    void Use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not have (the driver may drop unused ones).
    GLint Uniform(const char* name);
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace platform::gl
