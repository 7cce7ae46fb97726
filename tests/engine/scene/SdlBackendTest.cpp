// Needs the desktop backend library; compiled to nothing when the build has no SDL.
#ifdef KESTRO_HAS_SDL
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "SceneFixture.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Mask.h"
#include "engine/sdl/SdlBackend.h"

namespace kestro::engine::testing {
namespace {

// Measuring needs the font file alone, so this test uses no backend and no video driver. It is
// skipped where the font is not installed.
TEST(TtfFontTest, MeasuresWithTheRealFontWithoutAWindow) {
    TtfFont font;
    if (!font.Valid()) GTEST_SKIP() << "DejaVu Sans is not installed";
    float ii = font.MeasureWidth("iiii", 48), ww = font.MeasureWidth("WWWW", 48);
    EXPECT_GT(ww, 2 * ii) << "a proportional font";
    // Twice the size gives about twice the width; the tolerance of 3 leaves room for rounding at
    // the two sizes.
    EXPECT_NEAR(font.MeasureWidth("Play", 96), 2 * font.MeasureWidth("Play", 48), 3);
    EXPECT_GT(font.Advance(U'a', 48), 0);
    EXPECT_EQ(font.Advance(U'\u4E2D', 48), 0) << "no CJK glyph in DejaVu Sans: a missing glyph adds nothing";
    FontMetrics m = font.Metrics(48);
    EXPECT_GT(m.lineHeight, 48 * 0.9f);

    // Wrapping keeps every line within the width, measured with the same font.
    std::string text = "The quick brown fox jumps over the lazy dog again and again";
    // The text must need more than two lines at this width, because the layout further down cuts
    // it to two and expects something to be lost.
    TextLayout lay = LayoutText(font, text, 48, {.maxWidth = 500});
    EXPECT_GT(lay.lines.size(), 2u);
    for (auto& l : lay.lines) {
        EXPECT_LE(l.width, 500.01f) << l.text;
        EXPECT_NEAR(l.width, font.MeasureWidth(l.text, 48), 0.01f);
    }
    // An ellipsis keeps the last line within the width too.
    TextLayout cut =
        LayoutText(font, text, 48, {.maxWidth = 500, .maxHeight = lay.lineHeight * 2, .ellipsis = true});
    // A height of two lines leaves no room for the third, so the layout is marked as truncated and
    // the dots have to fit into the same 500 as the words.
    ASSERT_EQ(cut.lines.size(), 2u);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.lines[1].text.substr(cut.lines[1].text.size() - 3), "...");
    EXPECT_LE(cut.lines[1].width, 500.01f);
}

// Draws the test canvas into a picture of 540 by 960 without a window. The boxes are placed in
// canvas units at twice that size, so a canvas position is halved to find its pixel.
class SdlOffscreenTest : public SceneTest {
  protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that the environment already names. It has to be set
        // before Init, since SDL reads it when it starts its video part.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        // A skip in SetUp also skips the test body, so the tests can count on a started and
        // attached backend.
        if (!sdl.Init(&error)) GTEST_SKIP() << "SDL cannot start: " << error;
        sdl.Attach(scene);
    }
    // "Hello" in large letters across the middle of the screen.
    Text& Hello(const std::string& name) {
        Node& label = canvas.AddChild(name);
        label.rect.sizeDelta = {1000, 200};
        auto& t = label.AddComponent<Text>();
        t.SetText("Hello");
        t.fontSize = 120;
        t.alignment = TextAnchor::MiddleCenter;
        return t;
    }
    SdlBackend sdl{{.width = 540, .height = 960, .offscreen = true}};
};

// Sample points at half scale: the red box covers pixels 0 to 270, the white one 270 to 540. The
// mask covers x 0 to 100 and y 500 to 600, so (50, 550) lies inside it, while (300, 550) is inside
// the big blue box but outside the mask.
TEST_F(SdlOffscreenTest, DrawsAlphaClippingAndTextAndWritesAPng) {
    Node& red = Box(canvas, "Red", 0, 0, 540, 540);
    red.GetComponent<Image>()->color = {1, 0, 0, 1};
    Node& half = Box(canvas, "Half", 540, 0, 540, 540);
    half.GetComponent<Image>()->color = {1, 1, 1, 1};
    half.AddComponent<CanvasGroup>().alpha = 0.5f;
    Node& mask = Box(canvas, "Mask", 0, 1000, 200, 200);
    // The mask's own image is not drawn, so the blue found inside it comes from the child.
    mask.AddComponent<Mask>().showMaskGraphic = false;
    Node& big = Box(mask, "Big", 0, 0, 1080, 900);
    big.GetComponent<Image>()->color = {0, 0, 1, 1};
    Hello("Label");
    sdl.Run(loop, 2);
    auto img = sdl.ReadPixels();
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 540);
    ASSERT_EQ(img->height, 960);
    // Pixels are read as red, green, blue, alpha from the highest byte down: 0xFF0000FF is opaque
    // red and 0x0000FFFF opaque blue.
    EXPECT_EQ(img->At(100, 100), 0xFF0000FFu) << "red box at half scale";
    uint32_t blended = img->At(400, 100);
    // Takes the green byte. White at half strength over a background of about 20 gives (255 + 20)
    // / 2 = 137, with 12 either way allowed.
    int g = int((blended >> 16) & 0xFF);
    EXPECT_NEAR(g, (255 + 20) / 2, 12) << "half-transparent white over the dark background";
    EXPECT_EQ(img->At(50, 550), 0x0000FFFFu) << "inside the mask";
    EXPECT_NE(img->At(300, 550), 0x0000FFFFu) << "clipped outside the mask";
    // Counts pixels with a strong red part in a band around the middle of the picture, (270, 480),
    // where the centred label lies. Glyph shapes are not compared.
    int bright = 0;
    for (int y = 440; y < 520; ++y)
        for (int x = 150; x < 390; ++x)
            if (((img->At(x, y) >> 24) & 0xFF) > 200) ++bright;
    EXPECT_GT(bright, 200) << "the text was drawn";

    auto path = std::filesystem::temp_directory_path() / "kestro_scene_test.png";
    ASSERT_TRUE(sdl.Screenshot(path.string()));
    auto back = LoadImageFile(path.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->At(100, 100), 0xFF0000FFu);
    std::filesystem::remove(path);
}

// Compares whole pixel buffers, so one differing byte counts as a change. Going back to "Hello" or
// to white must give exactly the first picture again.
TEST_F(SdlOffscreenTest, AStillFrameKeepsItsPictureAndAChangedTextOrColourShows) {
    Text& t = Hello("Label");
    Node& label = t.GetNode();
    auto frame = [&](int frames) {
        sdl.Run(loop, frames);
        auto img = sdl.ReadPixels();
        EXPECT_TRUE(img);
        // The empty buffer lets the test go on after a failed read, which the line above has
        // already reported.
        return img ? img->rgba : std::vector<uint8_t>{};
    };
    auto hello = frame(2);
    EXPECT_EQ(frame(3), hello) << "nothing changed";
    t.SetText("World");
    auto world = frame(1);
    EXPECT_NE(world, hello);
    t.SetText("Hello");
    EXPECT_EQ(frame(1), hello) << "the same text draws the same";
    t.color = {1, 0, 0, 1};
    auto red = frame(1);
    EXPECT_NE(red, hello);
    t.color = Color::White();
    EXPECT_EQ(frame(1), hello);
    label.rect.anchoredPosition = {0, 300};
    EXPECT_NE(frame(1), hello) << "moved";
    // From here on t and label belong to a destroyed node, so the test continues with a new label.
    // The picture taken in between is the one a hidden label must give later.
    scene.Destroy(label);
    auto empty = frame(1);
    Node& again = Hello("Again").GetNode();
    EXPECT_EQ(frame(1), hello) << "a new text in the old one's place";
    again.SetActive(false);
    EXPECT_EQ(frame(1), empty) << "hidden";
}

// Run steps frames whether or not they are drawn, so the test compares DrawnFrames before and
// after a run to count the real draws.
TEST_F(SdlOffscreenTest, OnlyFramesThatChangeSomethingAreDrawn) {
    Text& t = Hello("Label");
    sdl.Run(loop, 2);
    auto drawn = [&](int frames) {
        int64_t before = sdl.DrawnFrames();
        sdl.Run(loop, frames);
        return sdl.DrawnFrames() - before;
    };
    EXPECT_EQ(drawn(10), 0) << "a still screen";
    TweenScale(scene.Tweens(), t.GetNode(), 1.5f, 0.5f);
    EXPECT_EQ(drawn(10), 10) << "while a tween moves the text";
    // Takes the clock past the tween's 0.5 s. The single frame after it absorbs the last change,
    // so the ten that follow start from a still screen.
    loop.Advance(1.0);
    drawn(1);
    EXPECT_EQ(drawn(10), 0) << "once the tween is over";
    t.SetText("Hello!");
    // The first frame shows the new text and the other nine have nothing to change.
    EXPECT_EQ(drawn(10), 1);
    Box(canvas, "Box", 0, 0, 10, 10).GetComponent<Image>()->color = {0, 0, 0, 0};
    EXPECT_EQ(drawn(10), 0) << "an invisible box changes no pixel";
    sdl.RenderFrame(true);
    EXPECT_EQ(drawn(1), 0);
}

// Without a frame count Run goes on until the quit request, here after half a second, and returns
// the frames it stepped. The lower limit of 0.45 s allows for timer inaccuracy.
TEST_F(SdlOffscreenTest, InRealTimeAStillScreenStepsAtMostSixtyFramesASecond) {
    Hello("Label");
    loop.CallAfter(0.5, [this] { loop.RequestQuit(); });
    auto start = std::chrono::steady_clock::now();
    int frames = sdl.Run(loop);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 0.45);
    // The limit follows the time measured, so a slow machine does not fail it: 0.5 s allows 31
    // frames.
    EXPECT_LE(frames, int(seconds * 60) + 1);
    EXPECT_GE(frames, 5) << "it did run";
}

}  // namespace
}  // namespace kestro::engine::testing
#endif
