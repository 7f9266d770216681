#pragma once
// The real game scene with the light mechanic at work: helpers to pick out blocks, make them fail,
// use the lamp tool on them, and follow a block's light frame by frame.
#include "tests/core/GameFixture.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/economy/PrefKeys.h"
#include "game/light/LampResque.h"
#include "engine/AudioSource.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "game/scenes/ObjectNames.h"

namespace names = lampfall::names;

namespace lampfalltest {

inline int StoredLamps(engine::World& world) {
    return world.prefs().Get(lampfall::prefkeys::Lamps);
}

inline std::function<void(engine::Preferences&)> WithLamps(int lamps) {
    return [lamps](engine::Preferences& prefs) { prefs.Set(lampfall::prefkeys::Lamps, lamps); };
}

struct LightGame : Game {
    // Seconds of game time a held piece takes per row: it does not fall by itself in a test.
    static constexpr float kHeld = 1000;

    explicit LightGame(int lamps = 0, const std::function<void(engine::Preferences&)>& beforeLoad = {},
                       const std::function<void(engine::World&)>& prepare = {})
        : Game(
              {}, 1,
              [&](engine::Preferences& prefs) {
                  WithLamps(lamps)(prefs);
                  if (beforeLoad) beforeLoad(prefs);
              },
              prepare) {
        StartPlay();
        HoldPiece();
    }

    void HoldPiece() {
        if (lampfall::ShapeMovementController* p = piece())
            p->transitionInterval = p->myTransitionInterval = kHeld;
    }

    void Seconds(double seconds) { run.Step(static_cast<int>(std::lround(seconds / run.frameSeconds()))); }

    lampfall::Block* BlockAt(int column, int row) {
        const engine::Node* held = grid().gameGridcol[column].row[row].get();
        return held ? held->gameObject().GetComponent<lampfall::Block>() : nullptr;
    }

    // The block's light fails now, with the generator seeded afresh so that its flickers are the
    // same whatever ran before.
    lampfall::Block& Fail(int column, int row, std::uint32_t seed = 1) {
        lampfall::Block* block = BlockAt(column, row);
        if (!block) {
            ADD_FAILURE() << "no block at " << column << "," << row;
            std::abort();
        }
        world.random().Seed(seed);
        block->Select();
        return *block;
    }

    lampfall::LampResque& Tool() { return *lampfall::LampResque::Instance; }

    // A finger's tap: down in one frame, up in the next.
    void TapTool() {
        ASSERT_TRUE(run.Click(names::kLampTool));
        run.Step(2);
    }
    void TapBlock(const lampfall::Block& block) {
        ASSERT_TRUE(run.Click(block.gameObject()));
        run.Step(2);
    }

    engine::Vector2 ScreenCentre(const engine::GameObject& object) {
        engine::Vector2 centre;
        EXPECT_TRUE(engine::PointerEvents::ScreenCentre(world, object, centre));
        return centre;
    }

    int CountInGrid(char mark) {
        int n = 0;
        for (const std::string& row : Snap().grid)
            n += static_cast<int>(std::count(row.begin(), row.end(), mark));
        return n;
    }
};

inline float Alpha(const lampfall::Block& block) {
    return block.gameObject().GetComponent<engine::SpriteRenderer>()->color.a;
}

inline bool Humming(const lampfall::Block& block) {
    return block.source && block.source->isPlaying() && block.source->loop;
}

// How a block's sprite alpha went, frame by frame, until the block was gone: flickers are dims
// that came back to full, fade steps the changes after the last one came back.
struct LightTrace {
    int flickers = 0;
    int fadeSteps = 0;
    float lastAlpha = 1;
    double seconds = 0;

    // `startedAt` is the game time at which whatever is traced began.
    static LightTrace Follow(Game& g, const engine::Ref<engine::GameObject>& block, double startedAt,
                             int maxFrames = 1 << 16) {
        LightTrace t;
        float previous = block->GetComponent<engine::SpriteRenderer>()->color.a;
        t.lastAlpha = previous;
        for (int i = 0; i < maxFrames && block; ++i) {
            const float alpha = block->GetComponent<engine::SpriteRenderer>()->color.a;
            if (alpha != previous) {
                if (alpha == 1.0f) {
                    ++t.flickers;
                    t.fadeSteps = 0;
                } else if (alpha < previous) {
                    ++t.fadeSteps;
                }
            }
            previous = t.lastAlpha = alpha;
            g.run.Step();
        }
        t.seconds = g.world.time().time - startedAt;
        return t;
    }
};

} // namespace lampfalltest
