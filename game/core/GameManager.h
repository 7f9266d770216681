#pragma once
#include <type_traits>

#include "game/core/_StatesBase.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace lampfall {

class TetrisShape;
struct PlayerStats;

// Owns the game's flow: the falling piece, the holders of pieces and preview, the statistics
// record, and the current game state.
class GameManager : public engine::ComponentOf<GameManager> {
  public:
    bool isGameActive = false;
    engine::Ref<TetrisShape> currentShape; // none: nothing falls
    engine::Ref<engine::Node> blockHolder;
    engine::Ref<engine::Node> blockHolderMini;
    PlayerStats* stats = nullptr; // the run's shared record, not a scene object

    // Deactivates the current state, then activates the active component of type `State` found on
    // this object or below it; with none found there is no current state.
    template <class State> void SetState();
    _StatesBase* State() const { return currentState.get(); }

    // For a control of the scene: an interstitial when one is due, then the menu scene.
    void GoToHome();

    void Awake() override;
    void Update() override;
    double SecondsUntilUpdateDue() const override;

  private:
    engine::Sequence Home();
    void ChangeState(_StatesBase* next);

    engine::Ref<_StatesBase> currentState;
};

template <class State> void GameManager::SetState() {
    static_assert(std::is_base_of_v<_StatesBase, State>);
    if (_StatesBase* current = currentState.get()) current->OnDeactivate();
    ChangeState(gameObject().GetComponentInChildren<State>());
}

} // namespace lampfall
