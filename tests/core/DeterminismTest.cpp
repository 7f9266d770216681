/*
 * Plays a scripted game twice with one seed and once with another, and compares hashes of what the
 * snapshots showed. PlayScripted feeds keys and touches by frame number alone, so the seed is the
 * one input that differs between runs. Sampling along the way means that runs which diverge and
 * then meet again still get different hashes.
 */
#include "tests/core/GameFixture.h"

#include <cstdint>

using namespace lampfall;
using namespace lampfalltest;

namespace {

// FNV-1a over everything the snapshot shows.
class StateHash {
  public:
    void Add(const GameSnapshot& s) {
        Text(s.state);
        Int(s.isGameActive);
        Int(s.score);
        Int(s.highScore);
        Int(s.level);
        Int(s.lines);
        Text(s.clock);
        Float(s.timespend);
        Int(s.piece.has_value());
        if (s.piece) {
            Int(s.piece->kind);
            for (const auto& c : s.piece->cells)
                Int(c[0] * 100 + c[1]);
            Float(s.piece->interval);
        }
        Int(s.preview.value_or('-'));
        for (const std::string& row : s.grid)
            Text(row);
    }
    std::uint64_t value() const { return h_; }

  private:
    void Byte(unsigned char b) { h_ = (h_ ^ b) * 1099511628211ull; }
    void Int(std::int64_t v) {
        // Bytes go in from the lowest up by shifting, so the result does not depend on the
        // machine's byte order.
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void Float(float f) { Int(static_cast<std::int64_t>(std::llround(static_cast<double>(f) * 1e6))); }
    void Text(const std::string& t) {
        for (char c : t)
            Byte(static_cast<unsigned char>(c));
        // The closing zero keeps neighbouring texts apart: "ab", "c" and "a", "bc" would otherwise
        // feed the same bytes.
        Byte(0);
    }
    std::uint64_t h_ = 14695981039346656037ull;
};

// A fixed script of keys and touches played over two minutes of game time (or to the game's end),
// hashing the state every half second.
std::uint64_t PlayScripted(std::uint32_t seed) {
    Game g({}, seed);
    StateHash hash;
    const engine::Key keys[] = {engine::Key::Left,  engine::Key::A,  engine::Key::Right, engine::Key::D,
                                engine::Key::Right, engine::Key::Up, engine::Key::Left,  engine::Key::Down};
    for (int frame = 0; frame < 120 * kFramesPerSecond; ++frame) {
        if (frame % 23 == 0) g.run.PressKey(keys[(frame / 23) % 8]);
        if (frame % 97 == 0) g.run.TouchDown({700, 900});
        // The release follows three frames after the touch, and its end point alternates because
        // 97 is odd: frame 3 takes the first, frame 100 the second.
        if (frame % 97 == 3) g.run.TouchUp(frame % 2 ? engine::Vector2{700, 820} : engine::Vector2{760, 905});
        g.run.Step();
        if (frame % (kFramesPerSecond / 2) == 0) hash.Add(g.Snap());
        if (g.Snap().state == "GameOverState") break;
    }
    // The final state is added even when the loop broke off between two samples.
    hash.Add(g.Snap());
    return hash.value();
}

} // namespace

TEST(Determinism, TheSameSeedAndInputGiveTheSameStateHash) {
    const std::uint64_t first = PlayScripted(7);
    EXPECT_EQ(PlayScripted(7), first);
    EXPECT_NE(PlayScripted(8), first) << "the seed reaches the game: the pieces differ";
}
