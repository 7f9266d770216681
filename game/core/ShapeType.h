#pragma once

namespace lampfall {

// The nine piece kinds; the value is the index into the spawner's template lists.
enum class ShapeType : int { I = 0, T = 1, O = 2, L = 3, J = 4, S = 5, Z = 6, U = 7, V = 8 };

inline constexpr int kShapeTypeCount = 9;

// The kind's letter, '?' outside the nine.
constexpr char ShapeLetter(int kind) {
    return kind >= 0 && kind < kShapeTypeCount ? "ITOLJSZUV"[kind] : '?';
}

} // namespace lampfall
