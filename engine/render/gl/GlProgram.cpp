/*
 * Compiles and links a vertex and a fragment shader into one program and sets its uniforms by
 * name. Start leaves the objects in pending_ without asking for a status; Finish reads the link
 * status, logs a failure, or puts the new program in the place of the old one. Locations are
 * cached by name until the next successful Finish. The Set overloads write to whichever program is
 * in use, so Use has to come before them.
 */
#include "engine/render/gl/GlProgram.h"

#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; the buffer then
    // still holds one zero, which gives an empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Logs why a shader that failed to link did not compile, if that was why.
bool LogCompileError(GLuint shader, GLenum type, std::string_view name) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return false;
    Debug::LogError("shader " + std::string(name) + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                    " does not compile: " + InfoLog(shader, false));
    return true;
}

}  // namespace

GlProgram::~GlProgram() {
    if (pending_.program) {
        glDeleteShader(pending_.vertex);
        glDeleteShader(pending_.fragment);
        glDeleteProgram(pending_.program);
    }
    if (id_) glDeleteProgram(id_);
}

void GlProgram::Start(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    Pending p;
    p.name = std::string(name);
    p.vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    p.fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    p.program = glCreateProgram();
    glAttachShader(p.program, p.vertex);
    glAttachShader(p.program, p.fragment);
    // Attribute locations take effect at the link, so they are bound before it.
    glBindAttribLocation(p.program, kPosition, "a_position");
    glBindAttribLocation(p.program, kNormal, "a_normal");
    glBindAttribLocation(p.program, kUv, "a_uv");
    glBindAttribLocation(p.program, kColor, "a_color");
    glLinkProgram(p.program);
    pending_ = std::move(p);
}

bool GlProgram::Finish() {
    Pending p = std::move(pending_);
    // Moving a Pending only copies its plain ids, so they are zeroed here; otherwise the
    // destructor would delete the same objects again.
    pending_ = {};
    // With nothing started, the answer is whether an earlier program is in place.
    if (!p.program) return valid();
    // The first status asked waits for the driver: asked only now, after every program started.
    GLint ok = GL_FALSE;
    glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const bool vertexError = LogCompileError(p.vertex, GL_VERTEX_SHADER, p.name);
        const bool fragmentError = LogCompileError(p.fragment, GL_FRAGMENT_SHADER, p.name);
        if (!vertexError && !fragmentError)
            Debug::LogError("shader " + p.name + " does not link: " + InfoLog(p.program, true));
    }
    // A shader attached to a program is only marked for deletion and goes with the program, so
    // this holds for a good link as for a failed one.
    glDeleteShader(p.vertex);
    glDeleteShader(p.fragment);
    // A failed link leaves an earlier program and its locations as they were.
    if (ok != GL_TRUE) {
        glDeleteProgram(p.program);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p.program;
    // Locations belong to one link: the new program may number its uniforms otherwise.
    locations_.clear();
    return true;
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    Start(name, vertexSource, fragmentSource);
    return Finish();
}

void GlProgram::Use() const { glUseProgram(id_); }

GLint GlProgram::Location(std::string_view uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // A name the program lacks gives -1, which is cached too; OpenGL ignores a uniform set at -1,
    // so callers need not check.
    const GLint location = id_ ? glGetUniformLocation(id_, std::string(uniform).c_str()) : -1;
    locations_.emplace(std::string(uniform), location);
    return location;
}

void GlProgram::Set(std::string_view u, float v) { glUniform1f(Location(u), v); }
void GlProgram::Set(std::string_view u, int v) { glUniform1i(Location(u), v); }
void GlProgram::Set(std::string_view u, const Vector2& v) { glUniform2f(Location(u), v.x, v.y); }
void GlProgram::Set(std::string_view u, const Vector3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
void GlProgram::Set(std::string_view u, const Vector4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
void GlProgram::Set(std::string_view u, const Color& c) { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
void GlProgram::Set(std::string_view u, const Matrix4x4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
