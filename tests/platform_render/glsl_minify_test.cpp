// The GLSL the program carries: comments and needless spaces gone, everything the compiler reads
// kept (the shipped shaders themselves are compiled and drawn by the other render tests).
#include <gtest/gtest.h>

#include <string_view>

#include "platform/render/gl/glsl_minify.h"

namespace tidyfold_test {
namespace {

using platform::gl::MinifiedGlsl;

constexpr char kCode[] = R"(
// a comment line
uniform vec4 u_color;   /* a block
                           comment */
float Twice(float x) { return x * 2.0; }  // after code
void main() {
    float a = 1.0 - -u_color.a;
    float b = a / *&a;
    int i = 0; i += 1; ++ i; i - - 1;
    o_color = vec4(a, b, 0.0, 1.0);
}
)";

constexpr char kDirectives[] = R"(
uniform float u_a;
#ifdef FABRIC   // the cloth variant
  #  if FABRIC == 1
float f;
  #endif
#endif
void main() {})";

TEST(GlslMinify, DropsCommentsAndSpacesButKeepsWordsAndOperatorsApart) {
    EXPECT_EQ(std::string_view(MinifiedGlsl<kCode>.data()),
              "uniform vec4 u_color;float Twice(float x){return x*2.0;}void main(){float a=1.0- -u_color.a;"
              "float b=a/ *&a;int i=0;i+=1;++i;i- -1;o_color=vec4(a,b,0.0,1.0);}");
}

TEST(GlslMinify, KeepsEachDirectiveOnALineOfItsOwn) {
    EXPECT_EQ(std::string_view(MinifiedGlsl<kDirectives>.data()),
              "uniform float u_a;\n#ifdef FABRIC\n# if FABRIC == 1\nfloat f;\n#endif\n#endif\nvoid main(){}");
    static_assert(MinifiedGlsl<kDirectives>.back() == '\0');
}

}  // namespace
}  // namespace tidyfold_test
