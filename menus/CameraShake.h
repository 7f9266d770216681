#pragma once
#include "platform/Component.h"

namespace lampfall {

// The game camera's shake, looked up by the camera manager. The shake itself arrives with the
// aspect-ratio and shake work; no part of the game starts one.
class CameraShake : public engine::ComponentOf<CameraShake> {};

} // namespace lampfall
