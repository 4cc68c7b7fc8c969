#pragma once
// ShaderProgram: a linked GLSL ES 3.00 program with its uniform locations looked up by name once.
//
// Made in one go (the constructor), or started and checked later (Start, then Check once Done):
// the driver can compile meanwhile, on another thread where it has KHR_parallel_shader_compile,
// and asking for the outcome no longer waits for it.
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
    // Compiles and links without asking how it went; Check before using the program.
    static ShaderProgram Start(const char* name, const std::string& vertexSource, const std::string& fragmentSource);
    // Whether the driver has finished compiling and linking a started program (always true
    // without KHR_parallel_shader_compile, where Check waits for it).
    bool Done() const;
    // Throws std::runtime_error with the driver's log when a started program failed; true when
    // the program is ready, false when the GL context is lost and cannot tell (the program stays
    // unchecked). Nothing to do for one made by the constructor.
    bool Check();
    bool checked() const { return !vertex_ && !fragment_; }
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
    GLuint vertex_ = 0, fragment_ = 0;  // until checked
    std::string name_;
    mutable int parallel_ = -1;  // whether the driver compiles in parallel; -1 until asked
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace platform::gl
