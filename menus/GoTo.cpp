/*
 * Hands URL to the application to open on a click.
 */
#include "menus/GoTo.h"

#include "platform/Application.h"

namespace lampfall {

void GoTo::OnPointerClick() {
    engine::Application::Current().OpenURL(URL);
}

} // namespace lampfall
