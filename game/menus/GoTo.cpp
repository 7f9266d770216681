#include "game/menus/GoTo.h"

#include "engine/Application.h"

namespace lampfall {

void GoTo::OnPointerClick() {
    engine::Application::Current().OpenURL(URL);
}

} // namespace lampfall
