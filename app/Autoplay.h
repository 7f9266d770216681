#pragma once
// A player built into the program: the demo, and the driver of the soak tests. It reads the game
// the way a person reads the screen (the board, the falling piece, the preview, the controls in
// view) and acts only through the player's input path: keys and clicks queued into the world's
// input before a frame. It never writes a field of the game.
//
// For each new piece it tries every turn and column of the piece, and of the preview after it,
// and picks the placement whose board scores best on the standard evaluation (heights, holes,
// bumpiness, rows completed). Then it presses the keys that get the piece there, one at a time,
// watching the piece between presses, and drops it.
//
// Around the play it does what a player does: presses play on the start screen or menu, restarts
// or goes home when a game is over, rescues failing lamps while it has lamps, and now and then
// opens a pop-up from the HUD and closes it again. Each of these looks for its control by the icon
// or label it shows, so it works whatever the scene calls the object, and does nothing while the
// scene has no such control.
//
// It also spends as a player does: now and then, with few lamps left, it opens the shop from the
// coin counter, raises the number of lamps while its coins cover more, and buys; short of coins it
// asks the more-money pop-up for a rewarded advert, watches it to the end, closes it with its close
// control and goes back to the shop. The shop's controls are found by their object names (the
// interface's own: "shopButton", "buyButton", "AdsButton" and so on), the coins and the price by
// the counter and the label that show them.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/assets/ArtLibrary.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ads/AdTypes.h"
#include "engine/headless/HeadlessRunner.h"

namespace engine {
class Node;
class World;
} // namespace engine

namespace lampfall {

struct GameSnapshot;
class TetrisShape;

// The standard weights (found by a genetic search for a 10-wide field): a placement scores
// the sum of each feature of the board it leaves times its weight.
struct BoardWeights {
    double aggregateHeight = -0.510066; // sum of the column heights
    double completedLines = 0.760666;   // rows the placement completes
    double holes = -0.35663;            // empty cells with a block somewhere above them
    double bumpiness = -0.184483;       // sum of the height steps between neighbouring columns
};

struct AutoplaySettings {
    std::uint32_t seed = 1;              // its own choices; the game's random numbers stay untouched
    double secondsBetweenActions = 0.05; // real time between two inputs, as a quick player
    double secondsBeforePlay = 0.5;      // on the start screen or menu before pressing play
    double secondsAtGameOver = 1.5;      // the game-over pop-up plays in first
    double secondsInPopUp = 1.0;         // a pop-up opened on the tour stays this long
    double homeChance = 0.25;            // at game over: home instead of restart
    double popUpChance = 0.03;           // per new piece: open a pop-up from the HUD
    bool rescueLamps = true;             // spend lamps on failing blocks
    int fewLamps = 2;                    // at or below this many lamps it thinks of buying more
    double shopChance = 0.15;            // per new piece, with few lamps: go to the shop
    int lampsPerPurchase = 3;            // the most it buys at once, as its coins allow
    double advertChance = 0.6;           // in the shop, short of coins: ask for an advert
    bool lookAhead = true;               // plan the preview piece too
    double blunderChance = 0;            // per piece: any landing at random instead of the best
    BoardWeights weights;
};

struct AutoplayStats {
    int piecesPlanned = 0;
    int blunders = 0;
    int gamesOver = 0;
    int restarts = 0;
    int tripsHome = 0;
    int playPresses = 0;
    int popUpsOpened = 0;
    int popUpsClosed = 0;
    int rescuesTried = 0;
    int highestLevel = 0;
    int shopVisits = 0;
    int purchases = 0;        // buy presses with the coins to cover them
    int advertsRequested = 0; // presses on the more-money pop-up's advert button
    int advertsClosed = 0;    // full-screen adverts watched to the end and closed
    int rewardedWatched = 0;  // of them, rewarded adverts that earned their reward
};

class Autoplay {
  public:
    // ------------------------------------------------------------ the board and its evaluation
    struct Cell {
        int column = 0;
        int row = 0;
        friend auto operator<=>(const Cell&, const Cell&) = default;
    };
    // A piece's cells, moved so that its lowest column and row are 0, in order.
    using Shape = std::vector<Cell>;

    static constexpr int kColumns = 10;
    static constexpr int kRows = 14;

    // Which cells hold a block; the falling piece is not on it.
    class Board {
      public:
        bool Filled(int column, int row) const;
        void Fill(int column, int row);
        // Removes the full rows, dropping those above; the number removed.
        int ClearFullRows();
        int Height(int column) const;
        std::array<int, kColumns> Heights() const;
        int Blocks() const;
        // Empty cells with a block somewhere above them in their column.
        int Holes() const;
        // The board from the game's rows (row 0 first): '#' and 'f' hold a block.
        static Board FromRows(const std::array<std::string, kRows>& rows);

      private:
        std::array<std::uint16_t, kRows> rows_{};
    };

    struct Placement {
        Shape shape;    // the turn of the piece
        int column = 0; // its lowest column
        int row = 0;    // its lowest row once landed
        double score = 0;
    };

    static Shape Normalized(std::vector<Cell> cells);
    // A quarter turn, normalized.
    static Shape Turned(const Shape& shape);
    // Every distinct turn of the shape, the shape itself first.
    static std::vector<Shape> Turns(const Shape& shape);
    // Where the shape comes to rest when dropped from the top with its lowest column at `column`;
    // none when it does not fit in the field there at all.
    static std::optional<int> LandingRow(const Board& board, const Shape& shape, int column);
    static double Evaluate(const Board& board, int completedLines, const BoardWeights& weights);
    // The best placement of the piece, judged on the board it leaves, or with `next` on the best
    // board the next piece can then leave. None when the piece fits nowhere.
    static std::optional<Placement> Best(const Board& board, const Shape& piece, const Shape* next,
                                         const BoardWeights& weights);
    // Every landing of every turn of the piece, scored on the board it leaves.
    static std::vector<Placement> Landings(const Board& board, const Shape& piece,
                                           const BoardWeights& weights);

    // ------------------------------------------------------------ the screen
    // A thing on screen a finger could press, with what it shows.
    struct Control {
        engine::Ref<engine::GameObject> object;
        engine::Vector2 centre;          // screen pixels, origin bottom-left
        std::optional<assets::Art> icon; // the first icon on it or inside it
        std::string text;                // the first label on it or inside it
        bool reachable = false;          // a press there reaches this object, nothing on top of it
    };
    // The active objects that take presses, in scene order: interface elements and objects with a
    // collider.
    static std::vector<Control> ControlsOnScreen(engine::World& world);

    // ------------------------------------------------------------ playing
    explicit Autoplay(engine::World& world, AutoplaySettings settings = {});

    // Looks at the game and queues this frame's input; call before each frame.
    void Act();

    const AutoplayStats& stats() const { return stats_; }
    // Changes take effect from the next action; the seed counts only when the player is made.
    AutoplaySettings& settings() { return settings_; }
    // Where the falling piece is being taken; none before the first piece.
    const std::optional<Placement>& target() const { return target_; }
    // The game is over and nothing on screen leads out of it (no restart or home control yet).
    bool stuckAtGameOver() const { return stuckAtGameOver_; }

  private:
    enum class Moment { Menu, Play, GameOver, PopUp };
    // A visit to the shop, step by step: in the shop, waiting for the more-money pop-up, waiting
    // for the advert it asked for.
    enum class Errand { None, Shop, MoreCoins, Advert };

    bool CloseAdvert();
    void PressAdvertClose();
    void Acted();
    bool Chance(double probability);
    void NoteMoment(Moment moment);
    double SecondsInMoment() const;
    // A reachable control showing one of the icons or one of the labels (any case), at random.
    std::optional<Control> Find(std::initializer_list<assets::Art> icons,
                                std::initializer_list<std::string_view> labels = {});
    bool Click(std::initializer_list<assets::Art> icons, std::initializer_list<std::string_view> labels = {});

    void PressPlay();
    void LeaveGameOver();
    void HandlePopUp();
    bool OpenPopUp();
    // The economy, through the interface's named controls.
    bool ClickNamed(std::string_view name);
    bool Showing(std::string_view name) const;
    std::optional<int> NumberShown(std::string_view labelName) const;
    bool WantsLamps() const;
    bool GoShopping();
    void RunErrand();
    void Step(Errand errand);
    double SecondsInStep() const;
    void Shop();
    void AskForCoins();
    void AfterAdvert();
    void LeaveShop();
    bool RescueLamp(const GameSnapshot& snapshot);
    void Steer(const GameSnapshot& snapshot, TetrisShape& piece);
    void Plan(const GameSnapshot& snapshot, TetrisShape& piece);
    void TurnTowardsTarget(const Shape& now, int left, int right);
    void Press(engine::Key key);

    engine::World& world_;
    AutoplaySettings settings_;
    engine::HeadlessRunner input_; // queues input; the program runs the frames
    std::mt19937 random_;
    AutoplayStats stats_;

    double nextAction_ = 0;
    Moment moment_ = Moment::Menu;
    double momentSince_ = 0;
    bool stuckAtGameOver_ = false;
    bool wantPopUp_ = false;

    bool wantShop_ = false;
    Errand errand_ = Errand::None;
    double errandSince_ = 0;    // the visit began
    double stepSince_ = 0;      // its current step began
    bool advertTried_ = false;  // one advert a visit
    bool advertClosed_ = false; // the advert asked for has come and gone
    engine::AdId lastClosed_;   // the advert last closed, counted once

    std::map<char, Shape> knownShapes_; // each kind as it first appeared, for planning the preview
    engine::Ref<TetrisShape> planned_;
    std::optional<Placement> target_;
    bool dropped_ = false;
    int tries_ = 0;
    std::optional<Shape> lastTurnedFrom_; // the piece before the last turn pressed

    engine::Ref<engine::Node> rescuing_; // the failing block of the last rescue tried
    int rescueTries_ = 0;
};

} // namespace lampfall
