/*
 * Answers with the simulated world's recommended frame rate, ignoring the hint.
 */
#include "platform/ar/ARRenderer.h"

#include "platform/ar/ARSimulation.h"

namespace Qent {

int ARRenderer::GetRecommendedFps(int /*hint*/) {
    return ARSimulation::world().recommendedFps;
}

}  // namespace Qent
