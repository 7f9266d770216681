#!/usr/bin/env bash
# The layering check passes on this tree and names the file and line of each kind of break in a
# small tree made to break every rule once.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
check="$here/scripts/check-layers"

"$check" "$here"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/engine/sdl "$tree"/game/core "$tree"/game/light "$tree"/game/scenes "$tree"/app
printf '#include "engine/World.h"\n#include "game/core/Grid.h"\n' >"$tree/engine/World.cpp"
printf '#include <SDL.h>\n' >"$tree/engine/sdl/SdlVideo.cpp"
printf '#include "app/App.h"\n' >"$tree/game/core/Timer.cpp"
printf '// the next line breaks a rule\n#include <SDL2/SDL_mixer.h>\n' >"$tree/app/Sound.cpp"
printf 'void F() {\n    auto* grid = FindObjectOfType<GridManager>();\n}\n' >"$tree/game/light/Block.cpp"
printf 'self.GetComponent<GridManager>();\n' >"$tree/game/core/Managers.cpp"
printf 'obj.AddComponent<GridManager>(); obj.GetComponent<GridManager>();\n' >"$tree/game/scenes/GameScene.cpp"

set +e
out=$("$check" "$tree")
status=$?
set -e
expected="engine/World.cpp:2: the engine includes the game or the program
game/core/Timer.cpp:1: the game includes the program
app/Sound.cpp:2: SDL is included outside engine/sdl/
game/light/Block.cpp:2: a manager is looked up outside the registry"
if [ "$status" -ne 1 ] || [ "$out" != "$expected" ]; then
  echo "expected status 1 and:"
  echo "$expected"
  echo "got status $status and:"
  echo "$out"
  exit 1
fi
echo "check-layers: the tree passes and every kind of break is reported"
