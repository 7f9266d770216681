#include "ui/PopUp.h"

namespace lampfall {

void PopUp::ActivateGameOverPopUp() {}

} // namespace lampfall
