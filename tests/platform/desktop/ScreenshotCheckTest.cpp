// Checks the captures the end-to-end screenshot run writes (tests/e2e/screenshots.sh sets
// QENT_SCREENSHOT_DIR): each has the window's size, is not blank, and shows a known element in the
// colour and place it should have. Without the variable there is nothing to check and the test skips.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

namespace {

struct Pixel {
    int r, g, b;
};

struct Region {  // fractions of the image, top-left origin
    float x0, y0, x1, y1;
};

struct ShotCase {
    const char* file;
    const char* element;
    Region region;
    std::function<bool(Pixel)> matches;
    float minFraction;  // of the region's pixels that must match
};

bool Near(Pixel p, int r, int g, int b, int tolerance) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr size_t kMinColours = 64;

const ShotCase kCases[] = {
    // The loading screen the game opens with: its amber progress bar is on screen (it slides, so only
    // the band across the middle is fixed).
    {"intro.png",
     "loading bar",
     {0.10f, 0.0f, 0.90f, 1.0f},
     [](Pixel p) { return Near(p, 245, 191, 77, 24); },
     0.01f},
    // The liquid in the ball being filled: a blue well above red and green, somewhere on the board.
    {"fill.png",
     "liquid in the ball",
     {0.0f, 0.30f, 1.0f, 0.62f},
     [](Pixel p) { return p.b > 150 && p.b - p.r > 70 && p.b - p.g > 10; },
     0.01f},
    // The result: the button that starts the next round, a solid block of the interface's green or blue
    // somewhere in the lower half (the panel's layout may move it, not its colour).
    {"result.png", "next-round button", {0.20f, 0.55f, 0.80f, 0.95f},
     [](Pixel p) { return Near(p, 36, 153, 77, 12) || Near(p, 56, 128, 214, 12); }, 0.05f},
    // The AR view with the board placed on the desk: the simulated camera's picture of the wooden desk
    // fills what the board leaves free...
    {"ar.png", "camera backdrop (the desk)", {0.0f, 0.0f, 1.0f, 1.0f},
     [](Pixel p) { return p.r >= 95 && p.r <= 165 && p.r - p.b >= 50 && p.g > p.b && p.r > p.g; }, 0.10f},
    // ...and the board's slate top stands on it in the middle of the view.
    {"ar.png", "board on the desk", {0.10f, 0.35f, 0.90f, 0.65f},
     [](Pixel p) { return p.r >= 50 && p.b - p.r >= 20 && p.b - p.g >= 10 && p.b <= 190; }, 0.25f},
};

void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.file << " (" << c.element << ")";
}

class ScreenshotCheck : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ScreenshotCheck, SizeContentAndKnownElement) {
    const char* dir = std::getenv("QENT_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "QENT_SCREENSHOT_DIR is not set (the e2e screenshot run sets it)";
    const ShotCase& c = GetParam();
    const std::string path = std::string(dir) + "/" + c.file;
    int w = 0, h = 0, n = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &w, &h, &n, 3),
                                                         stbi_image_free);
    ASSERT_TRUE(data) << path << ": " << stbi_failure_reason();
    EXPECT_EQ(w, kWidth) << path;
    EXPECT_EQ(h, kHeight) << path;
    auto at = [&](int x, int y) {
        const unsigned char* p = data.get() + (static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 3;
        return Pixel{p[0], p[1], p[2]};
    };
    std::set<int> colours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Pixel p = at(x, y);
            colours.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    EXPECT_GE(colours.size(), kMinColours) << path << " looks blank";

    const int x0 = static_cast<int>(c.region.x0 * w), x1 = static_cast<int>(c.region.x1 * w);
    const int y0 = static_cast<int>(c.region.y0 * h), y1 = static_cast<int>(c.region.y1 * h);
    int matching = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++total;
            if (c.matches(at(x, y))) ++matching;
        }
    ASSERT_GT(total, 0);
    EXPECT_GE(static_cast<float>(matching) / static_cast<float>(total), c.minFraction)
        << path << ": the " << c.element << " is not where it should be (" << matching << " of " << total
        << " pixels match)";
}

INSTANTIATE_TEST_SUITE_P(Captures, ScreenshotCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             // Several elements of one capture: the element names them apart.
                             if (name == "ar") name += std::to_string(info.index);
                             return name;
                         });

// The home screen's flyer: a magenta no background colour comes near. Where it is in a capture, as
// the centre of its pixels; false when it is not on screen.
bool FlyerCentre(const std::string& path, float& x, float& y, int& count) {
    int w = 0, h = 0, n = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &w, &h, &n, 3),
                                                         stbi_image_free);
    if (!data) return false;
    double sx = 0, sy = 0;
    count = 0;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const unsigned char* p = data.get() + (static_cast<size_t>(py) * static_cast<size_t>(w) + px) * 3;
            const int r = p[0], g = p[1], b = p[2];
            if (r > 120 && b > 100 && r * 10 > g * 14 + 300 && b * 10 > g * 14 + 300 && std::abs(r - b) < 90) {
                sx += px;
                sy += py;
                ++count;
            }
        }
    if (count == 0) return false;
    x = static_cast<float>(sx / count);
    y = static_cast<float>(sy / count);
    return true;
}

TEST(HomeScreen, TheFlyerWandersBetweenTwoCapturesASecondApart) {
    const char* dir = std::getenv("QENT_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "QENT_SCREENSHOT_DIR is not set (the e2e screenshot run sets it)";
    float ax = 0, ay = 0, bx = 0, by = 0;
    int an = 0, bn = 0;
    ASSERT_TRUE(FlyerCentre(std::string(dir) + "/home_a.png", ax, ay, an)) << "no flyer in the first capture";
    ASSERT_TRUE(FlyerCentre(std::string(dir) + "/home_b.png", bx, by, bn)) << "no flyer in the second capture";
    EXPECT_GT(an, 40) << "the flyer should be a visible body, not a few stray pixels";
    EXPECT_GT(bn, 40);
    const float moved = std::hypot(bx - ax, by - ay);
    EXPECT_GT(moved, 6.0f) << "the flyer stood still: (" << ax << ", " << ay << ") then (" << bx << ", " << by
                           << ")";
}

}  // namespace
