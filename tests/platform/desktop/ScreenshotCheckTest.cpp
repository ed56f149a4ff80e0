// Checks the captures the end-to-end screenshot run writes (tests/e2e/screenshots.sh sets
// QENT_SCREENSHOT_DIR): each has the window's size, is not blank, and shows a known element in the
// colour and place it should have. The AR walk (tests/e2e/ar_walk.sh, QENT_AR_WALK_DIR) is checked the
// same way. Without the variables there is nothing to check and the tests skip.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>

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

// ---- the AR view walked in the window (tests/e2e/ar_walk.sh sets QENT_AR_WALK_DIR) ----

// A capture as rows of pixels, with the share of a region's pixels that match.
struct Capture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    bool Load(const std::string& path) {
        int n = 0;
        data.reset(stbi_load(path.c_str(), &w, &h, &n, 3));
        return data != nullptr;
    }
    Pixel At(int x, int y) const {
        const unsigned char* p = data.get() + (static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 3;
        return Pixel{p[0], p[1], p[2]};
    }
    int Count(const Region& r, const std::function<bool(Pixel)>& matches) const {
        int n = 0;
        for (int y = static_cast<int>(r.y0 * h); y < static_cast<int>(r.y1 * h); ++y)
            for (int x = static_cast<int>(r.x0 * w); x < static_cast<int>(r.x1 * w); ++x)
                n += matches(At(x, y));
        return n;
    }
    float Share(const Region& r, const std::function<bool(Pixel)>& matches) const {
        const float total = (r.x1 - r.x0) * w * (r.y1 - r.y0) * h;
        return total > 0 ? static_cast<float>(Count(r, matches)) / total : 0.0f;
    }
};

// The board's parts by their colours: the slate top, the red stick, the green pour markers, the pale
// counters above the board, and the green OK button of the AR controls.
bool Slate(Pixel p) {
    return p.r >= 50 && p.b - p.r >= 20 && p.b - p.g >= 10 && p.b <= 190;
}
bool StickRed(Pixel p) {
    return p.r > 150 && p.r - p.g > 70 && p.r - p.b > 70 && p.g < 130;
}
bool MarkerGreen(Pixel p) {
    return p.g > 150 && p.g - p.r > 60 && p.g - p.b > 40;
}
bool Pale(Pixel p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

const Region kBoardBand{0.10f, 0.35f, 0.90f, 0.65f};
const Region kBoardArea{0.0f, 0.25f, 1.0f, 0.75f};
const Region kCounters{0.0f, 0.12f, 1.0f, 0.30f};
const Region kOkButton{0.42f, 0.91f, 0.58f, 0.95f};

struct Walk {
    Capture search, desk, picture, away, found, deskAgain;
};

bool LoadWalk(Walk& walk, std::string& missing) {
    const char* dir = std::getenv("QENT_AR_WALK_DIR");
    const std::string d = dir ? dir : "";
    const std::pair<const char*, Capture*> files[] = {
        {"1_search.png", &walk.search}, {"2_desk.png", &walk.desk},   {"3_picture.png", &walk.picture},
        {"4_away.png", &walk.away},     {"5_found.png", &walk.found}, {"6_desk_again.png", &walk.deskAgain}};
    for (const auto& [name, capture] : files) {
        if (!capture->Load(d + "/" + name)) {
            missing = name;
            return false;
        }
    }
    return true;
}

void PrintBoard(const char* name, const Capture& c) {
    std::printf("%-16s slate %.3f  stick %d  markers %d  counters %d  OK %.3f\n", name,
                c.Share(kBoardBand, Slate), c.Count(kBoardArea, StickRed), c.Count(kBoardArea, MarkerGreen),
                c.Count(kCounters, Pale), c.Share(kOkButton, MarkerGreen));
}

TEST(ARWalk, TheBoardStandsWholeOnTheDeskAgainAfterThePictureWasLost) {
    if (!std::getenv("QENT_AR_WALK_DIR"))
        GTEST_SKIP() << "QENT_AR_WALK_DIR is not set (tests/e2e/ar_walk.sh sets it)";
    Walk walk;
    std::string missing;
    ASSERT_TRUE(LoadWalk(walk, missing)) << missing;
    for (const auto& [name, c] : {std::pair<const char*, const Capture*>{"search", &walk.search},
                                  {"desk", &walk.desk},
                                  {"picture", &walk.picture},
                                  {"away", &walk.away},
                                  {"found", &walk.found},
                                  {"desk again", &walk.deskAgain}}) {
        PrintBoard(name, *c);
        EXPECT_EQ(c->w, kWidth) << name;
        EXPECT_EQ(c->h, kHeight) << name;
        // The AR controls stand over the view in every step (no panel covers them).
        EXPECT_GT(c->Share(kOkButton, MarkerGreen), 0.3f) << name << ": the OK button does not show";
    }
    // Before any placement no board; once away from the picture the board on it is out of view.
    EXPECT_LT(walk.search.Share(kBoardBand, Slate), 0.02f);
    EXPECT_LT(walk.away.Share(kBoardBand, Slate), 0.02f);
    for (const auto& [name, c] : {std::pair<const char*, const Capture*>{"desk", &walk.desk},
                                  {"picture", &walk.picture},
                                  {"found", &walk.found}})
        EXPECT_GT(c->Share(kBoardBand, Slate), 0.2f) << name << ": no board in the middle of the view";
    // The last capture: the board placed on the bare desk beside the picture, whole: its top as large as
    // the first time on the desk (the same framing), and its stick, markers and counters (nothing else
    // there has their colours: the view away from the picture shows none).
    const Capture& last = walk.deskAgain;
    EXPECT_EQ(walk.away.Count(kBoardArea, StickRed) + walk.away.Count(kBoardArea, MarkerGreen), 0);
    EXPECT_GT(last.Share(kBoardBand, Slate), walk.desk.Share(kBoardBand, Slate) * 0.7f) << "the board's top";
    EXPECT_GT(last.Count(kBoardArea, StickRed), 150) << "the stick is not drawn";
    EXPECT_GT(last.Count(kBoardArea, MarkerGreen), 80) << "the pour markers are not drawn";
    EXPECT_GT(last.Count(kCounters, Pale), walk.away.Count(kCounters, Pale) + 200)
        << "the ball count and the fill percentage are not drawn";
}

// ---- the AR start-up error screen (tests/e2e/ar_faults.sh sets QENT_AR_ERROR_DIR) ----

// Every capture there shows the pop-up over the whole window: the grey title band, the white body with
// the code's name in red above the dark message, and the green Close band at the bottom.
TEST(ARInitErrorScreen, TitleBodyWithTheRedCodeNameAndTheCloseBand) {
    const char* dir = std::getenv("QENT_AR_ERROR_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "QENT_AR_ERROR_DIR is not set (tests/e2e/ar_faults.sh sets it)";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        Capture c;
        ASSERT_TRUE(c.Load(entry.path().string()));
        const float header = c.Share({0, 0.01f, 1, 0.11f}, [](Pixel p) { return Near(p, 220, 220, 220, 8); });
        const float footer = c.Share({0, 0.89f, 1, 0.99f}, [](Pixel p) { return Near(p, 35, 178, 0, 12); });
        const float body = c.Share({0, 0.14f, 1, 0.86f}, [](Pixel p) { return Near(p, 255, 255, 255, 4); });
        const int red =
            c.Count({0, 0.14f, 1, 0.86f}, [](Pixel p) { return p.r > 180 && p.g < 90 && p.b < 90; });
        const int dark =
            c.Count({0, 0.14f, 1, 0.86f}, [](Pixel p) { return p.r < 70 && p.g < 70 && p.b < 70; });
        std::printf("%s: header %.2f body %.2f footer %.2f, red %d, dark %d\n",
                    entry.path().filename().c_str(), header, body, footer, red, dark);
        EXPECT_GT(header, 0.6f);
        EXPECT_GT(body, 0.8f);
        EXPECT_GT(footer, 0.6f);
        EXPECT_GT(red, 80) << "no code name in red";
        EXPECT_GT(dark, 300) << "no message under it";
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no captures in " << dir;
}

}  // namespace
