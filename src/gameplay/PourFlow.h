#pragma once
// The stream arithmetic of one ball: three pours travel along a path of straight segments and
// whatever passes the path's end enters the ball. Pure numbers, so the flow can be checked (and
// timed) without a scene; the controller turns the spans into visible stream pieces.
#include <array>
#include <vector>

namespace QentGame {

// One row per pour: phase, tail, head (distances along the path).
using PourTable = std::array<std::array<float, 3>, 3>;

enum PourColumn { kPourPhase = 0, kPourTail = 1, kPourHead = 2 };

// Phase values of a pour row (the table holds reals).
inline constexpr float kPourFinished = -1.0f;
inline constexpr float kPourUnused = 0.0f;
inline constexpr float kPourHeld = 1.0f;
inline constexpr float kPourTravelling = 2.0f;

struct PathSpan {
    float from = 0.0f;
    float to = 0.0f;
};

// What one pour shows on one segment: hidden, or the part [a, b] of the path.
struct PieceSpan {
    bool visible = false;
    float a = 0.0f;
    float b = 0.0f;
};

struct FlowResult {
    int live = 3;      // pours not finished
    int active = 0;    // pours held or travelling
    int finished = 0;  // pours whose stream left the path in this step
    float inflow = 0;  // stream length that entered the ball in this step
};

class PourFlow {
public:
    // Moves travelling streams by `travel`, pours what passes the end of the path and fills
    // `pieces` (pour-major: pieces[pour * spans.size() + segment]). A stream that leaves the path
    // pours all of its remaining length, so the total poured equals the released length whatever
    // the step size.
    static FlowResult Step(PourTable& pours, const std::vector<PathSpan>& spans, float travel,
                           std::vector<PieceSpan>& pieces);

    static float PathLength(const std::vector<PathSpan>& spans) {
        return spans.empty() ? 0.0f : spans.back().to;
    }
};

}  // namespace QentGame
