// The controls help says which way each key and tap turns the piece, and the piece turns that way.
#include "tests/ui/InterfaceFixture.h"

#include <algorithm>
#include <string>

#include "game/core/ShapeType.h"

using namespace lampfall;
using namespace lampfalltest;

namespace {

// The shape alone, wherever it stands.
Cells Normalised(Cells cells) {
    // Both start above any coordinate a piece on the board has, so the first cell replaces them.
    int left = 99, bottom = 99;
    for (const Cell& c : cells) {
        left = std::min(left, c.column);
        bottom = std::min(bottom, c.row);
    }
    // Moving the lowest column and row to 0 and sorting makes equality ignore position and cell
    // order: cells (4,7) and (5,7) become (0,0) and (1,0).
    return Sorted(Shifted(cells, -left, -bottom));
}

// A quarter turn clockwise on the screen (columns rightwards, rows upwards).
Cells Clockwise(const Cells& cells) {
    // Worked on one cell: (1,0), to the right of the origin, goes to (0,-1), below it. Negative
    // results are fine, as Normalised shifts them back.
    Cells out;
    for (const Cell& c : cells)
        out.push_back({c.row, -c.column});
    return Normalised(out);
}

// The opposite turn: (1,0) goes to (0,1), from the right to above.
Cells Anticlockwise(const Cells& cells) {
    Cells out;
    for (const Cell& c : cells)
        out.push_back({-c.row, c.column});
    return Normalised(out);
}

// The labels are found by object name, inactive ones included, because the test reads them without
// opening the controls. A missing label is reported and yields an empty text.
std::string HelpWords(UiGame& g, const std::string& what) {
    for (const engine::UIText* label :
         g.popUps().ControlsPopUp->GetComponentsInChildren<engine::UIText>(true))
        if (label->gameObject().name == "helpDoes" + what) return label->text;
    ADD_FAILURE() << "no help line for " << what;
    return {};
}

} // namespace

TEST(TurnWords, TheControlsHelpNamesTheWayEachKeyAndTapTurnsThePiece) {
    struct Case {
        const char* help;
        std::function<void(UiGame&)> act;
    };
    // The help text doubles as the end of the label's object name, so it must match exactly; Up
    // and A share one line.
    const Case cases[] = {
        {"\u2191  or  A", [](UiGame& g) { g.run.PressKey(engine::Key::Up); }},
        {"\u2191  or  A", [](UiGame& g) { g.run.PressKey(engine::Key::A); }},
        {"D", [](UiGame& g) { g.run.PressKey(engine::Key::D); }},
        {"tap left",
         [](UiGame& g) {
             g.run.TouchDown({300, 900});
             g.run.Step();
             g.run.TouchUp({300, 900});
         }},
        {"tap right",
         [](UiGame& g) {
             g.run.TouchDown({800, 900});
             g.run.Step();
             g.run.TouchUp({800, 900});
         }},
    };
    for (const Case& c : cases) {
        UiGame g;
        g.StartPlay();
        // A T looks different after each quarter turn, so the two directions can be told apart; an
        // S or Z would look the same either way.
        g.UsePiece(ShapeType::T);
        g.FallRows(3);
        const Cells before = Normalised(g.PieceCells());
        c.act(g);
        g.run.Step(2);
        const Cells after = Normalised(g.PieceCells());
        const std::string words = HelpWords(g, c.help);
        ASSERT_NE(after, before) << c.help << ": the piece did not turn";
        if (after == Clockwise(before)) {
            EXPECT_NE(words.find("clockwise"), std::string::npos) << c.help << ": " << words;
            // "anticlockwise" contains "clockwise", so the search above would also accept the
            // wrong word.
            EXPECT_EQ(words.find("anticlockwise"), std::string::npos) << c.help << ": " << words;
        } else {
            ASSERT_EQ(after, Anticlockwise(before)) << c.help;
            EXPECT_NE(words.find("anticlockwise"), std::string::npos) << c.help << ": " << words;
        }
    }
}
