/*
 * Logs one info, one warning and one error line at each of three thresholds, then compares what
 * reached stderr with what a LogCapture recorded. The threshold outlives a single test, so the
 * fixture sets it back to Info after each case.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

// The threshold only thins what a person reads on stderr: every capture keeps receiving every line.
struct ThresholdCase {
    Qent::LogLevel threshold;
    bool infoShown, warningShown, errorShown;
};

class LogThreshold : public ::testing::TestWithParam<ThresholdCase> {
protected:
    void TearDown() override { Qent::SetLogThreshold(Qent::LogLevel::Info); }
};

TEST_P(LogThreshold, FiltersStderrButNotCaptures) {
    const ThresholdCase& c = GetParam();
    Qent::SetLogThreshold(c.threshold);
    // The capture must exist before the first line is logged, or it would have nothing to show for
    // that line.
    Qent::LogCapture capture;
    testing::internal::CaptureStderr();
    Qent::Log("note-line");
    Qent::LogWarning("warn-line");
    Qent::LogError("error-line");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("note-line") != std::string::npos, c.infoShown) << err;
    // On stderr the level appears as a text prefix; a capture is asked for the level separately
    // and for the bare message.
    EXPECT_EQ(err.find("warning: warn-line") != std::string::npos, c.warningShown) << err;
    EXPECT_EQ(err.find("error: error-line") != std::string::npos, c.errorShown) << err;
    EXPECT_TRUE(capture.Contains(Qent::LogLevel::Info, "note-line"));
    EXPECT_TRUE(capture.Contains(Qent::LogLevel::Warning, "warn-line"));
    EXPECT_TRUE(capture.Contains(Qent::LogLevel::Error, "error-line"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LogThreshold,
                         ::testing::Values(ThresholdCase{Qent::LogLevel::Info, true, true, true},
                                           ThresholdCase{Qent::LogLevel::Warning, false, true, true},
                                           ThresholdCase{Qent::LogLevel::Error, false, false, true}));

}  // namespace
