/*
 * Checks the seeded random generator: equal seeds give equal sequences, integer ranges leave out
 * the upper bound while float ranges include it, and geometric draws stay within their shapes. The
 * generator is reached through static calls, so its state is shared by whatever runs in the
 * process. The fixture resets it around each test, and each test then seeds it first, which keeps
 * the statistical checks repeatable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/engine/Random.h"

using namespace Qent;

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::ResetForTests(); }
    void TearDown() override { Random::ResetForTests(); }
};

std::vector<uint32_t> Draws(int n) {
    std::vector<uint32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(Random::NextUInt());
    return v;
}

TEST_F(RandomTest, SeedsRepeatAndDiffer) {
    Random::InitState(12345);
    const auto a = Draws(50);
    Random::InitState(12345);
    EXPECT_EQ(Draws(50), a);
    Random::InitState(12346);
    EXPECT_NE(Draws(50), a);
    Random::InitState(0);
    const auto zero = Draws(50);
    EXPECT_NE(zero, std::vector<uint32_t>(50, 0u)) << "seed 0 still gives a working generator";
    Random::InitState(12345);
    Draws(10);
    const Random::State mid = Random::state();
    const auto rest = Draws(40);
    Random::SetState(mid);
    EXPECT_EQ(Draws(40), rest);
    Random::SetState(Random::State{{0, 0, 0, 0}});
    // A single draw of 0 is legitimate, so two are combined: zeros in both would point to a
    // generator stuck in the all-zero state.
    EXPECT_NE(Random::NextUInt() | Random::NextUInt(), 0u);
}

TEST_F(RandomTest, IntRangeExcludesTheMaximum) {
    Random::InitState(7);
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    // 3000 draws over 3 values average 1000 each; the bound of 800 leaves room for ordinary
    // scatter.
    for (int c : seen) EXPECT_GT(c, 800);
    struct Case {
        int lo, hi, want;
    } empty[] = {{5, 5, 5}, {5, 2, 5}, {-3, -3, -3}};
    // An empty or reversed range yields its first argument: Range(5, 2) gives 5.
    for (const auto& c : empty) EXPECT_EQ(Random::Range(c.lo, c.hi), c.want);
    for (int i = 0; i < 1000; ++i) {
        // The bounds are 2^32 - 1 apart, more than an int can hold, so a width computed in signed
        // arithmetic would overflow.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        const int w = Random::Range(-2, 0);
        ASSERT_TRUE(w == -2 || w == -1);
    }
}

TEST_F(RandomTest, IntRangeIsEven) {
    Random::InitState(99);
    int buckets[10] = {};
    const int n = 100000;
    for (int i = 0; i < n; ++i) ++buckets[Random::Range(0, 10)];
    // Each bucket may miss 10000 by at most 1000, about ten standard deviations for an even
    // generator.
    for (int b : buckets) EXPECT_NEAR(b, n / 10, n / 100);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    Random::InitState(3);
    float lo = 10, hi = -1;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(0.0f, 9.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 9.0f);
        lo = std::min(lo, v), hi = std::max(hi, v);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 8.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    // The top of the range is a real outcome, not just a bound: find the state that yields it.
    bool sawMax = false;
    for (int i = 0; i < (1 << 24) && !sawMax; ++i) sawMax = Random::Range(1.0f, 3.0f) == 3.0f;
    EXPECT_TRUE(sawMax);
}

TEST_F(RandomTest, GeometricDraws) {
    Random::InitState(5);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

}  // namespace
