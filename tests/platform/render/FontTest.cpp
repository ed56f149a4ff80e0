#include <gtest/gtest.h>

#include "platform/render/Font.h"

using namespace Qent;

namespace {

TEST(FontTest, EstimatedWidthsFollowCharacterClasses) {
    auto f = Font::Create("Body", "fonts/body.ttf");
    EXPECT_FLOAT_EQ(f->MeasureLine("", 20), 0.0f);
    EXPECT_GT(f->MeasureLine("WWW", 20), f->MeasureLine("iii", 20));
    // A wide (CJK) character takes a full em; invalid bytes still take room instead of vanishing.
    EXPECT_FLOAT_EQ(f->MeasureLine("\xE4\xB8\xAD", 20), 20.0f);
    EXPECT_GT(f->MeasureLine("\xFF\xFE", 20), 0.0f);
    EXPECT_FLOAT_EQ(f->MeasureLine("ab", 40), 2 * f->MeasureLine("ab", 20));
}

TEST(FontTest, BackendMetricsReplaceTheEstimate) {
    auto f = Font::Create("Body");
    Font::SetMetricsProvider([](const Font&, char32_t, int size, FontStyle) { return size * 0.5f; });
    EXPECT_FLOAT_EQ(f->MeasureLine("a\xC3\xA9", 10), 10.0f);  // two code points
    Font::SetMetricsProvider(nullptr);
    EXPECT_FLOAT_EQ(f->MeasureLine("a", 10), Font::EstimatedAdvance('a', 10, FontStyle::Normal));
}

}  // namespace
