/*
 * Builds the scene registered as the menu: a camera, a row of five lamps in the world with the
 * fourth flickering, and a canvas with an animated title, a subtitle and a play button.
 * RegisterStartScene hands Build to the world. Lamp and Label create an object, set it up and
 * return it, so that the caller can add to it or adjust it.
 */
#include "scenes/StartScene.h"

#include "assets/ArtLibrary.h"
#include "assets/SoundLibrary.h"
#include "core/SceneIndex.h"
#include "menus/QuillexAnimation.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/PointLight.h"
#include "platform/SpriteRenderer.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "scenes/LampFlicker.h"

namespace lampfall {
namespace {

using namespace engine;

constexpr Color kLamp{1.0f, 0.78f, 0.38f, 1};

// The art's enum value is itself the texture id, so the two numberings must stay the same.
TextureId Tex(assets::Art a) { return static_cast<TextureId>(a); }

GameObject& Lamp(World& w, float x, float y) {
    GameObject& block = w.CreateObject("lamp");
    block.tag = "Block";
    block.node().localPosition = {x, y, 0};
    auto& sprite = block.AddComponent<SpriteRenderer>();
    sprite.texture = Tex(assets::Art::Block);
    sprite.color = kLamp;
    // A child of the block, so it moves along with it; Build fetches it again as child 0 and
    // relies on it being first.
    GameObject& glow = w.CreateObject("light", &block.node());
    auto& light = glow.AddComponent<PointLight>();
    light.color = kLamp;
    light.intensity = 0.6f;
    light.range = 1.2f;
    return block;
}

GameObject& Label(World& w, Node& parent, const char* name, std::string text, Vector3 at, float size) {
    GameObject& o = w.CreateObject(name, &parent);
    o.node().localPosition = at;
    // The height is one and a half times the font size: 96 for a size of 64.
    o.AddComponent<UIRect>().size = {1000, size * 1.5f};
    auto& label = o.AddComponent<UIText>();
    label.text = std::move(text);
    label.fontSize = size;
    return o;
}

void PlayButton(World& w, Node& canvas) {
    GameObject& button = w.CreateObject("play", &canvas);
    button.node().localPosition = {0, -520, 0};
    button.AddComponent<UIRect>().size = {420, 150};
    auto& image = button.AddComponent<UIImage>();
    image.texture = Tex(assets::Art::RoundedPanel);
    image.color = {0.16f, 0.14f, 0.22f, 1};
    auto& click = button.AddComponent<AudioSource>();
    click.clip = static_cast<ClipId>(assets::Sound::Click);
    auto& ui = button.AddComponent<UIButton>();
    // The handler runs after this function has returned, so it captures a Ref by value and tests
    // it before playing.
    Ref<AudioSource> sound = click;
    ui.onClick.push_back([sound] {
        if (sound) sound->Play();
        World::Current().LoadScene(kGameScene);
    });
    Label(w, button.node(), "play label", "Play", {0, 0, 0}, 64).GetComponent<UIText>()->color = kLamp;
}

void Build(World& w) {
    GameObject& cam = w.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.node().localPosition = {0, 0, -10};
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 8;
    camera.backgroundColor = {0.03f, 0.03f, 0.06f, 1};

    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 centres the row: the lamps stand at x = -2, -1, 0, 1 and 2.
        GameObject& lamp = Lamp(w, static_cast<float>(i) - 2, 1);
        if (i == 3) {
            auto& f = lamp.AddComponent<LampFlicker>();
            f.sprite = lamp.GetComponent<SpriteRenderer>();
            f.light = lamp.node().GetChild(0)->gameObject().GetComponent<PointLight>();
        }
    }

    GameObject& canvas = w.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // Label adds a UIText to every object it makes, so the result of the lookup can be
    // dereferenced.
    UIText& title = *Label(w, canvas.node(), "title", "Lampfall", {0, 520, 0}, 120).GetComponent<UIText>();
    title.color = kLamp;
    auto& failing = title.gameObject().AddComponent<QuillexAnimation>();
    // Repeats the colour the title already has, so a change to one needs the same change to the
    // other.
    failing.LightColor = kLamp;
    failing.OffColor = {0.36f, 0.27f, 0.15f, 1};
    failing.AnimationText = title;
    failing.type = AnimationType::Text;
    Label(w, canvas.node(), "subtitle", "every block is a lamp", {0, 400, 0}, 48);
    PlayButton(w, canvas.node());
}

} // namespace

// It stands for the menu until the menu exists, so that the intro and going home lead somewhere.
void RegisterStartScene(World& world) { world.RegisterScene(kMenuScene, Build); }

} // namespace lampfall
