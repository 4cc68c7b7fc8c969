// The shaders' check: a program that fails says which shader does not compile, or that it does
// not link, with the driver's log; one that works passes.
#include <stdexcept>
#include <string>

#include "platform/render/gl/gl_shader.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

using platform::gl::ShaderProgram;

constexpr const char* kVertex =
    "layout(location = 0) in vec3 a_position;\nout vec3 v_colour;\n"
    "void main() { v_colour = a_position; gl_Position = vec4(a_position, 1.0); }\n";
constexpr const char* kFragment = "in vec3 v_colour;\nout vec4 o_colour;\nvoid main() { o_colour = vec4(v_colour, 1.0); }\n";

class ShaderCheckTest : public RenderTest {};

TEST_F(ShaderCheckTest, AFailingProgramNamesTheShaderOrTheLinkAndAWorkingOnePasses) {
    OpenSession(8, 8);
    struct Case {
        const char* what;
        const char* vertex;
        const char* fragment;
        const char* message;  // the start of the error, or null for none
    };
    const Case cases[] = {
        {"works", kVertex, kFragment, nullptr},
        {"vertex", "void main() { gl_Position = vec4(1.0) }\n", kFragment, "shader 'case' (vertex) does not compile: "},
        {"fragment", kVertex, "out vec4 o_colour;\nvoid main() { o_colour = undeclared; }\n",
         "shader 'case' (fragment) does not compile: "},
        {"link", kVertex, "in vec2 v_other;\nout vec4 o_colour;\nvoid main() { o_colour = vec4(v_other, 0.0, 1.0); }\n",
         "shader 'case' does not link: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShaderProgram program = ShaderProgram::Start("case", c.vertex, c.fragment);
        if (!c.message) {
            EXPECT_TRUE(program.Check());
            continue;
        }
        try {
            program.Check();
            ADD_FAILURE() << "passed";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace tidyfold_test
