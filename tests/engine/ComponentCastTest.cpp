/*
 * Checks ComponentCast against dynamic_cast, and GetComponent on top of it, over a small family of
 * component types. Ring derives from Circle and Circle from Shape, Plain stands apart, and Flag
 * also has a base outside the Component tree.
 */
#include <gtest/gtest.h>

#include "engine/ComponentCast.h"
#include "engine/GameObject.h"
#include "engine/World.h"

using namespace engine;

namespace {
class Shape : public ComponentOf<Shape> {};
class Circle : public ComponentOf<Circle, Shape> {};
class Ring : public ComponentOf<Ring, Circle> {};
class Plain : public ComponentOf<Plain> {};
// Reached from Component only by a cross cast.
class Tagged {
  public:
    virtual ~Tagged() = default;
};
// Tagged is a second base, so its part of a Flag may lie at another address than the Component
// part, and a cast has to shift the pointer.
class Flag : public ComponentOf<Flag>, public Tagged {};

template <class T> bool Agrees(Component& c) {
    return ComponentCast<T>::From(&c) == dynamic_cast<T*>(&c);
}
} // namespace

// The remembered answer per type must be the one dynamic_cast gives, the same pointer, whichever
// type was asked about first and however often.
TEST(ComponentCast, AnswersAsDynamicCastForEveryPairOfTypes) {
    World world;
    GameObject& o = world.CreateObject("o");
    Component* components[] = {&o.AddComponent<Shape>(), &o.AddComponent<Circle>(), &o.AddComponent<Ring>(),
                               &o.AddComponent<Plain>(), &o.AddComponent<Flag>()};
    // The second round asks again once each pair has an answer remembered from the first.
    for (int round = 0; round < 2; ++round)
        for (Component* c : components) {
            SCOPED_TRACE(typeid(*c).name());
            EXPECT_TRUE(Agrees<Shape>(*c));
            EXPECT_TRUE(Agrees<Circle>(*c));
            EXPECT_TRUE(Agrees<Ring>(*c));
            EXPECT_TRUE(Agrees<Plain>(*c));
            EXPECT_TRUE(Agrees<Flag>(*c));
            EXPECT_TRUE(Agrees<Tagged>(*c));
            EXPECT_TRUE(Agrees<const Circle>(*c));
        }
    EXPECT_EQ(ComponentCast<Shape>::From(static_cast<Component*>(nullptr)), nullptr);
    // The expected pointer is worked out from static types here, without dynamic_cast.
    EXPECT_EQ(ComponentCast<Tagged>::From(components[4]),
              static_cast<Tagged*>(&static_cast<Flag&>(*components[4])));
}

TEST(ComponentCast, GetComponentFindsTheFirstOfABaseTypeAndSkipsOthers) {
    World world;
    GameObject& o = world.CreateObject("o");
    o.AddComponent<Plain>();
    Ring& ring = o.AddComponent<Ring>();
    o.AddComponent<Circle>();
    // The Ring was added before the Circle and is itself one, so it is found for both types; an
    // exact match is not preferred.
    EXPECT_EQ(o.GetComponent<Shape>(), &ring);
    EXPECT_EQ(o.GetComponent<Circle>(), &ring);
    EXPECT_EQ(o.GetComponent<Flag>(), nullptr);
    EXPECT_EQ(o.GetComponent<Tagged>(), nullptr);
    Flag& flag = o.AddComponent<Flag>();
    // The earlier miss must not stick to the object: once a Flag is added, the same question
    // succeeds.
    EXPECT_EQ(o.GetComponent<Tagged>(), static_cast<Tagged*>(&flag));
}
