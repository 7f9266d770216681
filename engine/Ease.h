#pragma once
// Easing curves (the standard Penner curves): t in [0, 1] to progress, 0 at 0 and 1 at 1.
namespace engine {

enum class Ease { Linear, OutQuad, InCubic, OutCubic, InOutCubic, OutBack, OutBounce };

float Evaluate(Ease ease, float t);

} // namespace engine
