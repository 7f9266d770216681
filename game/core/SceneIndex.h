#pragma once

namespace lampfall {

// The scenes by build index.
inline constexpr int kIntroScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kGameScene = 2;
inline constexpr int kSceneCount = 3;

} // namespace lampfall
