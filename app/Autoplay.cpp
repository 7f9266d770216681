/*
 * Plays the game through synthetic taps and keys, so a run goes through the same input paths as a
 * person's. Act is the entry point: it sorts the screen into a moment (menu, pop-up, game over,
 * play), makes at most one press per call and sets the real time before which the next call does
 * nothing. For each piece, Plan searches the landings on a bit-mask copy of the field, and Steer
 * then turns, shifts and drops the piece over later calls. Plan may also leave wishes for a pop-up
 * or a shop visit, which Act takes up in a later call. The errand steps, which span many calls,
 * share errand_, stepSince_ and the advert flags.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <limits>

#include "game/core/GameManager.h"
#include "game/core/GameSnapshot.h"
#include "game/core/GridManager.h"
#include "game/core/Managers.h"
#include "game/core/SceneIndex.h"
#include "game/core/TetrisShape.h"
#include "game/economy/PrefKeys.h"
#include "game/light/LampResque.h"
#include "game/scenes/ObjectNames.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PointerEvents.h"
#include "engine/Preferences.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "engine/ads/AdNetwork.h"

namespace lampfall {

using engine::GameObject;
using engine::Key;
using Art = assets::Art;

namespace {

// Presses spent on one piece before it is dropped where it is: a turn refused at the top of the
// field waits for the piece to fall a row, which takes a second at the slowest speed.
constexpr int kMaxTriesPerPiece = 40;
// Presses for one failing block, arming the tool included. Past this the block is ignored, so a
// rescue that has no effect can't keep the falling piece from being steered.
constexpr int kMaxRescueTries = 6;
// A visit to the shop: a look at each pop-up once its opening has played, a wait for the advert
// (it loads for a second or more, then runs for its length) and a limit on the whole visit, past
// which the player leaves whatever is on screen to the pop-up handling.
constexpr double kLookSeconds = 0.6;
// Also the longest wait for the shop itself to appear, both before its pop-up stops the game's
// time and after.
constexpr double kMoreMoneyWaitSeconds = 3;
constexpr double kAdvertWaitSeconds = 12;
// Measured from the press that opened the shop, across all the steps of the visit.
constexpr double kMostErrandSeconds = 40;
// One bit per column: ten columns would give 0x3FF. Rows are 16-bit, so kColumns can't go past 16.
constexpr std::uint16_t kFullRow = (1u << Autoplay::kColumns) - 1;

// ---------------------------------------------------------------- what the screen shows

bool IsIcon(engine::TextureId texture) {
    // Texture ids and Art values share one numbering, and the icons are the stretch from LampBulb
    // up to Count. The order of the enum matters: an icon placed before LampBulb would not be
    // recognised.
    return texture >= static_cast<engine::TextureId>(Art::LampBulb) &&
           texture < static_cast<engine::TextureId>(Art::Count);
}

// Images are searched before sprites, and textures that are not icons are passed over, so a
// button's background does not hide the icon lying on it.
std::optional<Art> IconOf(const GameObject& object) {
    for (const engine::UIImage* image : object.GetComponentsInChildren<engine::UIImage>())
        if (IsIcon(image->texture)) return static_cast<Art>(image->texture);
    for (const engine::SpriteRenderer* sprite : object.GetComponentsInChildren<engine::SpriteRenderer>())
        if (IsIcon(sprite->texture)) return static_cast<Art>(sprite->texture);
    return std::nullopt;
}

// The first label with any text wins; an object without one gives an empty string.
std::string TextOf(const GameObject& object) {
    for (const engine::UIText* label : object.GetComponentsInChildren<engine::UIText>())
        if (!label->text.empty()) return label->text;
    return {};
}

// Compares whole labels without regard to case: "PLAY" matches "Play", but "Play again" does not.
bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char may hold for
               // non-ASCII text, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Cells keep their field coordinates here, column first. Steer needs those to see where the piece
// is; Normalized drops them.
Autoplay::Shape CellsOf(const GameSnapshot::Piece& piece) {
    std::vector<Autoplay::Cell> cells;
    for (const auto& c : piece.cells)
        cells.push_back({c[0], c[1]});
    return cells;
}

// Both ends are inclusive.
struct Span {
    int left = 0;
    int right = 0;
};

// The cells must not be empty: with none, left and right keep their extreme starting values and
// mean nothing.
Span SpanOf(const std::vector<Autoplay::Cell>& cells) {
    Span span{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (const Autoplay::Cell& c : cells) {
        span.left = std::min(span.left, c.column);
        span.right = std::max(span.right, c.column);
    }
    return span;
}

// Expects a normalized shape, whose lowest row is 0: a top cell in row 1 makes a height of 2.
int ShapeHeight(const Autoplay::Shape& shape) {
    int top = 0;
    for (const Autoplay::Cell& c : shape)
        top = std::max(top, c.row);
    return top + 1;
}

// Holds for normalized shapes only, as they start at column 0: cells in columns 0 to 2 give a
// width of 3.
int ShapeWidth(const Autoplay::Shape& shape) {
    return SpanOf(shape).right + 1;
}

bool Fits(const Autoplay::Board& board, const Autoplay::Shape& shape, int column, int row) {
    for (const Autoplay::Cell& c : shape) {
        // The bounds are tested before Filled, which indexes the rows without a check of its own.
        // LandingRow relies on the refusal below row 0 to stop its fall.
        const int x = column + c.column, y = row + c.row;
        if (x < 0 || x >= Autoplay::kColumns || y < 0 || y >= Autoplay::kRows || board.Filled(x, y))
            return false;
    }
    return true;
}

// The board here has already lost its full rows; lines says how many went.
struct Landed {
    Autoplay::Board board;
    int lines = 0;
};

// The board is taken by value, so the caller's copy stays as it was and can be tried with the next
// landing. The cells must fit: nothing is checked here.
Landed Place(Autoplay::Board board, const Autoplay::Shape& shape, int column, int row) {
    for (const Autoplay::Cell& c : shape)
        board.Fill(column + c.column, row + c.row);
    const int lines = board.ClearFullRows();
    return {board, lines};
}

// Every landing of the turns, in turn and column order.
template <class F>
void ForEachLanding(const Autoplay::Board& board, const std::vector<Autoplay::Shape>& turns, F&& f) {
    for (const Autoplay::Shape& turn : turns) {
        // The column is that of the shape's left edge. On a field of ten columns a shape three
        // wide is tried at columns 0 to 7.
        for (int column = 0; column + ShapeWidth(turn) <= Autoplay::kColumns; ++column) {
            // A column where the shape is blocked at the top of the field has no landing and is
            // skipped.
            const std::optional<int> row = Autoplay::LandingRow(board, turn, column);
            if (row) f(turn, column, *row);
        }
    }
}

} // namespace

// ---------------------------------------------------------------- the board

bool Autoplay::Board::Filled(int column, int row) const {
    // Bit n of a row stands for column n, and row 0 is the floor. Column and row must be in range.
    return (rows_[static_cast<std::size_t>(row)] >> column) & 1u;
}

void Autoplay::Board::Fill(int column, int row) {
    rows_[static_cast<std::size_t>(row)] |= static_cast<std::uint16_t>(1u << column);
}

// Copies the rows that are not full downwards in order; the rows left over at the top stay zero,
// which means empty. With 20 rows of which 2 are full, next ends at 18 and the result is 2.
int Autoplay::Board::ClearFullRows() {
    std::array<std::uint16_t, kRows> kept{};
    std::size_t next = 0;
    for (const std::uint16_t row : rows_)
        if (row != kFullRow) kept[next++] = row;
    rows_ = kept;
    return kRows - static_cast<int>(next);
}

// Works out every column to return one, so a loop over columns should call Heights once instead.
int Autoplay::Board::Height(int column) const {
    return Heights()[static_cast<std::size_t>(column)];
}

// Scans from the top and takes each column's height at the first block met, stopping once every
// column has one. Blocks at row 5 in columns 0 and 1 and at row 3 in columns 0 to 2 give heights
// 6, 6 and 4. An empty column stays 0.
std::array<int, Autoplay::kColumns> Autoplay::Board::Heights() const {
    std::array<int, kColumns> heights{};
    std::uint16_t seen = 0;
    for (int row = kRows - 1; row >= 0 && seen != kFullRow; --row) {
        // Columns filled in this row whose top has not been met in a higher one.
        const std::uint16_t fresh = rows_[static_cast<std::size_t>(row)] & static_cast<std::uint16_t>(~seen);
        for (int column = 0; column < kColumns; ++column)
            if ((fresh >> column) & 1u) heights[static_cast<std::size_t>(column)] = row + 1;
        seen |= rows_[static_cast<std::size_t>(row)];
    }
    return heights;
}

int Autoplay::Board::Blocks() const {
    int blocks = 0;
    for (const std::uint16_t row : rows_)
        blocks += std::popcount(row);
    return blocks;
}

// A hole is an empty cell with a block somewhere above it in its column. A lone block in row 3
// makes a height of 4 with 1 block, so 3 holes.
int Autoplay::Board::Holes() const {
    int tops = 0;
    for (const int height : Heights())
        tops += height;
    return tops - Blocks();
}

// Reads a grid whose first string is the bottom row. '#' and 'f' count as blocks: a failing block,
// the 'f' that RescueLamp looks for, still takes up its cell. Other characters, and columns past
// the end of a short string, are empty.
Autoplay::Board Autoplay::Board::FromRows(const std::array<std::string, kRows>& rows) {
    Board board;
    for (int row = 0; row < kRows; ++row) {
        const std::string& line = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < kColumns && column < static_cast<int>(line.size()); ++column)
            if (line[static_cast<std::size_t>(column)] == '#' ||
                line[static_cast<std::size_t>(column)] == 'f')
                board.Fill(column, row);
    }
    return board;
}

// ---------------------------------------------------------------- shapes and placements

Autoplay::Shape Autoplay::Normalized(std::vector<Cell> cells) {
    // front() below needs at least one cell.
    if (cells.empty()) return cells;
    int column = cells.front().column, row = cells.front().row;
    for (const Cell& c : cells) {
        column = std::min(column, c.column);
        row = std::min(row, c.row);
    }
    for (Cell& c : cells)
        c = {c.column - column, c.row - row};
    // Sorting makes two shapes with the same cells compare equal whatever order the cells came in.
    // Turns and Steer depend on that.
    std::sort(cells.begin(), cells.end());
    return cells;
}

// A quarter turn about the origin sends (column, row) to (-row, column), and Normalized brings the
// negative columns back to 0. The flat bar (0,0) (1,0) (2,0) becomes the upright (0,0) (0,1)
// (0,2).
Autoplay::Shape Autoplay::Turned(const Shape& shape) {
    std::vector<Cell> turned;
    for (const Cell& c : shape)
        turned.push_back({-c.row, c.column});
    return Normalized(std::move(turned));
}

// Turns until a shape comes up that is already listed, so symmetrical pieces are not evaluated
// twice: a square gives one shape, a straight bar two, an L four. Four quarter turns restore any
// shape, so the loop ends.
std::vector<Autoplay::Shape> Autoplay::Turns(const Shape& shape) {
    std::vector<Shape> turns{Normalized(shape)};
    for (Shape next = Turned(turns.front()); std::find(turns.begin(), turns.end(), next) == turns.end();
         next = Turned(next))
        turns.push_back(next);
    return turns;
}

// Starts with the shape's top in the field's highest row (on 20 rows, a shape two high starts at
// row 18) and lowers it straight down until the next row refuses it. Spaces under an overhang,
// reachable only by sliding sideways, are therefore not considered. The shape must have cells,
// since Fits refuses nothing for an empty one and the fall would not end.
std::optional<int> Autoplay::LandingRow(const Board& board, const Shape& shape, int column) {
    int row = kRows - ShapeHeight(shape);
    if (!Fits(board, shape, column, row)) return std::nullopt;
    while (Fits(board, shape, column, row - 1))
        --row;
    return row;
}

// Scores a board after its full rows are gone; Best takes the highest score. Heights 3, 1, 1
// followed by empty columns add up to 5, with a bumpiness of 2 + 0 + 1 = 3. completedLines is
// passed in because the cleared rows can no longer be read off the board.
double Autoplay::Evaluate(const Board& board, int completedLines, const BoardWeights& weights) {
    const std::array<int, kColumns> heights = board.Heights();
    int aggregate = 0, bumpiness = 0;
    for (int column = 0; column < kColumns; ++column) {
        aggregate += heights[static_cast<std::size_t>(column)];
        if (column > 0)
            bumpiness += std::abs(heights[static_cast<std::size_t>(column)] -
                                  heights[static_cast<std::size_t>(column) - 1]);
    }
    // Every block stands below its column's top, so the rest of the cells below the tops are holes.
    const int holes = aggregate - board.Blocks();
    return weights.aggregateHeight * aggregate + weights.completedLines * completedLines +
           weights.holes * holes + weights.bumpiness * bumpiness;
}

// Tries each landing of the piece and, when next is known, each landing of next on the board that
// results. Gives nothing when the piece can't enter at the top in any turn or column.
std::optional<Autoplay::Placement> Autoplay::Best(const Board& board, const Shape& piece, const Shape* next,
                                                  const BoardWeights& weights) {
    std::optional<Placement> best;
    const std::vector<Shape> nextTurns = next ? Turns(*next) : std::vector<Shape>{};
    ForEachLanding(board, Turns(piece), [&](const Shape& turn, int column, int row) {
        // The full rows of the first piece are cleared before the second is tried, as the second
        // would meet the board in that state.
        const Landed first = Place(board, turn, column, row);
        double score = Evaluate(first.board, first.lines, weights);
        if (next) {
            // The next piece's best answer; a board it cannot enter at all is the worst there is.
            double answer = -std::numeric_limits<double>::infinity();
            ForEachLanding(first.board, nextTurns, [&](const Shape& nextTurn, int nextColumn, int nextRow) {
                const Landed second = Place(first.board, nextTurn, nextColumn, nextRow);
                // Lines of both pieces count, so clearing with the first is worth as much as
                // clearing with the second.
                answer = std::max(answer, Evaluate(second.board, first.lines + second.lines, weights));
            });
            // With a known next piece, the board after the first alone no longer counts: the
            // landing is judged by where both pieces lead.
            score = answer;
        }
        // Strictly greater, so the first of equal landings is kept and the choice is repeatable.
        // The test for no best yet lets in a landing scored minus infinity, so a piece with any
        // landing gets one.
        if (!best || score > best->score)
            best = Placement{.shape = turn, .column = column, .row = row, .score = score};
    });
    return best;
}

// Unsorted and scored without the next piece; Plan draws a blunder from this list.
std::vector<Autoplay::Placement> Autoplay::Landings(const Board& board, const Shape& piece,
                                                    const BoardWeights& weights) {
    std::vector<Placement> landings;
    ForEachLanding(board, Turns(piece), [&](const Shape& turn, int column, int row) {
        const Landed landed = Place(board, turn, column, row);
        landings.push_back({.shape = turn,
                            .column = column,
                            .row = row,
                            .score = Evaluate(landed.board, landed.lines, weights)});
    });
    return landings;
}

// ---------------------------------------------------------------- the screen

std::vector<Autoplay::Control> Autoplay::ControlsOnScreen(engine::World& world) {
    const std::vector<GameObject*> ordered = engine::PointerEvents::Targets(world);

    std::vector<Control> controls;
    for (GameObject* o : ordered) {
        engine::Vector2 centre;
        // An object without a centre on the screen can't be tapped, so it is left out.
        if (!engine::PointerEvents::ScreenCentre(world, *o, centre)) continue;
        // Controls covered by something else stay in the list with reachable false: a tap at their
        // centre would hit another object. Find and ClickNamed pass over those.
        controls.push_back({.object = o,
                            .centre = centre,
                            .icon = IconOf(*o),
                            .text = TextOf(*o),
                            .reachable = world.pointer().HitTest(world, centre) == o});
    }
    return controls;
}

// ---------------------------------------------------------------- playing

Autoplay::Autoplay(engine::World& world, AutoplaySettings settings)
    : world_(world), settings_(settings), input_(world), random_(settings.seed) {}

// The order of the checks matters. An advert lies over everything, so it comes first; the scene
// decides whether there is a game to read; game over is tested before stopped time, so that it is
// not handled as a pop-up.
void Autoplay::Act() {
    // Real time, because the game's own time stands still under a pop-up and the player must still
    // act there.
    if (world_.time().realTime < nextAction_) return;
    if (CloseAdvert()) return;
    if (world_.activeScene() != kGameScene) {
        NoteMoment(Moment::Menu);
        PressPlay();
        return;
    }
    GameSnapshot snapshot;
    if (!GameSnapshot::Take(world_, snapshot)) return;
    stats_.highestLevel = std::max(stats_.highestLevel, snapshot.level);
    if (snapshot.state == "GameOverState") {
        NoteMoment(Moment::GameOver);
        LeaveGameOver();
        return;
    }
    // A pop-up holds the game's time still while it is open.
    if (world_.time().timeScale == 0) {
        NoteMoment(Moment::PopUp);
        // During a shop visit the errand works the pop-ups. Once it has ended, whatever is still
        // open goes to HandlePopUp on a later call.
        if (errand_ != Errand::None)
            RunErrand();
        else
            HandlePopUp();
        return;
    }
    NoteMoment(Moment::Play);
    // A visit whose shop never opened is over.
    if (errand_ != Errand::None && SecondsInStep() > kMoreMoneyWaitSeconds) errand_ = Errand::None;
    // Each of these returns true only after a press, which uses up this call. Steering waits for
    // the next one.
    if (OpenPopUp() || GoShopping() || RescueLamp(snapshot)) return;
    const GameManager* game = Managers::Game();
    TetrisShape* piece = game ? game->currentShape.get() : nullptr;
    // Steer and Plan read snapshot.piece without a test, so it must be present here.
    if (snapshot.isGameActive && piece && snapshot.piece) Steer(snapshot, *piece);
}

// An advert covers the game: watch it to the end, as a player after the reward does, then close it
// with its close control.
bool Autoplay::CloseAdvert() {
    const engine::AdNetwork::ShownAdvert* advert = world_.adverts().shown();
    if (!advert) return false;
    // True although nothing was pressed: the advert still covers the game, so Act must not go on
    // to the screen beneath.
    if (!advert->watched()) return true;
    // The close may take more than one press, so an advert is counted at the first press and
    // remembered by its identity.
    if (!(advert->ad == lastClosed_)) {
        lastClosed_ = advert->ad;
        ++stats_.advertsClosed;
        if (advert->kind == engine::AdKind::Rewarded && advert->rewardEarned) ++stats_.rewardedWatched;
        // Tells AfterAdvert that the wait is over.
        advertClosed_ = true;
    }
    PressAdvertClose();
    return true;
}

// The close control is drawn by the platform over the advert, top right; a finger taps it there.
void Autoplay::PressAdvertClose() {
    const engine::Input& screen = world_.input();
    const std::optional<engine::Vector2> close = world_.adverts().ControlCentre(
        engine::AdNetwork::kCloseControl, screen.screenWidth(), screen.screenHeight());
    // Without a position for the control, the back key stands in for the tap.
    if (!close) {
        Press(Key::Escape);
        return;
    }
    input_.TouchDown(*close);
    input_.TouchUp(*close);
    Acted();
}

void Autoplay::Acted() {
    nextAction_ = world_.time().realTime + settings_.secondsBetweenActions;
}

// The draw lies in [0, 1), so 0 never happens and 1 always does. Each call takes from random_ even
// then, so adding, removing or moving a call changes all later choices of a run with the same
// seed.
bool Autoplay::Chance(double probability) {
    return std::uniform_real_distribution<double>(0, 1)(random_) < probability;
}

// Called on each pass, but it restarts the clock only when the moment changes. That is why a game
// over is counted once, however many calls it lasts.
void Autoplay::NoteMoment(Moment moment) {
    if (moment == moment_) return;
    moment_ = moment;
    momentSince_ = world_.time().realTime;
    stuckAtGameOver_ = false;
    if (moment == Moment::GameOver) ++stats_.gamesOver;
}

double Autoplay::SecondsInMoment() const {
    return world_.time().realTime - momentSince_;
}

// A control matches by its icon or by its label. Among several matches one is picked at random;
// with none, no random number is drawn.
std::optional<Autoplay::Control> Autoplay::Find(std::initializer_list<Art> icons,
                                                std::initializer_list<std::string_view> labels) {
    std::vector<Control> found;
    for (Control& control : ControlsOnScreen(world_)) {
        if (!control.reachable) continue;
        const bool showsIcon =
            control.icon && std::find(icons.begin(), icons.end(), *control.icon) != icons.end();
        const bool showsLabel = std::any_of(labels.begin(), labels.end(), [&](std::string_view label) {
            return SameWord(control.text, label);
        });
        if (showsIcon || showsLabel) found.push_back(std::move(control));
    }
    if (found.empty()) return std::nullopt;
    return found[std::uniform_int_distribution<std::size_t>(0, found.size() - 1)(random_)];
}

// False means nothing was pressed and no pause was started, so the caller may try something else
// in the same call.
bool Autoplay::Click(std::initializer_list<Art> icons, std::initializer_list<std::string_view> labels) {
    const std::optional<Control> control = Find(icons, labels);
    if (!control || !control->object) return false;
    input_.Click(*control->object);
    Acted();
    return true;
}

void Autoplay::PressPlay() {
    if (SecondsInMoment() < settings_.secondsBeforePlay) return;
    if (Click({Art::Play}, {"Play"})) ++stats_.playPresses;
}

void Autoplay::LeaveGameOver() {
    if (SecondsInMoment() < settings_.secondsAtGameOver) return;
    // Drawn afresh on each attempt. If the control for the chosen way isn't there, the other is
    // tried, and the counters follow the one actually pressed.
    const bool home = Chance(settings_.homeChance);
    if (Click({home ? Art::Home : Art::Restart})) {
        ++(home ? stats_.tripsHome : stats_.restarts);
        return;
    }
    if (Click({home ? Art::Restart : Art::Home})) {
        ++(home ? stats_.restarts : stats_.tripsHome);
        return;
    }
    // Logged once per game over: NoteMoment clears the flag when the moment changes, while
    // attempts go on.
    if (!stuckAtGameOver_)
        engine::Log::Write("autoplay: the game is over and no restart or home control is on screen");
    stuckAtGameOver_ = true;
}

void Autoplay::HandlePopUp() {
    if (SecondsInMoment() < settings_.secondsInPopUp) return;
    // The pop-up's own close, or its resume; failing both, the back key.
    if (Click({Art::Close, Art::Play}, {"Resume", "Close", "Continue", "Back", "OK"}))
        ++stats_.popUpsClosed;
    else
        Press(Key::Escape);
    momentSince_ = world_.time().realTime; // give it time to close before trying again
}

bool Autoplay::OpenPopUp() {
    if (!wantPopUp_) return false;
    // The wish is dropped before the click, so it gets one attempt even if no such control is
    // reachable.
    wantPopUp_ = false;
    if (!Click({Art::Pause, Art::Stats, Art::Cart, Art::Coin, Art::Settings, Art::KeyCap})) return false;
    ++stats_.popUpsOpened;
    return true;
}

// ---------------------------------------------------------------- the shop and the adverts

bool Autoplay::ClickNamed(std::string_view name) {
    // Takes the first reachable object of that name, without a random choice, unlike Find.
    for (const Control& control : ControlsOnScreen(world_)) {
        if (!control.reachable || !control.object || control.object->name != name) continue;
        input_.Click(*control.object);
        Acted();
        return true;
    }
    return false;
}

bool Autoplay::Showing(std::string_view name) const {
    return world_.Find(name) != nullptr;
}

// The whole number a label shows, as a person reads it off the screen.
std::optional<int> Autoplay::NumberShown(std::string_view labelName) const {
    const GameObject* object = world_.Find(labelName);
    const std::string text = object ? TextOf(*object) : std::string();
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be the number: "12" gives 12, while "12 x", "x" and "-3" give nothing.
    if (*end != '\0' || value < 0 || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

// The limit itself counts as few.
bool Autoplay::WantsLamps() const {
    return world_.prefs().Get(prefkeys::Lamps) <= settings_.fewLamps;
}

// The coin counter on the HUD opens the shop.
bool Autoplay::GoShopping() {
    if (!wantShop_) return false;
    wantShop_ = false;
    if (!ClickNamed(names::kShopButton)) return false;
    ++stats_.shopVisits;
    // This clock limits the whole visit and is not restarted by Step, which restarts the clock of
    // a single step.
    errandSince_ = world_.time().realTime;
    // Allows one advert request per visit.
    advertTried_ = false;
    Step(Errand::Shop);
    return true;
}

void Autoplay::RunErrand() {
    if (world_.time().realTime - errandSince_ > kMostErrandSeconds) {
        errand_ = Errand::None;
        return;
    }
    switch (errand_) {
    case Errand::Shop:
        return Shop();
    case Errand::MoreCoins:
        return AskForCoins();
    case Errand::Advert:
        return AfterAdvert();
    case Errand::None:
        return;
    }
}

// Entering a step restarts its clock, even when the step is the same as before.
void Autoplay::Step(Errand errand) {
    errand_ = errand;
    stepSince_ = world_.time().realTime;
}

double Autoplay::SecondsInStep() const {
    return world_.time().realTime - stepSince_;
}

// More lamps while the coins cover one more, then buy; short of coins, more coins once a visit.
void Autoplay::Shop() {
    // Buttons are left alone until the pop-up has had time to open.
    if (SecondsInStep() < kLookSeconds) return;
    if (!Showing(names::kShopPopUp)) {
        if (SecondsInStep() > kMoreMoneyWaitSeconds) errand_ = Errand::None;
        return;
    }
    const std::optional<int> price = NumberShown(names::kPriceText);
    const std::optional<int> count = NumberShown(names::kLampCount);
    // Also guards the division below against a count of zero.
    if (!price || !count || *count < 1) return LeaveShop();
    const std::int64_t coins = world_.prefs().Get(prefkeys::Money);
    // The price shown is for the whole count, so the price of one is found first: 300 for 3 makes
    // 100 each, and 4 would cost 400. The 64-bit type keeps the product from overflowing an int.
    const std::int64_t oneMore = static_cast<std::int64_t>(*price) / *count * (*count + 1);
    // Each plus press ends the call, and the labels are read again on the next one. When the plus
    // can't be clicked, the present count is bought instead.
    if (*count < settings_.lampsPerPurchase && coins >= oneMore && ClickNamed(names::kShopPlus)) return;
    if (coins >= *price) {
        if (ClickNamed(names::kBuyButton)) ++stats_.purchases;
        // The visit ends whether or not the buy button could be clicked; a pop-up still open falls
        // to HandlePopUp.
        errand_ = Errand::None;
        return;
    }
    // The tests run in this order so that no random number is drawn once the advert has been used
    // up.
    if (!advertTried_ && Chance(settings_.advertChance) && ClickNamed(names::kMoreCoinsButton)) {
        Step(Errand::MoreCoins);
        return;
    }
    LeaveShop();
}

// The more-money pop-up shows a second after its button, in place of the shop.
void Autoplay::AskForCoins() {
    if (Showing(names::kMoreMoneyPopUp) && SecondsInStep() >= kLookSeconds && ClickNamed(names::kAdsButton)) {
        advertTried_ = true;
        // Cleared before the wait starts, or an advert closed earlier would end it at once.
        advertClosed_ = false;
        ++stats_.advertsRequested;
        Step(Errand::Advert);
        return;
    }
    // The look is added to the wait because the ads button isn't tried before it has passed.
    if (SecondsInStep() > kMoreMoneyWaitSeconds + kLookSeconds) errand_ = Errand::None;
}

// The advert has been watched and closed (CloseAdvert), or there was none to show ("come back
// later"), or none came at all: back to the shop, which the pop-up's close opens again.
void Autoplay::AfterAdvert() {
    // The notice and the closed advert lead the same way: the shop's next look at the coins
    // decides whether there is enough to buy.
    const bool over = advertClosed_ || Showing(names::kReturnLater) || SecondsInStep() > kAdvertWaitSeconds;
    if (!over || SecondsInStep() < kLookSeconds) return;
    if (ClickNamed(names::kMoreMoneyClose))
        Step(Errand::Shop);
    else
        errand_ = Errand::None;
}

void Autoplay::LeaveShop() {
    if (!ClickNamed(names::kShopClose)) Press(Key::Escape);
    errand_ = Errand::None;
}

// Arm the lamp tool, then tap the failing block, as a player would.
bool Autoplay::RescueLamp(const GameSnapshot& snapshot) {
    if (!settings_.rescueLamps || world_.prefs().Get(prefkeys::Lamps) < 1) return false;
    const GridManager* grid = Managers::Grid();
    if (!grid) return false;
    engine::Node* failing = nullptr;
    // Searches from the floor up and takes the first failing block. The snapshot is indexed by row
    // and then column, the grid's nodes by column and then row.
    for (int row = 0; row < kRows && !failing; ++row)
        for (int column = 0; column < kColumns && !failing; ++column)
            if (snapshot.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == 'f')
                failing = grid->gameGridcol[static_cast<std::size_t>(column)]
                              .row[static_cast<std::size_t>(row)]
                              .get();
    if (!failing) return false;
    // The tries belong to one block; a different one starts from zero.
    if (rescuing_.get() != failing) {
        rescuing_ = failing;
        rescueTries_ = 0;
    }
    if (++rescueTries_ > kMaxRescueTries) return false;
    const std::optional<Control> tool = Find({Art::LampBulb});
    if (!tool || !tool->object) return false;
    const LampResque* lamp = LampResque::Instance.get();
    // A rescue takes two calls: the first selects the tool, and the next finds it selected and
    // taps the block. Only that second tap is counted as a rescue tried.
    if (!lamp || !lamp->isSelected) {
        input_.Click(*tool->object);
    } else {
        input_.Click(failing->gameObject());
        ++stats_.rescuesTried;
    }
    Acted();
    return true;
}

// One press per call, in the order turn, shift, drop. Turning comes first because it can change
// the piece's leftmost column, by which the shift is measured.
void Autoplay::Steer(const GameSnapshot& snapshot, TetrisShape& piece) {
    // A piece is planned once, when it is first seen, and recognised afterwards by its object.
    if (planned_.get() != &piece) Plan(snapshot, piece);
    if (dropped_) return;
    const Shape cells = CellsOf(*snapshot.piece);
    const Shape now = Normalized(cells);
    const Span span = SpanOf(cells);
    // With no landing found, or with the tries used up, the piece is dropped where it is.
    if (target_ && ++tries_ <= kMaxTriesPerPiece) {
        if (now != target_->shape) {
            TurnTowardsTarget(now, span.left, span.right);
            return;
        }
        // One column per press: from left edge 4 to target 6 takes two presses of Right.
        if (span.left != target_->column) {
            Press(span.left < target_->column ? Key::Right : Key::Left);
            return;
        }
    }
    Press(Key::Down);
    // Stops further presses on this piece until another one is planned.
    dropped_ = true;
}

void Autoplay::Plan(const GameSnapshot& snapshot, TetrisShape& piece) {
    planned_ = &piece;
    dropped_ = false;
    tries_ = 0;
    lastTurnedFrom_.reset();
    const Shape shape = Normalized(CellsOf(*snapshot.piece));
    // Keeps the first orientation seen of each kind. The snapshot names the next piece by its kind
    // alone, so its cells are known only once that kind has been played.
    knownShapes_.try_emplace(snapshot.piece->kind, shape);
    const Shape* next = nullptr;
    if (settings_.lookAhead && snapshot.preview)
        if (const auto known = knownShapes_.find(*snapshot.preview); known != knownShapes_.end())
            next = &known->second;
    const Board board = Board::FromRows(snapshot.grid);
    target_ = Best(board, shape, next, settings_.weights);
    if (Chance(settings_.blunderChance)) {
        const std::vector<Placement> landings = Landings(board, shape, settings_.weights);
        if (!landings.empty()) {
            // Drawn evenly from all the landings, so a blunder can happen to be the best one.
            target_ = landings[std::uniform_int_distribution<std::size_t>(0, landings.size() - 1)(random_)];
            ++stats_.blunders;
        }
    }
    ++stats_.piecesPlanned;
    // Only noted here; Act carries it out on a later call during play.
    if (Chance(settings_.popUpChance)) wantPopUp_ = true;
    // Drawn only while lamps run low, so that a player who never shops plays as before.
    if (settings_.shopChance > 0 && WantsLamps() && Chance(settings_.shopChance)) wantShop_ = true;
}

// One key turns the piece a quarter each time, so any turn is at most three presses away. A turn
// the field refuses (a wall, the top) leaves the piece as it was: step away from the nearer wall,
// or wait for it to fall a row.
void Autoplay::TurnTowardsTarget(const Shape& now, int left, int right) {
    // The shape is the same as when the turn key was last pressed, so that turn did not take.
    // Shapes are compared normalized, so falling a row does not matter.
    const bool refused = lastTurnedFrom_ && *lastTurnedFrom_ == now;
    // Forgotten before a side step, so that the next call tries the turn again instead of taking
    // it for another refusal.
    lastTurnedFrom_.reset();
    if (refused && left <= 1) {
        Press(Key::Right);
        return;
    }
    // On ten columns this means a right edge at column 8 or 9.
    if (refused && right >= kColumns - 2) {
        Press(Key::Left);
        return;
    }
    // Away from the walls a refused turn is simply pressed again, by which time the piece may have
    // fallen. Steer's count of tries ends this if it goes on.
    lastTurnedFrom_ = now;
    Press(Key::D);
}

void Autoplay::Press(Key key) {
    input_.PressKey(key);
    Acted();
}

} // namespace lampfall
