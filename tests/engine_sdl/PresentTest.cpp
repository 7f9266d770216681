// The loop presents a frame only when the renderer drew on the screen: an unchanged screen is
// never presented again by itself (a window that sleeps while nothing moves must not wake to), and
// one that must be shown again (its window was exposed) is drawn in full and presented.
#include <gtest/gtest.h>

#include "SdlFixture.h"

using sdltest::Screen;

TEST(Present, AnUnchangedScreenIsNeverDueAndOneToBeShownAgainIs) {
    Screen screen;
    screen.AddCamera();
    screen.Frames();
    EXPECT_TRUE(screen.renderer->PresentDue()) << "the first frame";
    for (int i = 0; i < 60; ++i) {
        screen.world.RunFrame(1.0 / 60);
        EXPECT_FALSE(screen.renderer->PresentDue()) << "unchanged, frame " << i;
    }
    screen.renderer->RedrawNextFrame();
    screen.world.RunFrame(1.0 / 60);
    EXPECT_TRUE(screen.renderer->PresentDue());
}

// A camera's cached layer is a few screens of pixels: when a scene's camera gives way to the next
// scene's, the old layer goes before the new one is made, so memory never holds both.
TEST(Present, ACameraThatGivesWayTakesItsCachedLayerWithItBeforeTheNextIsMade) {
    Screen screen;
    engine::Camera& first = screen.AddCamera("first");
    screen.Frames(3);
    screen.world.Destroy(first.gameObject());
    screen.AddCamera("second");
    screen.Frames(3);
    EXPECT_EQ(screen.renderer->stats().mostLayersHeld, 1u);
}
