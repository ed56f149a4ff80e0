/*
 * Advances the pour table by one step and reports what each stream shows and how much entered the
 * ball. Each row is moved if travelling, cut at the path's end, then clipped against the segments;
 * a row that touches none is finished. The phase and both distances stay in the caller's table
 * between steps, while the result is counted afresh.
 */
#include "gameplay/PourFlow.h"

#include <algorithm>

namespace QentGame {

FlowResult PourFlow::Step(PourTable& pours, const std::vector<PathSpan>& spans, float travel,
                          std::vector<PieceSpan>& pieces) {
    FlowResult result;
    const size_t segmentCount = spans.size();
    pieces.resize(pours.size() * segmentCount);
    const float end = PathLength(spans);

    for (size_t j = 0; j < pours.size(); ++j) {
        auto& row = pours[j];
        PieceSpan* rowPieces = pieces.data() + j * segmentCount;
        const float phase = row[kPourPhase];
        // Finished rows lower live on every step because the count restarts at 3; unused rows stay
        // live.
        if (phase != kPourHeld && phase != kPourTravelling) {
            if (phase == kPourFinished) --result.live;
            for (size_t s = 0; s < segmentCount; ++s) rowPieces[s].visible = false;
            continue;
        }
        ++result.active;
        float& tail = row[kPourTail];
        float& head = row[kPourHead];
        if (phase == kPourTravelling) {
            tail += travel;
            head += travel;
        }
        // Whatever lies past the mouth has entered the ball, including the last bit of a stream
        // whose tail crossed the mouth in this step.
        if (head > end) {
            // With the end at 10, a stream from 9.5 to 10 moved by 1 spans 10.5 to 11, and its
            // remaining 0.5 pours in. Pulling the head back to the end keeps that length from
            // being counted again.
            result.inflow += head - std::max(tail, end);
            head = end;
        }
        bool overlapsAny = false;
        for (size_t s = 0; s < segmentCount; ++s) {
            const PathSpan& span = spans[s];
            PieceSpan& piece = rowPieces[s];
            // The head test includes equality so that a new stream with both ends at 0 touches a
            // first segment starting at 0 and is not finished at birth.
            if (tail < span.to && head >= span.from) {
                overlapsAny = true;
                piece.visible = true;
                piece.a = tail > span.from ? tail : span.from;
                piece.b = head < span.to ? head : span.to;
            } else {
                piece.visible = false;
            }
        }
        if (!overlapsAny) {
            row[kPourPhase] = kPourFinished;
            --result.live;
            ++result.finished;
        }
    }
    return result;
}

}  // namespace QentGame
