#pragma once
// A linked vertex + fragment program with its uniform locations looked up once by name.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/desktop/GLHeaders.h"

namespace Qent {

class GLShader {
public:
    GLShader() = default;
    ~GLShader();
    GLShader(const GLShader&) = delete;
    GLShader& operator=(const GLShader&) = delete;

    // Compiles and links; false (with the driver's message in error) when either stage fails.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    void Use() const { glUseProgram(program_); }
    GLuint program() const { return program_; }
    // -1 for names the program does not use (GL ignores writes to -1).
    GLint Uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace Qent
