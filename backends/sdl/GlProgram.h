#pragma once
// A linked shader program made from vertex and fragment source without a #version line: the
// version and precision lines for the context (ES 3.0 or desktop 3.3) and any #defines are put
// in front. Uniform locations are looked up once by name and kept.

#include "backends/sdl/Gl.h"

#include <string>
#include <unordered_map>

namespace sdl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Desktop contexts get "#version 330 core"; ES contexts "#version 300 es".
    static void SetDesktop(bool desktop);

    // False with the compiler's log in `error`.
    bool Build(const std::string& name, const std::string& defines, const char* vertexSource,
               const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not use (calls with it do nothing).
    GLint Uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace sdl
