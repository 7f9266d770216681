#include "app/SceneRegistry.h"

#include "app/StateDump.h"
#include "core/GameSnapshot.h"
#include "platform/World.h"
#include "scenes/GameScene.h"
#include "scenes/StartScene.h"

namespace lampfall {
namespace {

Json PieceJson(const GameSnapshot::Piece& piece) {
    Json cells = Json::Array();
    for (const auto& cell : piece.cells) cells.Push(Json::Array().Push(cell[0]).Push(cell[1]));
    return Json::Object()
        .Set("kind", std::string(1, piece.kind))
        .Set("cells", std::move(cells))
        .Set("interval", piece.interval);
}

// The game scene's sections: absent while another scene runs.
void WriteGame(Json& state) {
    GameSnapshot s;
    if (!GameSnapshot::Take(s)) return;
    state.Set("game", Json::Object()
                          .Set("state", s.state)
                          .Set("isGameActive", s.isGameActive)
                          .Set("score", s.score)
                          .Set("highScore", s.highScore)
                          .Set("level", s.level)
                          .Set("lines", s.lines)
                          .Set("clock", s.clock)
                          .Set("timespend", s.timespend));
    state.Set("piece", s.piece ? PieceJson(*s.piece) : Json());
    state.Set("preview", s.preview ? Json(std::string(1, *s.preview)) : Json());
    Json grid = Json::Array();
    for (const std::string& row : s.grid) grid.Push(row);
    state.Set("grid", std::move(grid));
}

} // namespace

void RegisterScenes(engine::World& world, StateDump& dump) {
    RegisterStartScene(world);
    RegisterGameScene(world);
    dump.AddSection(WriteGame);
}

bool HasScene(const engine::World& world, int buildIndex) { return world.HasScene(buildIndex); }

} // namespace lampfall
