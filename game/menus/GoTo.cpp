/*
 * Passes the component's `URL` to the application on a click.
 */
#include "game/menus/GoTo.h"

#include "engine/World.h"
#include "engine/Application.h"

namespace lampfall {

void GoTo::OnPointerClick() {
    world().application().OpenURL(URL);
}

} // namespace lampfall
