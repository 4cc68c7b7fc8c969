/*
 * Checks how materials store and look up shader properties, in memory and when loaded from JSON. A
 * property name is turned into an integer id, and a material answers by name or by id, from its
 * own entries first and otherwise from the defaults its shader declares. The tests on plain
 * materials need no fixture; the loading test writes its asset files through one.
 */
#include "support/engine_test.h"

#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/scene/assets.h"
#include "platform/scene/load_error.h"

using namespace platform;

class Materials : public tidyfold_test::EngineTest {};

TEST(ShaderProperties, IdsAreStableDistinctAndNameTheirProperty) {
    int color = Shader::PropertyToID("_Color");
    int base = Shader::PropertyToID("_BaseColor");
    EXPECT_NE(color, base);
    // The name is joined at run time, so it has a different address from the literal above: ids
    // must follow the text, not the pointer.
    EXPECT_EQ(Shader::PropertyToID(std::string("_Col") + "or"), color);
    EXPECT_EQ(Shader::PropertyName(base), "_BaseColor");
    // Zero and ids beyond those handed out give an empty name instead of failing.
    EXPECT_EQ(Shader::PropertyName(0), "");
    EXPECT_EQ(Shader::PropertyName(1 << 30), "");
}

TEST(MaterialProperties, TheShaderDeclaresPropertiesAndTheirDefaults) {
    Material lit("Lit"), standard("Standard"), unknown("NoSuchShader");
    EXPECT_TRUE(lit.HasProperty("_BaseColor"));
    EXPECT_FALSE(lit.HasProperty("_Color"));
    EXPECT_TRUE(standard.HasProperty(Shader::PropertyToID("_Color")));
    EXPECT_FALSE(unknown.HasProperty("_Color"));
    EXPECT_EQ(lit.GetColor("_BaseColor"), Color::White());
    EXPECT_FLOAT_EQ(lit.GetFloat("_Smoothness"), 0.5f);
    // With no entry and no declared default, the colour read is clear, not the white that Lit
    // declares for its base colour.
    EXPECT_EQ(unknown.GetColor("_Color"), Color::Clear());

    unknown.SetColor(Shader::PropertyToID("_Color"), Color::Red());
    EXPECT_TRUE(unknown.HasProperty("_Color"));
    EXPECT_EQ(unknown.GetColor("_Color"), Color::Red());
    unknown.SetColor("_Color", Color::Blue());  // overwrites, no second entry
    EXPECT_EQ(unknown.colors.size(), 1u);
    EXPECT_EQ(unknown.mainColor(), Color::Blue());

    // An id that was never handed out writes nothing.
    unknown.SetColor(1 << 30, Color::Green());
    // A negative id is refused just like one that is too large.
    unknown.SetFloat(-5, 1.0f);
    EXPECT_EQ(unknown.colors.size(), 1u);
    EXPECT_TRUE(unknown.floats.empty());
    EXPECT_FALSE(unknown.HasProperty(1 << 30));
}

TEST(MaterialProperties, MainColourPrefersBaseColour) {
    Material m("Standard");
    m.SetColor("_Color", Color::Red());
    EXPECT_EQ(m.mainColor(), Color::Red());
    // The red _Color entry is still there, so green shows that _BaseColor wins once it is set.
    m.SetColor("_BaseColor", Color::Green());
    EXPECT_EQ(m.mainColor(), Color::Green());
}

TEST_F(Materials, LoadFromAJsonAsset) {
    WriteAsset("materials/shirt.json", R"({"type": "Material", "shader": "Standard",
        "colors": [{"name": "_Color", "value": [1, 0.5, 0, 1]}],
        "floats": [{"name": "_Glossiness", "value": 0.2}],
        "textures": [{"name": "_MainTex", "texture": "images/cloth.png"}]})");
    auto* m = Assets::Load<Material>("materials/shirt.json");
    ASSERT_NE(m, nullptr);
    // The name comes from the file name, without folder or extension.
    EXPECT_EQ(m->GetName(), "shirt");
    EXPECT_EQ(m->GetColor("_Color"), Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.2f);
    EXPECT_EQ(m->GetTexture("_MainTex"), "images/cloth.png");

    // A word where the colour's numbers belong makes the load throw, not return null.
    WriteAsset("materials/bad.json", R"({"type": "Material", "colors": [{"name": "_Color", "value": "red"}]})");
    EXPECT_THROW(Assets::Load("materials/bad.json"), LoadError);
}
