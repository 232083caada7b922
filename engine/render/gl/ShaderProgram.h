#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up once and cached.
#include <string>
#include <unordered_map>

#include "engine/base/Math.h"
#include "engine/render/gl/GlHeaders.h"

namespace engine::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Hands the sources to the driver without waiting for it: asking whether a shader
    // compiled makes a browser wait on its GPU process, so several programs started one after
    // another compile side by side (and beside the caller's other work) until Ready asks.
    void Start(const std::string& name, const char* vertexSource, const char* fragmentSource);
    // Waits for the program started last, once: true when it linked; otherwise the driver's
    // message is logged and the program stays unusable (Use binds none, uniforms go nowhere).
    bool Ready();
    void Use() { glUseProgram(Ready() ? program_ : 0); }

    GLint Location(const char* uniform);
    void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
    // An int array (sampler units, say) from its first element on.
    void Set(const char* uniform, const int* v, int count) { glUniform1iv(Location(uniform), count, v); }
    void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
    void Set(const char* uniform, const Vector2& v) { glUniform2f(Location(uniform), v.x, v.y); }
    void Set(const char* uniform, const Vector3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
    void Set(const char* uniform, const Vector4& v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
    void Set(const char* uniform, const Matrix4x4& m);

private:
    GLuint program_ = 0;
    // Started and not yet asked about: the program and its two shaders.
    GLuint pending_ = 0, vertex_ = 0, fragment_ = 0;
    std::string name_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
