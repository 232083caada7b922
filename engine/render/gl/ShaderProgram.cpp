/*
 * Compiles and links a program in two phases: Start issues the work without querying it, and Ready
 * collects the outcome on first demand. Use and every uniform setter go through Ready, so the
 * first of them after Start may block. A failed program is logged once and then acts as program 0
 * with all locations at -1.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Log.h"

namespace engine::gl {

namespace {
GLuint StartShader(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// The driver's message for a shader that did not compile, or empty when it did.
std::string CompileLog(GLuint shader) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return {};
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the terminator. At least one zeroed byte is kept, so the buffer
    // is a valid empty string even when the driver has no message.
    std::vector<char> log(std::size_t(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(shader, len, nullptr, log.data());
    return log.data();
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (vertex_) glDeleteShader(vertex_);
    if (fragment_) glDeleteShader(fragment_);
    if (pending_) glDeleteProgram(pending_);
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Start(const std::string& name, const char* vs, const char* fs) {
    name_ = name;
    // Locations belong to one linked program, so those cached for the previous one must go.
    locations_.clear();
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    if (vertex_) glDeleteShader(vertex_);
    if (fragment_) glDeleteShader(fragment_);
    if (pending_) glDeleteProgram(pending_);
    vertex_ = StartShader(GL_VERTEX_SHADER, vs);
    fragment_ = StartShader(GL_FRAGMENT_SHADER, fs);
    pending_ = glCreateProgram();
    glAttachShader(pending_, vertex_);
    glAttachShader(pending_, fragment_);
    // Linking shaders that failed to compile fails too; the compile logs say why.
    glLinkProgram(pending_);
}

bool ShaderProgram::Ready() {
    if (!pending_) return program_ != 0;
    const GLuint p = pending_;
    // Cleared before the outcome is known, so later calls return at the top and a failure is not
    // logged again.
    pending_ = 0;
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) {
        program_ = p;
    } else {
        bool told = false;
        for (GLuint shader : {vertex_, fragment_}) {
            const std::string why = CompileLog(shader);
            if (why.empty()) continue;
            LogError("Shader '", name_, "' (", shader == vertex_ ? "vertex" : "fragment", ") does not compile: ", why);
            told = true;
        }
        // Reached when both shaders compiled, so the cause lies in the link itself, such as
        // mismatched varyings.
        if (!told) {
            GLint len = 0;
            glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
            std::vector<char> log(std::size_t(len > 1 ? len : 1), '\0');
            glGetProgramInfoLog(p, len, nullptr, log.data());
            LogError("Shader '", name_, "' does not link: ", log.data());
        }
        glDeleteProgram(p);
    }
    // Deleted only after CompileLog has read them. A linked program keeps its executable without
    // them.
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    vertex_ = fragment_ = 0;
    return program_ != 0;
}

GLint ShaderProgram::Location(const char* uniform) {
    if (!Ready()) return -1;  // a uniform at -1 is ignored by GL
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, uniform);
    // A result of -1 is cached too, so a uniform the linker dropped is not looked up again.
    locations_.emplace(uniform, loc);
    return loc;
}

// Like the other setters, this writes to the program currently in use, so Use must come first.
// GL_FALSE fits because glm stores matrices by column.
void ShaderProgram::Set(const char* uniform, const Matrix4x4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine::gl
