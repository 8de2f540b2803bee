/*
 * Builds a shader program from two sources and sets its uniforms by name. Build compiles both
 * stages, links them with the shared attribute slots and takes the new program over only once it
 * has linked. Location remembers each name it has looked up, until the next successful Build. The
 * Set overloads write to whichever program is in use, so Use must come before them.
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
    // The length counts the closing zero. At least one character is kept, so that an absent log
    // still reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

GLuint Compile(GLenum type, const char* source, std::string_view name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError("shader " + std::string(name) +
                        (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                        " does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Tested only after both stages have compiled, so that one attempt logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Slots take effect at the next link, so they must be bound before glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kNormal, "a_normal");
    glBindAttribLocation(program, kUv, "a_uv");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError("shader " + std::string(name) + " does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = program;
    // Locations belong to one linked program; kept ones could point at other uniforms of the new
    // one.
    locations_.clear();
    return true;
}

void GlProgram::Use() const { glUseProgram(id_); }

GLint GlProgram::Location(std::string_view uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // A name the program does not use gives -1, which is remembered as well; GL ignores a value
    // set at -1.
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
// glm stores matrices by column, as GL expects, so nothing is transposed.
void GlProgram::Set(std::string_view u, const Matrix4x4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
