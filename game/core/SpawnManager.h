#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace lampfall {

class ShapeMovementController;

// Copies the falling pieces and the preview from their templates, and owns the fall speed, which
// lives on the piece templates: a change reaches the next piece, never the one already falling.
class SpawnManager : public engine::ComponentOf<SpawnManager> {
  public:
    static constexpr float kNormalInterval = 1.0f;
    static constexpr float kLevelStep = 0.08f;
    static constexpr int kLevelsPerSpeedCycle = 12;

    engine::Ref<engine::GameObject> nextPos;                     // the preview spot
    std::vector<engine::Ref<engine::GameObject>> shapeTypes;     // piece template of each kind
    std::vector<engine::Ref<engine::GameObject>> nextShapeTypes; // preview template of each kind
    engine::Ref<engine::GameObject> nextShape;                   // the preview shown now
    engine::Ref<engine::GameObject> temp;                        // the piece spawned last
    int range = 0;                                               // kinds in play: 0 to range - 1
    bool seven = false, eight = false, nine = false;             // scene flags; `range` alone decides

    // The piece of this kind becomes the current piece, in the playfield's holder.
    void Spawn(int number);
    // The preview of the grid's next kind, on the preview spot.
    void SpawnNext();
    void DestroyShapeNext();
    // A level up: every template falls 0.08 s faster.
    void Fast();
    void ResetShapeSpeed();

    void Start() override;
    // Restores the normal speed on request, at level 1 and every twelve levels after it.
    void Update() override;

  private:
    template <class F> void ForEachTemplateController(F&& f) const;
    static bool InList(const std::vector<engine::Ref<engine::GameObject>>& list, int index);
};

} // namespace lampfall
