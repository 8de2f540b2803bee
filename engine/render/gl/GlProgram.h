#pragma once
// A linked shader program and its uniform locations, looked up once by name.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/gl/Gl.h"

namespace engine {

class GlProgram {
public:
    // Attribute slots shared by every program, bound before linking.
    enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the compiler's message under the name and stays
    // invalid (drawing with it then draws nothing).
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    // Build in two halves: Start hands the sources to the driver without asking for any status,
    // Finish asks and reports as Build does. Starting all programs before finishing any lets a
    // driver that compiles in the background (a browser's) do so without a wait per program.
    void Start(std::string_view name, const char* vertexSource, const char* fragmentSource);
    bool Finish();
    bool valid() const { return id_ != 0; }
    void Use() const;

    GLint Location(std::string_view uniform);
    void Set(std::string_view uniform, float v);
    void Set(std::string_view uniform, int v);
    void Set(std::string_view uniform, const Vector2& v);
    void Set(std::string_view uniform, const Vector3& v);
    void Set(std::string_view uniform, const Vector4& v);
    void Set(std::string_view uniform, const Color& c);
    void Set(std::string_view uniform, const Matrix4x4& m);

private:
    struct Pending {
        std::string name;
        GLuint vertex = 0, fragment = 0, program = 0;
    };
    Pending pending_;
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace engine
