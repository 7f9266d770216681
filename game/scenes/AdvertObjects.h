#pragma once
namespace engine {
class World;
}

namespace lampfall {

// The advert controller and its pacing timer, on the objects tagged "Ads" and "Timer". They are kept
// for the whole run: the copies that a later scene load makes remove themselves.
void CreateAdvertObjects(engine::World& w);

} // namespace lampfall
