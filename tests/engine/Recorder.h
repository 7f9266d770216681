#pragma once
// A component that writes every hook it receives into a shared list, so tests can assert the
// exact order the engine calls them in.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace enginetest {

using Calls = std::vector<std::string>;

class Recorder : public engine::ComponentOf<Recorder> {
public:
    Recorder() = default;
    Recorder(Calls* calls, std::string label) : calls_(calls), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnPointerDown() override { Note("Down"); }
    void OnPointerUp() override { Note("Up"); }
    void OnPointerClick() override { Note("Click"); }
    void OnPointerEnter() override { Note("Enter"); }
    void OnPointerExit() override { Note("Exit"); }

    std::function<void()> onUpdate;

private:
    void Note(const char* hook) {
        if (calls_) calls_->push_back(label_ + "." + hook);
    }
    Calls* calls_ = nullptr;
    std::string label_;
};

// Calls that are not Update, which repeats every frame.
inline Calls WithoutUpdates(const Calls& calls) {
    Calls out;
    for (const auto& c : calls)
        if (c.find(".Update") == std::string::npos) out.push_back(c);
    return out;
}

} // namespace enginetest
