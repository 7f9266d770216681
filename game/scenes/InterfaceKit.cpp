/*
 * Builds interface elements in layers, from a bare rectangle up to whole pop-ups. The widget
 * functions add components to an Element and return a reference, so that callers can adjust the
 * result or attach actions to it. Make turns a table entry into one of these widgets, and Laid
 * remembers the outcome by name for the wiring that follows. Whether a press lands is settled by
 * raycastTarget: pictures, icons and rounded panels let presses through, while button faces and
 * shades keep the default and take them. The help and advert blocks at the end are put together
 * from the same widgets.
 */
#include "game/scenes/InterfaceKit.h"

#include <stdexcept>
#include <utility>

#include "game/ads/Ads.h"
#include "game/audio/AudioManager.h"
#include "game/menus/DropShadow.h"
#include "engine/Canvas.h"
#include "engine/FadeMask.h"
#include "engine/UIImage.h"
#include "engine/UIRect.h"
#include "engine/World.h"
#include "game/scenes/ObjectNames.h"
#include "game/ui/NineSlice.h"
#include "game/ui/PopUp.h"
#include "game/ui/UIManager.h"

namespace lampfall::kit {

using namespace engine;
using assets::Art;

// ---------------------------------------------------------------- widgets

GameObject& Element(World& w, Node& parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject& o = w.CreateObject(name, &parent);
    o.node().localPosition = at;
    o.AddComponent<UIRect>().size = size;
    return o;
}

UIImage& Picture(World& w, Node& parent, const std::string& name, Vector2 at, Vector2 size, Color colour,
                 TextureId texture) {
    auto& image = Element(w, parent, name, at, size).AddComponent<UIImage>();
    image.color = colour;
    image.texture = texture;
    // An icon drawn over a button would otherwise take the button's presses. Code that wants a
    // picture to stop presses must set this back, as PopUpFrame does for its card.
    image.raycastTarget = false;
    return image;
}

UIImage& Icon(World& w, Node& parent, const std::string& name, Art art, Vector2 at, float size,
              Color colour) {
    return Picture(w, parent, name, at, {size, size}, colour, Tex(art));
}

UIImage& RoundedPanel(World& w, Node& parent, const std::string& name, Vector2 at, Vector2 size, Color colour,
                      float corner) {
    UIImage& image = Picture(w, parent, name, at, size, colour, Tex(Art::RoundedPanel));
    image.gameObject().AddComponent<NineSlice>().border = corner;
    return image;
}

UIText& Text(World& w, Node& parent, const std::string& name, std::string text, Vector2 at, float width,
             const TextStyle& style) {
    // The caller chooses only the width; the box is 1.4 times the font size high, so text of size
    // 40 gets 56.
    auto& label = Element(w, parent, name, at, {width, style.size * 1.4f}).AddComponent<UIText>();
    label.text = std::move(text);
    label.fontSize = style.size;
    label.color = style.colour;
    label.alignment = style.align;
    label.bold = style.bold;
    label.shrinkToFit = style.shrinkToFit;
    return label;
}

void Shadowed(UIText& heading) {
    auto& shadow = heading.gameObject().AddComponent<DropShadow>();
    shadow.shadowColor = {0, 0, 0, 0.6f};
    shadow.shadowDistance = {5, -7};
}

// Has no face of its own: callers add an image to the same object, which shows the button and
// takes its presses.
UIButton& Button(World& w, Node& parent, const std::string& name, Vector2 at, Vector2 size) {
    return Element(w, parent, name, at, size).AddComponent<UIButton>();
}

void On(UIButton& button, Action action) {
    button.onClick.push_back(std::move(action));
}

void Clicks(UIButton& button, AudioManager& audio) {
    // The action is kept in the button and runs long after this call, so it holds a Ref to the
    // manager.
    const Ref<AudioManager> sound = audio;
    On(button, [sound] { sound->PlayUIClick(); });
}

UIButton& RoundButton(World& w, Node& parent, const std::string& name, Vector2 at, float size, Art icon) {
    UIButton& button = Button(w, parent, name, at, {size, size});
    auto& face = button.gameObject().AddComponent<UIImage>();
    face.texture = Tex(Art::Button);
    face.color = kFace;
    Icon(w, button.node(), name + "Icon", icon, {}, size * 0.55f, kLamp);
    return button;
}

UIButton& CaptionedButton(World& w, Node& parent, const std::string& name, Vector2 at, float size, Art icon,
                          const char* caption, float captionWidth) {
    UIButton& button = RoundButton(w, parent, name, at, size, icon);
    // The caption hangs on the parent, not on the button, so hiding or moving the button alone
    // leaves the caption where it is. For a size of 120 it sits 60 + 28 = 88 below the button's
    // centre, in a box 160 wide when captionWidth is 0.
    Text(w, parent, name + "Caption", caption, at - Vector2{0, size * 0.5f + 28},
         captionWidth > 0 ? captionWidth : size + 40, {.size = 25, .colour = kCaption, .bold = true});
    return button;
}

UIButton& WideButton(World& w, Node& parent, const std::string& name, Vector2 at, Vector2 size,
                     const char* label, Color face, Color ink) {
    UIButton& button = Button(w, parent, name, at, size);
    auto& image = button.gameObject().AddComponent<UIImage>();
    image.texture = Tex(Art::RoundedPanel);
    image.color = face;
    // Corners and lettering follow the height: at 130 the border is 58.5, just short of the 65 of
    // a full half circle, and the font size is 49.4. The width plays no part, so a long label
    // needs a wider button.
    button.gameObject().AddComponent<NineSlice>().border = size.y * 0.45f;
    Text(w, button.node(), name + "Label", label, {}, size.x,
         {.size = size.y * 0.38f, .colour = ink, .bold = true});
    return button;
}

UIButton& CloseCross(World& w, Node& card, const std::string& name, Vector2 at) {
    return RoundButton(w, card, name, at, 96, Art::Close);
}

UIImage& Shade(World& w, Node& parent, const std::string& name, Color colour) {
    // Made from Element rather than Picture, because Picture would let the presses through.
    auto& image = Element(w, parent, name, {}, Canvas::kReference).AddComponent<UIImage>();
    image.color = colour;
    return image;
}

// ---------------------------------------------------------------- pop-up frames

Frame PopUpFrame(World& w, Node& popUps, const std::string& name, Vector2 cardSize, bool ownShade) {
    Frame f;
    f.holder = &w.CreateObject(name + "Holder", &popUps);
    f.popUp = &Element(w, f.holder->node(), name, {}, cardSize);
    f.popUp->tag = UIManager::kDontCloseTag;
    // The node the card is hung on. With a shade of its own it moves to the shade, so that the
    // edge and card lie under the fade mask and fade with it. Without one they hang on the pop-up
    // itself and f.shade stays null, which callers must allow for.
    Node* inside = &f.popUp->node();
    if (ownShade) {
        f.shade = &Shade(w, *inside, name + "Panel", kShade);
        f.shade->gameObject().AddComponent<FadeMask>();
        inside = &f.shade->node();
    }
    // The edge shows as an outline: 8 more each way leaves 4 on each side, and its corner of 52 is
    // the card's 48 plus those 4, which keeps the two curves parallel. It is made first so that
    // the card is drawn over it.
    RoundedPanel(w, *inside, name + "Edge", {}, cardSize + Vector2{8, 8}, kCardEdge, 52);
    UIImage& card = RoundedPanel(w, *inside, name + "Card", {}, cardSize, kCard, 48);
    // RoundedPanel lets presses through, but a press on the card between its buttons must not
    // reach what lies behind.
    card.raycastTarget = true;
    f.card = &card.node();
    return f;
}

void Hide(const Frame& f) {
    // Both objects are switched off, so activating just one of them does not bring the pop-up
    // back.
    f.popUp->SetActive(false);
    f.holder->SetActive(false);
}

GameObject& Emblem(World& w, Node& parent, const std::string& name, Vector2 at, Art icon) {
    GameObject& emblem = Element(w, parent, name, at, {300, 300});
    // Made from back to front, the icon last. The glow is 340 across and spills 20 over each side
    // of the 300 element.
    Picture(w, emblem.node(), name + "Glow", {}, {340, 340}, kLamp.WithAlpha(0.35f), Tex(Art::Glow));
    Picture(w, emblem.node(), name + "OuterRing", {}, {290, 290}, kLamp.WithAlpha(0.18f), Tex(Art::Ring));
    Picture(w, emblem.node(), name + "InnerRing", {}, {225, 225}, kLamp.WithAlpha(0.4f), Tex(Art::Ring));
    Picture(w, emblem.node(), name + "Disc", {}, {170, 170}, kLamp, Tex(Art::Circle));
    Icon(w, emblem.node(), name + "Icon", icon, {}, 100, kInk);
    return emblem;
}

// ---------------------------------------------------------------- layout tables

namespace {

GameObject& Make(World& w, Node& parent, const Layout& e) {
    // Each case returns the object that bears the entry's own name; further objects a widget
    // makes, such as an icon or a caption, are not returned.
    switch (e.shape) {
    case Shape::Group:
        return Element(w, parent, e.name, e.at, e.size);
    case Shape::Picture:
        // A picture may come without art and is then a flat colour. The shapes that call value()
        // need it: a missing art throws std::bad_optional_access.
        return Picture(w, parent, e.name, e.at, e.size, e.colour, e.art ? Tex(*e.art) : kNoTexture)
            .gameObject();
    case Shape::Icon:
        return Icon(w, parent, e.name, e.art.value(), e.at, e.size.x, e.colour).gameObject();
    case Shape::Panel:
        return RoundedPanel(w, parent, e.name, e.at, e.size, e.colour, e.corner).gameObject();
    case Shape::Label:
        return Text(w, parent, e.name, e.text, e.at, e.size.x, e.style).gameObject();
    case Shape::Heading: {
        UIText& heading = Text(w, parent, e.name, e.text, e.at, e.size.x, e.style);
        Shadowed(heading);
        return heading.gameObject();
    }
    case Shape::Round:
        return RoundButton(w, parent, e.name, e.at, e.size.x, e.art.value()).gameObject();
    case Shape::Captioned:
        return CaptionedButton(w, parent, e.name, e.at, e.size.x, e.art.value(), e.text, e.captionWidth)
            .gameObject();
    case Shape::Button: {
        UIButton& button = Button(w, parent, e.name, e.at, e.size);
        button.gameObject().AddComponent<UIImage>().color = e.colour;
        return button.gameObject();
    }
    case Shape::Wide:
        return WideButton(w, parent, e.name, e.at, e.size, e.text, e.colour, e.ink).gameObject();
    case Shape::Plate: {
        UIButton& button = Button(w, parent, e.name, e.at, e.size);
        auto& face = button.gameObject().AddComponent<UIImage>();
        face.texture = Tex(Art::RoundedPanel);
        face.color = e.colour;
        button.gameObject().AddComponent<NineSlice>().border = e.corner;
        return button.gameObject();
    }
    case Shape::Cross:
        return CloseCross(w, parent, e.name, e.at).gameObject();
    case Shape::Emblem: {
        GameObject& emblem = Emblem(w, parent, e.name, e.at, e.art.value());
        // The emblem is built at fixed sizes, so scaling its node resizes the whole: 0.5 shows the
        // 300 element at 150.
        emblem.node().localScale = {e.scale, e.scale, 1};
        return emblem;
    }
    case Shape::Shade: {
        GameObject& shade = Shade(w, parent, e.name, e.colour).gameObject();
        // Only the width is tested, yet both measures are replaced, so an entry that gives a width
        // must give a height too.
        if (e.size.x > 0) shade.GetComponent<UIRect>()->size = e.size;
        return shade;
    }
    }
    throw std::logic_error("a layout entry of no known shape");
}

template <class C> C& Part(const GameObject& o) {
    // A mismatch between table and wiring throws with the element's name while the interface is
    // being built, rather than leaving a null pointer to be followed later.
    if (C* part = o.GetComponent<C>()) return *part;
    throw std::logic_error("the element \"" + o.name + "\" is not of the kind its wiring expects");
}

} // namespace

void Laid::Add(std::span<const Layout> table) {
    for (const Layout& e : table) {
        // The parent is sought among the elements already made, so an entry that names a later one
        // throws. Elements from earlier Add calls count too, which lets one table build inside
        // another's.
        Node& parent = e.in ? NodeOf(e.in) : root_;
        made_.emplace_back(e.name, &Make(w_, parent, e));
    }
}

GameObject& Laid::operator[](std::string_view name) const {
    // The first match wins, so of two elements with the same name the second cannot be reached.
    // Objects a widget makes for itself, such as the label "xLabel" of a wide button "x", are not
    // listed and throw.
    for (const auto& [made, object] : made_)
        if (made == name) return *object;
    throw std::logic_error("no element \"" + std::string(name) + "\" was laid out");
}

UIButton& Laid::Button(std::string_view name) const {
    return Part<UIButton>((*this)[name]);
}

UIText& Laid::Label(std::string_view name) const {
    return Part<UIText>((*this)[name]);
}

UIImage& Laid::Image(std::string_view name) const {
    // Works for buttons as well, since their face is on the button's own object: asking for a
    // round or wide button here gives its face.
    return Part<UIImage>((*this)[name]);
}

// ---------------------------------------------------------------- blocks both interfaces show

float HelpSection(World& w, Node& card, const char* heading, float y, const std::vector<HelpLine>& lines) {
    // Boxes are placed by their centres, so this one, 700 wide at -70, starts at x -420. Below it
    // the left column runs from -410 to -130 and the right one from -100 to 440.
    Text(w, card, std::string("help") + heading, heading, {-70, y}, 700,
         {.size = 38, .colour = kLamp, .align = TextAlign::Left, .bold = true});
    for (const HelpLine& line : lines) {
        y -= 62;
        Text(w, card, std::string("helpKey") + line.what, line.what, {-270, y}, 280,
             {.size = 38, .colour = kText, .bold = true});
        Text(w, card, std::string("helpDoes") + line.what, line.does, {170, y}, 540,
             {.size = 36, .colour = kCaption, .align = TextAlign::Left});
    }
    // Leaves room before the next heading. Four lines give y - 4 x 62 - 90 = y - 338, and no lines
    // give y - 90.
    return y - 90;
}

float ControlsHelp(World& w, Node& card, float y) {
    // Each block starts where the one before ended: 338 for the keys, 400 for the gestures and 300
    // for the buttons, 1038 in all. A line added to a section pushes what follows down by 62, so
    // the card needs the room.
    y = HelpSection(w, card, "KEYS", y,
                    {{"\u2190  \u2192", "move one column"},
                     {"\u2191  or  A", "turn clockwise"},
                     {"D", "turn anticlockwise"},
                     {"\u2193", "drop fast"}});
    y = HelpSection(w, card, "GESTURES", y,
                    {{"tap left", "turn clockwise"},
                     {"tap right", "turn anticlockwise"},
                     {"swipe", "move one column"},
                     {"drag", "one column per step"},
                     {"swipe down", "drop fast"}});
    Text(w, card, "helpBUTTONS", "BUTTONS", {-70, y}, 700,
         {.size = 38, .colour = kLamp, .align = TextAlign::Left, .bold = true});
    const std::pair<Art, const char*> buttons[] = {{Art::ArrowLeft, "left"},
                                                   {Art::ArrowRight, "right"},
                                                   {Art::ArrowDown, "hold: fast"},
                                                   {Art::FreeFall, "drop"},
                                                   {Art::Rotate, "turn"}};
    // Five columns 170 apart run from -340 to 340, centred on the card. The captions are 170 wide
    // too, so their boxes touch without overlapping.
    float x = -340;
    for (const auto& [icon, caption] : buttons) {
        Picture(w, card, std::string("helpFace") + caption, {x, y - 100}, {110, 110}, kFace,
                Tex(Art::Button));
        Icon(w, card, std::string("helpIcon") + caption, icon, {x, y - 100}, 60, kLamp);
        Text(w, card, std::string("helpButton") + caption, caption, {x, y - 190}, 170,
             {.size = 30, .colour = kCaption, .bold = true});
        x += 170;
    }
    return y - 300;
}

void AdvertControls(World& w, Node& o, PopUp& p, Vector2 at) {
    UIButton& advert = WideButton(w, o, names::kAdsButton, at, {560, 130}, "WATCH ADVERT", kLamp, kInk);
    On(advert, [] {
        // The controller is looked up at the click, not while building, so it may come into being
        // after this interface; while there is none, a click does nothing.
        if (Ads* ads = Ads::Instance.get()) ads->RequestVideo();
    });
    p.AdsButton = advert.gameObject();
    // Left-aligned, so that the dots grow to the right and the words stay put: the words alone stand
    // centred where the advert button was.
    constexpr float kWaitBox = 420, kWaitSize = 48;
    // Must be measured with the label's own text, size and weight. If the words came to 260, the
    // box would move right by (420 - 260) / 2 = 80 and start at -130, so the words would span -130
    // to 130 about the button's centre.
    const float words = UIText::MeasureText("Please, wait", kWaitSize, false).x;
    p.pleaseWait = Text(w, o, names::kPleaseWait, "Please, wait", at + Vector2{(kWaitBox - words) / 2, 0},
                        kWaitBox, {.size = kWaitSize, .align = TextAlign::Left});
    p.pleaseWait->gameObject().SetActive(false);
    // With its centre 150 lower, the notice's top at -100 clears the button's bottom at -65, so
    // both can show together. The corner of 50 is half the height, which rounds the ends fully.
    UIImage& later = RoundedPanel(w, o, names::kReturnLater, at - Vector2{0, 150}, {700, 100}, kDanger, 50);
    Text(w, later.node(), "ReturnLaterText", "No advert right now. Come back later!", {}, 680, {.size = 34});
    p.ReturnLater = later.gameObject();
    later.gameObject().SetActive(false);
}

} // namespace lampfall::kit
