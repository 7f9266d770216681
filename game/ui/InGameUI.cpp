/*
 * Writes the score labels and plays three short notices over the running game. The lamp and coin
 * notices are sequences that start tweens and then wait in real time for as long as those tweens
 * last, so a duration changed in one place must be changed in the other. The combo flash has no
 * sequence: its fade-out is chained to the end of its fade-in. Each notice shows its object at the
 * start and hides it at the end.
 */
#include "game/ui/InGameUI.h"

#include <string>

#include "engine/World.h"
#include "engine/FadeMask.h"
#include "engine/Preferences.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/economy/PrefKeys.h"
#include "game/ui/InterfaceTweens.h"

namespace lampfall {

using engine::Ease;
namespace wait = engine::wait;

void InGameUI::UpdateScoreUI() {
    const ScoreManager* scores = Managers::Score();
    // Without a score manager the labels keep their last text.
    if (!scores) return;
    score->text = std::to_string(scores->currentScore);
    highScore->text = std::to_string(scores->highScore);
}

void InGameUI::EarnLightAnimation(int count) {
    StartSequence(EarnLight(count));
}

engine::Sequence InGameUI::EarnLight(int count) {
    engine::UIText& notice = *LightBulbTextAnimation;
    engine::GameObject& object = notice.gameObject();
    notice.text = "+" + std::to_string(count);
    object.node().localScale = engine::Vector3::One();
    notice.color = engine::Color::White().WithAlpha(0.3f);
    object.node().localPosition.y += kLampNoticeDrop;
    object.SetActive(true);

    // The target is worked out from the raised position: a notice resting at 100 is put at 240 and
    // falls to 100. The move's 0.4 s spans the two 0.2 s fades below.
    uitween::MoveY(object, object.node().localPosition.y - kLampNoticeDrop, 0.4f, Ease::InCubic);
    uitween::TextAlpha(notice, 1, 0.2f, Ease::InCubic);
    co_await wait::RealSeconds(0.2);
    uitween::TextAlpha(*LightBulbTextAnimation, 0, 0.2f, Ease::InCubic);
    co_await wait::RealSeconds(0.2);

    LightBulbTextAnimation->gameObject().SetActive(false);
    // Read only after the notice has faded, so the counter changes once the "+n" is gone.
    const int lamps = Stored(world().prefs(), prefkeys::Lamps);
    LightBulbText->gameObject().GetComponent<engine::UIText>()->text = std::to_string(lamps);
}

// The image is shown only while it flashes: clear, it would still cost the software renderer a
// blend of every pixel of the field in every frame drawn.
void InGameUI::ComboAnimation() {
    engine::UIImage& image = *ComboImage;
    const engine::Color colour = image.color;
    image.color.a = 0;
    image.gameObject().SetActive(true);
    // Each flash keeps its own number. If a second starts before the first has faded, the first
    // ends with serial 1 against a count of 2 and leaves the image shown; the second matches and
    // hides it.
    const int serial = ++combosFlashed_;
    // The callbacks run after this method has returned, so they hold references by value, not the
    // local `image`.
    const engine::Ref<engine::UIImage> flash = image;
    const engine::Ref<InGameUI> self = this;
    uitween::Value(image, 0, 0.3f, 0.05f, Ease::InCubic, [flash, colour](float a) {
        flash->color = colour.WithAlpha(a);
    }).OnComplete([flash, self, serial] {
        const engine::Color lit = flash->color;
        uitween::Value(*flash, 0.3f, 0, 0.4f, Ease::OutCubic, [flash, lit](float a) {
            flash->color = lit.WithAlpha(a);
        }).OnComplete([flash, self, serial] {
            // A later flash keeps it shown until its own fade has ended.
            if (self && self->combosFlashed_ == serial) flash->gameObject().SetActive(false);
        });
    });
}

void InGameUI::EarnCoinAnimation() {
    StartSequence(EarnCoin());
}

engine::Sequence InGameUI::EarnCoin() {
    engine::GameObject& block = CoinBlock->gameObject();
    block.SetActive(true);
    block.GetComponent<engine::FadeMask>()->alpha = 0;
    uitween::Mask(block, 0, 1, 0.2f);
    // Starts 20 below its resting place and rises back to it while the mask fades in.
    block.node().localPosition.y -= kCoinNoticeDrop;
    uitween::MoveY(block, block.node().localPosition.y + kCoinNoticeDrop, 0.2f, Ease::OutCubic);
    co_await wait::RealSeconds(0.2);

    engine::GameObject& text = CoinBlockText->gameObject();
    uitween::MoveY(text, text.node().localPosition.y + kCoinTextBounce, 0.1f, Ease::InCubic);
    co_await wait::RealSeconds(0.1);
    uitween::MoveY(CoinBlockText->gameObject(), CoinBlockText->node().localPosition.y - kCoinTextBounce, 0.1f,
                   Ease::InCubic);
    co_await wait::RealSeconds(0.1);

    engine::GameObject& leaving = CoinBlock->gameObject();
    leaving.GetComponent<engine::FadeMask>()->alpha = 1;
    uitween::Mask(leaving, 1, 0, 0.2f);
    const engine::Ref<engine::GameObject> sunk = leaving;
    // Once sunk, the block is lifted by the same 20, so the next notice starts from the resting
    // place and the block does not creep down with every coin.
    uitween::MoveY(leaving, leaving.node().localPosition.y - kCoinNoticeDrop, 0.2f, Ease::OutCubic)
        .OnComplete([sunk] { sunk->node().localPosition.y += kCoinNoticeDrop; });
    co_await wait::RealSeconds(0.2);

    CoinBlock->gameObject().SetActive(false);
}

} // namespace lampfall
