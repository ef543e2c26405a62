/*
 * Compiles a vertex and a fragment stage behind a shared header, links them and puts the result in
 * place only when every step has worked. A failed Build deletes what it made and leaves the
 * earlier program and its uniform locations in use. SetDesktop has to come before Build, because
 * its flag is shared by all programs and read only there.
 */
#include "backends/sdl/GlProgram.h"

#include <fmt/format.h>

namespace sdl {
namespace {

bool desktopContext = false;

// Returns 0 on failure, with at most 2047 characters of the compiler's message in `log`.
GLuint Compile(GLenum kind, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char buffer[2048] = {};
    glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
    log = buffer;
    glDeleteShader(shader);
    return 0;
}

} // namespace

void GlProgram::SetDesktop(bool desktop) {
    desktopContext = desktop;
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& name, const std::string& defines, const char* vertexSource,
                      const char* fragmentSource, std::string& error) {
    // GLSL wants #version ahead of everything else, so the defines follow it. Nothing is added
    // between the defines and the source, so one of them must supply the line break.
    const std::string header =
        (desktopContext ? "#version 330 core\n"
                        : "#version 300 es\nprecision highp float;\nprecision highp int;\n") +
        defines;
    std::string log;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, header + vertexSource, log);
    if (!vertex) {
        error = fmt::format("shader {} (vertex): {}", name, log);
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, header + fragmentSource, log);
    if (!fragment) {
        glDeleteShader(vertex);
        error = fmt::format("shader {} (fragment): {}", name, log);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The linked program no longer needs the shaders; GL keeps them until the program that holds
    // them is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char buffer[2048] = {};
        glGetProgramInfoLog(program, sizeof buffer, nullptr, buffer);
        error = fmt::format("shader {} (link): {}", name, buffer);
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program, so those of the old one must not be reused.
    uniforms_.clear();
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto found = uniforms_.find(name);
    if (found != uniforms_.end()) return found->second;
    const GLint location = glGetUniformLocation(program_, name);
    // A location of -1 is kept as well, so an unused name is also looked up only once.
    uniforms_.emplace(name, location);
    return location;
}

} // namespace sdl
