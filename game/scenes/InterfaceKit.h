#pragma once
// The pieces the game's interfaces are built of, on a 1080 x 1920 canvas, shared by the game scene
// and the menu so that both speak one look: the colours, pictures, labels, buttons, pop-up frames and
// the help and advert blocks both show.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/assets/ArtLibrary.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"

namespace engine {
class Node;
class UIImage;
class World;
} // namespace engine

namespace lampfall {

class AudioManager;
class PopUp;

namespace kit {

inline constexpr engine::Color kLamp{1.00f, 0.78f, 0.38f, 1};
inline constexpr engine::Color kNight{0.03f, 0.03f, 0.06f, 1}; // behind the playfield and the menu
inline constexpr engine::Color kCaption{0.62f, 0.60f, 0.70f, 1};
inline constexpr engine::Color kText{0.92f, 0.91f, 0.96f, 1};
inline constexpr engine::Color kInk{0.12f, 0.09f, 0.10f, 1}; // text on lamp-coloured buttons
inline constexpr engine::Color kFace{0.16f, 0.14f, 0.22f, 1};
inline constexpr engine::Color kCard{0.09f, 0.08f, 0.14f, 1};
inline constexpr engine::Color kCardEdge{0.24f, 0.21f, 0.34f, 1};
inline constexpr engine::Color kShade{0.01f, 0.01f, 0.03f, 0.72f};
inline constexpr engine::Color kWarning{1.00f, 0.45f, 0.40f, 1};
inline constexpr engine::Color kDanger{0.46f, 0.15f, 0.18f, 1};

using Action = std::function<void()>;

constexpr engine::TextureId Tex(assets::Art art) {
    return static_cast<engine::TextureId>(art);
}

// ---------------------------------------------------------------- widgets

// An interface element: a rectangle `size` across, centred `at` in its parent.
engine::GameObject& Element(engine::World& w, engine::Node& parent, const std::string& name,
                            engine::Vector2 at, engine::Vector2 size);
// A picture that lets presses through to whatever it is drawn on.
engine::UIImage& Picture(engine::World& w, engine::Node& parent, const std::string& name, engine::Vector2 at,
                         engine::Vector2 size, engine::Color colour,
                         engine::TextureId texture = engine::kNoTexture);
engine::UIImage& Icon(engine::World& w, engine::Node& parent, const std::string& name, assets::Art art,
                      engine::Vector2 at, float size, engine::Color colour);
// A rounded panel whose corners keep their size however it is stretched.
engine::UIImage& RoundedPanel(engine::World& w, engine::Node& parent, const std::string& name,
                              engine::Vector2 at, engine::Vector2 size, engine::Color colour, float corner);

struct TextStyle {
    float size = 40;
    engine::Color colour = kText;
    engine::TextAlign align = engine::TextAlign::Center;
    bool bold = false;
    bool shrinkToFit = false; // for a label whose text grows: a number, a count
};

engine::UIText& Text(engine::World& w, engine::Node& parent, const std::string& name, std::string text,
                     engine::Vector2 at, float width, const TextStyle& style);
// Headings stand off their cards on a soft shadow.
void Shadowed(engine::UIText& heading);

engine::UIButton& Button(engine::World& w, engine::Node& parent, const std::string& name, engine::Vector2 at,
                         engine::Vector2 size);
// The button's actions, run in order on a click.
void On(engine::UIButton& button, Action action);
// The interface's click, played on the audio manager's own source: a button that hides its pop-up
// would cut off a click of its own.
void Clicks(engine::UIButton& button, AudioManager& audio);

// A component of the button's own whose operation the button runs.
template <class C> C& Runs(engine::UIButton& button, void (C::*operation)()) {
    C& component = button.gameObject().AddComponent<C>();
    const engine::Ref<C> target = component;
    On(button, [target, operation] { ((*target).*operation)(); });
    return component;
}

// A round button with an icon; its face takes the presses.
engine::UIButton& RoundButton(engine::World& w, engine::Node& parent, const std::string& name,
                              engine::Vector2 at, float size, assets::Art icon);
// A round button with its caption below it; the caption's box is `captionWidth` wide, or a little
// wider than the button.
engine::UIButton& CaptionedButton(engine::World& w, engine::Node& parent, const std::string& name,
                                  engine::Vector2 at, float size, assets::Art icon, const char* caption,
                                  float captionWidth = 0);
engine::UIButton& WideButton(engine::World& w, engine::Node& parent, const std::string& name,
                             engine::Vector2 at, engine::Vector2 size, const char* label, engine::Color face,
                             engine::Color ink);
engine::UIButton& CloseCross(engine::World& w, engine::Node& card, const std::string& name,
                             engine::Vector2 at);
// A full-screen panel; it takes presses, so nothing behind it can be pressed while it shows.
engine::UIImage& Shade(engine::World& w, engine::Node& parent, const std::string& name, engine::Color colour);

// ---------------------------------------------------------------- pop-up frames

// A pop-up sits alone in a holder of its own, which it shows and an outside press hides. The
// pop-up's rectangle is its card: presses outside the card are outside the pop-up. A pop-up with
// its own shade fades it in and out with its fade mask; the others show on the backdrop. Every
// pop-up is tagged "DontClose": an outside press leaves it open.
struct Frame {
    engine::GameObject* holder = nullptr;
    engine::GameObject* popUp = nullptr;
    engine::UIImage* shade = nullptr; // with a fade mask; none for a pop-up shown on the backdrop
    engine::Node* card = nullptr;
};

Frame PopUpFrame(engine::World& w, engine::Node& popUps, const std::string& name, engine::Vector2 cardSize,
                 bool ownShade);
// Hidden until the game shows them; they wake when first shown.
void Hide(const Frame& f);

// A decoration of rings about a disc with an icon, at the head of a card.
engine::GameObject& Emblem(engine::World& w, engine::Node& parent, const std::string& name,
                           engine::Vector2 at, assets::Art icon);

// ---------------------------------------------------------------- layout tables

// What an element of a layout table is; the fields of `Layout` each shape reads are named beside it.
enum class Shape {
    Group,     // a rectangle `size` across that holds others
    Picture,   // `colour`, with `art` as its texture if given; presses go through it
    Icon,      // a square picture of `art`, `size.x` across, in `colour`
    Panel,     // a rounded panel `size` across in `colour`, with corners of `corner`
    Label,     // `text` in `style`, in a box `size.x` wide
    Heading,   // a label on a soft shadow
    Round,     // a round button of `art`, `size.x` across
    Captioned, // a round button with `text` below it, in a box `captionWidth` wide (0: a little wider)
    Button,    // a button `size` across on a plain face in `colour`
    Wide,      // a button `size` across: `text` in `ink` on `colour`
    Plate,     // a button on a rounded panel `size` across in `colour`, with corners of `corner`
    Cross,     // a pop-up's close cross
    Emblem,    // rings about a disc with `art`, scaled by `scale`
    Shade,     // a full-screen panel in `colour`, which takes presses; `size` across if given
};

// One element of a pop-up or panel, in drawing order: later elements are drawn over earlier ones.
struct Layout {
    Shape shape;
    const char* name;
    const char* in = nullptr; // an element laid out before this one; none: the table's root
    engine::Vector2 at{};
    engine::Vector2 size{};
    std::optional<assets::Art> art{};
    const char* text = "";
    engine::Color colour = kText;
    engine::Color ink = kInk;
    TextStyle style{};
    float corner = 0;
    float captionWidth = 0;
    float scale = 1;
};

// The elements laid out from tables, by name, for the wiring that follows: the wiring finds what it
// attaches components and actions to here, so the tables hold only what the screen shows.
class Laid {
  public:
    Laid(engine::World& w, engine::Node& root) : w_(w), root_(root) {}

    // Makes the table's elements in its order.
    void Add(std::span<const Layout> table);

    engine::GameObject& operator[](std::string_view name) const;
    engine::Node& NodeOf(std::string_view name) const { return (*this)[name].node(); }
    engine::UIButton& Button(std::string_view name) const;
    engine::UIText& Label(std::string_view name) const;
    engine::UIImage& Image(std::string_view name) const;

  private:
    engine::World& w_;
    engine::Node& root_;
    std::vector<std::pair<std::string, engine::GameObject*>> made_;
};

// ---------------------------------------------------------------- blocks both interfaces show

struct HelpLine {
    const char* what;
    const char* does;
};

// A heading and its lines of what and what it does, from `y` down; the y below the section.
float HelpSection(engine::World& w, engine::Node& card, const char* heading, float y,
                  const std::vector<HelpLine>& lines);
// The keys, the gestures and the five on-screen buttons, from `y` down; the y below them.
float ControlsHelp(engine::World& w, engine::Node& card, float y);

// The more-money pop-up's advert button, which asks the advert controller for a rewarded advert,
// and the two notices that take its place or follow it, wired into the pop-up controller.
void AdvertControls(engine::World& w, engine::Node& objects, PopUp& popUps, engine::Vector2 at);

} // namespace kit
} // namespace lampfall
