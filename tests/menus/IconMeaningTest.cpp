// Each icon of the menu and the game says one thing: a picture that stands on buttons (or on the
// how-to's steps) always stands for the same thing, whichever screen shows it, and a button's
// caption names what it opens.
#include "tests/menus/MenuFixture.h"

#include <map>
#include <set>
#include <string>

#include "game/assets/ArtLibrary.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "game/scenes/GameScene.h"

using namespace menutest;

namespace {

using Meanings = std::map<engine::TextureId, std::set<std::string>>;

// The menu's dock has no captions: its buttons mean what they open.
const std::map<std::string, std::string> kUncaptioned{
    {names::kSettingsButton, "SETTINGS"}, {names::kInfoButton, "HOW TO PLAY"}, {names::kExitButton, "QUIT"}};

engine::GameObject* Child(const engine::Node& node, const std::string& name) {
    for (engine::Node* child : node.children())
        if (child->gameObject().name == name) return &child->gameObject();
    return nullptr;
}

// What every button's icon and every how-to step's picture stands for, the whole scene through.
void Collect(const engine::Node& node, Meanings& out) {
    const engine::GameObject& o = node.gameObject();
    const engine::GameObject* icon = Child(node, o.name + "Icon");
    if (o.GetComponent<engine::UIButton>() && icon) {
        std::string meaning;
        if (const engine::GameObject* caption =
                node.parent() ? Child(*node.parent(), o.name + "Caption") : nullptr)
            meaning = caption->GetComponent<engine::UIText>()->text;
        else if (auto it = kUncaptioned.find(o.name); it != kUncaptioned.end())
            meaning = it->second;
        if (!meaning.empty()) out[icon->GetComponent<engine::UIImage>()->texture].insert(meaning);
    }
    if (o.name.starts_with("howToIcon"))
        out[o.GetComponent<engine::UIImage>()->texture].insert(
            o.name.substr(std::string("howToIcon").size()));
    for (const engine::Node* child : node.children())
        Collect(*child, out);
}

void Collect(engine::World& world, Meanings& out) {
    for (const engine::Node* root : world.roots())
        Collect(*root, out);
}

} // namespace

TEST(IconMeaning, EveryIconOfTheMenuAndTheGameStandsForOneThing) {
    Meanings meanings;
    {
        Menu m;
        Collect(m.world, meanings);
    }
    {
        lampfalltest::Game g;
        Collect(g.world, meanings);
    }
    ASSERT_GT(meanings.size(), 10u) << "the buttons were found";
    for (const auto& [texture, said] : meanings) {
        std::string all;
        for (const std::string& s : said)
            all += " \"" + s + "\"";
        EXPECT_EQ(said.size(), 1u) << assets::ArtLibrary::Name(static_cast<assets::Art>(texture)) << " means"
                                   << all;
    }
}
