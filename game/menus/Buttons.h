#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace lampfall {

// The menu's play button, which shows an interstitial advert when one is due and then opens the
// game scene, and its three link buttons: rate the game, the privacy policy, the studio's other
// games. The addresses are build settings (engine/ExternalLinks.h).
class Buttons : public engine::ComponentOf<Buttons> {
  public:
    static constexpr double kLinkWaitSeconds = 1;

    void Play();
    void Rate();
    void Privacy();
    void Zentrofa();

    engine::Sequence PlayButton();
    // Opens the address after 1 s of game time, unless the scene has gone by then.
    engine::Sequence OpenLink(std::string link);
};

} // namespace lampfall
