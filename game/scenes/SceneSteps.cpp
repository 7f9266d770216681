/*
 * Builds the objects that scenes set up alike, each step creating them in the given world and
 * attaching their components. The camera and canvas steps return what they made for the caller to
 * build on, while the sound step fills in an audio manager that must already exist, along with its
 * registry object.
 */
#include "game/scenes/SceneSteps.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/audio/AudioManager.h"
#include "game/menus/AspectUtility.h"
#include "game/scenes/ObjectNames.h"

namespace lampfall::scene {

using namespace engine;

Camera& MainCamera(World& w, Vector3 at, float size, Color background) {
    GameObject& o = w.CreateObject(names::kMainCamera);
    o.tag = "MainCamera";
    o.node().localPosition = at;
    auto& camera = o.AddComponent<Camera>();
    camera.orthographicSize = size;
    camera.backgroundColor = background;
    auto& aspect = o.AddComponent<AspectUtility>();
    // The same background goes to the camera and to this component, so the bars match the view.
    aspect._wantedAspectRatio = AspectUtility::kPortrait;
    aspect.bgColor = background;
    return camera;
}

void AudioSources(World& w, GameObject& registry, AudioManager& audio) {
    audio.soundSource = w.CreateObject("soundSource", &registry.node()).AddComponent<AudioSource>();
    audio.uiClickSource = w.CreateObject("uiClickSource", &registry.node()).AddComponent<AudioSource>();
    audio.lvlUpSource = w.CreateObject("lvlUpSource", &registry.node()).AddComponent<AudioSource>();
}

GameObject& InterfaceCanvas(World& w) {
    GameObject& canvas = w.CreateObject(names::kCanvas);
    canvas.AddComponent<Canvas>();
    return canvas;
}

} // namespace lampfall::scene
