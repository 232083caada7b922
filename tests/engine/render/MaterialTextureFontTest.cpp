/*
 * Covers the render assets: how materials copy, batch and blend, how a renderer makes its own
 * material instance, how textures store pixels, and how fonts measure and lay out text. Loaders
 * are fed missing, endless and malformed input, and the tests expect a logged message with a
 * fallback texture or a null font. Only the renderer test creates an engine, because it needs game
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

TEST(Material, CopyTakesEverythingAndStaysIndependent) {
    auto tex = std::make_shared<Texture2D>(2, 2);
    Material a("Lit/Transparent", Color(1, 0, 0, 0.5f));
    a.SetMainTexture(tex);
    a.SetFloat("_Glossiness", 0.9f);
    Material b(a);
    EXPECT_EQ(b.shaderName(), "Lit/Transparent");
    EXPECT_TRUE(b.isTransparent());
    // Compares pointers: the copy shares the texture object rather than duplicating its pixels.
    EXPECT_EQ(b.mainTexture(), tex);
    EXPECT_FLOAT_EQ(b.GetFloat("_Glossiness"), 0.9f);
    EXPECT_EQ(a.batchKey(), b.batchKey());
    b.SetColor(Color(0, 1, 0, 1));
    EXPECT_EQ(a.color(), Color(1, 0, 0, 0.5f));
    // Colour travels per instance, so it does not split batches; the shader does.
    EXPECT_EQ(a.batchKey(), b.batchKey());
    b.SetShaderName("Unlit");
    EXPECT_NE(a.batchKey(), b.batchKey());
    EXPECT_FALSE(b.isTransparent());

    Material c("Unlit");
    c.SetName("Keep");
    // CopyFrom takes over the shader and colour but leaves the target's own name.
    c.CopyFrom(a);
    EXPECT_EQ(c.name(), "Keep");
    EXPECT_EQ(c.shaderName(), a.shaderName());
    EXPECT_EQ(c.color(), a.color());
}

TEST(Material, BlendModeFollowsTheShaderName) {
    // Sprite and Particle blend by alpha without any suffix, and Particle/Additive must not be
    // taken for plain Particle, so neither the suffix nor the first part alone decides the mode.
    const std::pair<const char*, BlendMode> table[] = {
        {"Lit", BlendMode::Opaque},       {"Unlit", BlendMode::Opaque},
        {"Lit/Transparent", BlendMode::Alpha}, {"Sprite", BlendMode::Alpha},
        {"Particle", BlendMode::Alpha},   {"Particle/Additive", BlendMode::Additive},
    };
    for (const auto& [shader, mode] : table) EXPECT_EQ(Material(shader).blendMode(), mode) << shader;
}

TEST(Renderer, MaterialMakesOneOwnInstanceAndLeavesTheSharedOneAlone) {
    Engine engine;
    auto shared = std::make_shared<Material>("Lit", Color(1, 1, 1, 1));
    shared->SetName("Body");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);

    const MaterialPtr& own = ra->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Body (Instance)");
    EXPECT_EQ(ra->material(), own);  // the same instance on later calls
    // Once material() has made the instance, sharedMaterial() returns it too, so the original can
    // no longer be reached through this renderer.
    EXPECT_EQ(ra->sharedMaterial(), own);
    own->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(shared->color(), Color(1, 1, 1, 1));
    EXPECT_EQ(rb->sharedMaterial(), shared);
    // Setting a shared material again drops the instance.
    ra->SetSharedMaterial(shared);
    EXPECT_EQ(ra->sharedMaterial(), shared);
    // After the reset the next material() call makes an instance again instead of handing out the
    // shared one.
    EXPECT_NE(ra->material(), shared);
}

TEST(Texture2D, MissingOrCorruptFilesGiveTheMagentaFallbackAndSaySo) {
    // Must exist before the loads, since it is what the Contains checks below search for their
    // messages.
    LogCapture log;
    auto missing = Texture2D::Load("/no/such/file.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isFallback());
    EXPECT_TRUE(log.Contains("cannot open '/no/such/file.png'"));
    EXPECT_EQ(missing->GetPixel(2, 0), Color(1, 0, 1, 1));
    // A device is not read to its end: it is not a regular file.
    EXPECT_TRUE(Texture2D::Load("/dev/zero")->isFallback());
    EXPECT_TRUE(log.Contains("/dev/zero is not a regular file"));

    // The data has the letters PNG near its start but no image behind them, so the load gets as
    // far as a decode error.
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto corrupt = Texture2D::LoadFromMemory(junk, sizeof junk, "junk.png");
    EXPECT_TRUE(corrupt->isFallback());
    EXPECT_TRUE(log.Contains("cannot decode 'junk.png'"));
    auto empty = Texture2D::LoadFromMemory(nullptr, 0, "empty.png");
    EXPECT_TRUE(empty->isFallback());
}

// Sizes whose pixel count is no power of two leave a part-copy at the end of the fill.
TEST(Texture2D, ANewTextureHasEveryPixelInItsFillColour) {
    for (const auto& [w, h] : {std::pair{1, 1}, {3, 5}, {7, 1}, {64, 64}}) {
        // Channels are rounded to the nearest byte: 0.5 * 255 = 127.5 becomes 128 and 0.25 * 255 =
        // 63.75 becomes 64.
        Texture2D t(w, h, Color(1, 0.5f, 0, 0.25f));
        const auto& px = t.pixels();
        ASSERT_EQ(px.size(), std::size_t(w) * h * 4);
        // Bad pixels are counted first, so a broken fill gives one failure per size instead of
        // thousands for 64x64.
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < px.size(); i += 4)
            if (px[i] != 255 || px[i + 1] != 128 || px[i + 2] != 0 || px[i + 3] != 64) ++wrong;
        EXPECT_EQ(wrong, 0u) << w << "x" << h;
    }
}

TEST(Texture2D, PixelsAreBottomRowFirstAndEditsBumpTheVersion) {
    Texture2D t(3, 2, Color(0, 0, 0, 1));
    auto v = t.version();
    t.SetPixel(2, 1, Color(1, 0.5f, 0, 1));
    EXPECT_NE(t.version(), v);
    const auto& px = t.pixels();
    // Row 1 from the bottom, column 2, in rows of 3 pixels with 4 bytes each: byte 20 of 24.
    std::size_t at = (1 * 3 + 2) * 4;
    EXPECT_EQ(px[at], 255);
    EXPECT_EQ(px[at + 1], 128);
    v = t.version();
    t.SetPixel(3, 0, Color(1, 1, 1, 1));  // outside: ignored
    EXPECT_EQ(t.version(), v);
    // This texture needs 3 * 2 * 4 = 24 bytes, so a buffer of 5 is refused with an exception,
    // unlike the stray SetPixel, which is dropped quietly.
    EXPECT_THROW(t.SetPixels(std::vector<std::uint8_t>(5)), ArgumentException);
}

TEST(Font, MeasuresAndLaysOutTextInsideTheMeasuredBox) {
    auto font = Font::Load();
    ASSERT_NE(font, nullptr);
    Vector2 one = font->MeasureText("LEVEL 3", 40);
    Vector2 two = font->MeasureText("LEVEL 3\nLEVEL 3", 40);
    EXPECT_GT(one.x, 100);
    // One line is as high as ascent minus descent, and each further line adds lineHeight, so two
    // lines are not simply twice as high. The width is that of the widest line, here the same for
    // both.
    EXPECT_NEAR(one.y, 40 * (font->ascent() - font->descent()), 0.01f);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_NEAR(two.y - one.y, 40 * font->lineHeight(), 0.01f);
    EXPECT_NEAR(font->MeasureText("LEVEL 3", 80).x, 2 * one.x, 0.5f);
    // Empty text has no height either, not even that of one line.
    EXPECT_EQ(font->MeasureText("", 40), Vector2(0));

    int quads = 0;
    font->Layout("LEVEL 3", {10, 20}, 40, [&](const GlyphQuad& q) {
        ++quads;
        // Glyph boxes carry a few pixels of distance-field padding around the ink.
        EXPECT_GE(q.min.x, 10 - 8);
        EXPECT_LE(q.max.x, 10 + one.x + 8);
        EXPECT_GE(q.min.y, 20 - 8);
        EXPECT_LE(q.max.y, 20 + one.y + 8);
    });
    // Seven characters, of which only six produce a quad.
    EXPECT_EQ(quads, 6);  // the space draws nothing
    // Malformed UTF-8 and unknown code points still lay out.
    EXPECT_GT(font->MeasureText("\xff\xfe ok \xe2\x82", 20).x, 0);
}

TEST(Font, MissingOrBadFontFilesAreReported) {
    LogCapture log;
    EXPECT_EQ(Font::Load("/no/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("cannot open '/no/font.ttf'"));
    // The device never ends, so it has to be refused before any attempt to read it whole.
    EXPECT_EQ(Font::Load("/dev/zero"), nullptr);
    EXPECT_TRUE(log.Contains("/dev/zero is not a regular file"));
    EXPECT_EQ(Font::LoadFromMemory({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "bad.ttf"), nullptr);
    // A TrueType header whose table directory runs past the end of the data.
    EXPECT_EQ(Font::LoadFromMemory({0, 1, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 'c', 'm', 'a', 'p'}, "cut.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("'bad.ttf' is not a TrueType font"));
}

}  // namespace
