// A pop-up is laid out from a table and then wired by the names in it: the table's order is the
// drawing order, each element stands under the one it names, and a table or wiring that names what
// was never laid out stops the build with the name, rather than wiring a stray object.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/UIButton.h"
#include "engine/UIRect.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/scenes/InterfaceKit.h"

using namespace lampfall::kit;

namespace {

constexpr Layout kQuestion[] = {
    {.shape = Shape::Group, .name = "row", .at = {0, -100}, .size = {600, 200}},
    {.shape = Shape::Wide, .name = "ok", .in = "row", .at = {-150, 0}, .size = {250, 100}, .text = "OK"},
    {.shape = Shape::Label, .name = "hint", .at = {0, 200}, .size = {500}, .text = "Sure?"},
    {.shape = Shape::Round, .name = "cancel", .in = "row", .at = {150, 0}, .size = {100},
     .art = assets::Art::Close},
};

std::string ThrownBy(const auto& step) {
    try {
        step();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "nothing thrown";
}

} // namespace

TEST(LayoutTable, MakesItsElementsInOrderUnderTheElementsTheyName) {
    engine::World world;
    engine::GameObject& card = world.CreateObject("card");
    Laid laid(world, card.node());
    laid.Add(kQuestion);

    engine::Node& row = laid.NodeOf("row");
    ASSERT_EQ(card.node().childCount(), 2);
    EXPECT_EQ(card.node().GetChild(0), &row);
    EXPECT_EQ(card.node().GetChild(1)->gameObject().name, "hint");
    ASSERT_EQ(row.childCount(), 2);
    EXPECT_EQ(&row.GetChild(0)->gameObject(), &laid.Button("ok").gameObject());
    EXPECT_EQ(&row.GetChild(1)->gameObject(), &laid.Button("cancel").gameObject());
    EXPECT_EQ(laid.Label("hint").text, "Sure?");
    EXPECT_EQ(laid["ok"].node().localPosition.x, -150);
    EXPECT_EQ(laid["row"].GetComponent<engine::UIRect>()->size.y, 200);
}

TEST(LayoutTable, ANameThatWasNeverLaidOutStopsTheBuildWithTheName) {
    engine::World world;
    engine::GameObject& card = world.CreateObject("card");
    Laid laid(world, card.node());
    // A parent must come before its children: a table in the wrong order is caught.
    constexpr Layout kBackwards[] = {
        {.shape = Shape::Label, .name = "caption", .in = "box", .size = {100}},
        {.shape = Shape::Group, .name = "box", .size = {200, 200}},
    };
    EXPECT_NE(ThrownBy([&] { laid.Add(kBackwards); }).find("\"box\""), std::string::npos);

    laid.Add(kQuestion);
    EXPECT_NE(ThrownBy([&] { laid.Button("okay"); }).find("\"okay\""), std::string::npos);
    EXPECT_NE(ThrownBy([&] { laid.Button("hint"); }).find("\"hint\""), std::string::npos)
        << "a label wired as a button";
}
