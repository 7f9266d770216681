// The key table's types reach the store: a read returns the key's own type, a write takes only
// that type, and a write of another type is not a program at all.
#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <string_view>

#include "engine/Preferences.h"
#include "game/economy/PrefKeys.h"

using namespace lampfall;

namespace {

template <class Key, class V>
concept Settable = requires(engine::Preferences& store, const Key& key, V value) {
    store.Set(key, value);
};

template <class Key>
using ReadType = decltype(std::declval<const engine::Preferences&>().Get(std::declval<const Key&>()));

static_assert(std::same_as<ReadType<decltype(prefkeys::Money)>, int>);
static_assert(std::same_as<ReadType<decltype(prefkeys::TimeSpent)>, float>);
static_assert(std::same_as<ReadType<decltype(prefkeys::Sound)>, std::string>);

static_assert(Settable<decltype(prefkeys::Money), int>);
static_assert(!Settable<decltype(prefkeys::Money), float>);
static_assert(!Settable<decltype(prefkeys::Money), bool>);
static_assert(!Settable<decltype(prefkeys::Money), const char*>);
static_assert(!Settable<decltype(prefkeys::Money), std::string>);

static_assert(Settable<decltype(prefkeys::TimeSpent), float>);
static_assert(!Settable<decltype(prefkeys::TimeSpent), int>);
static_assert(!Settable<decltype(prefkeys::TimeSpent), double>);

static_assert(Settable<decltype(prefkeys::ButtonPos), const char*>);
static_assert(Settable<decltype(prefkeys::ButtonPos), std::string>);
static_assert(Settable<decltype(prefkeys::ButtonPos), std::string_view>);
static_assert(!Settable<decltype(prefkeys::ButtonPos), int>);
static_assert(!Settable<decltype(prefkeys::ButtonPos), float>);

// A raw name is not a key: only the table's keys have a type to give.
static_assert(!Settable<const char*, int>);

} // namespace

TEST(PrefKeys, TypedReadsAndWritesUseTheKeysStoredNameAndType) {
    const auto store = engine::Preferences::OpenMemory();
    store->Set(prefkeys::Money, 450);
    store->Set(prefkeys::TimeSpent, 12.5f);
    store->Set(prefkeys::ButtonPos, "Left");
    EXPECT_EQ(store->GetInt("Money"), 450);
    EXPECT_EQ(store->GetFloat("timeSpent"), 12.5f);
    EXPECT_EQ(store->GetString("ButtonPos"), "Left");
    EXPECT_EQ(store->Get(prefkeys::Money), 450);
    EXPECT_EQ(store->Get(prefkeys::TimeSpent), 12.5f);
    EXPECT_EQ(store->Get(prefkeys::ButtonPos), "Left");
}

TEST(PrefKeys, AValueHeldAsAnotherTypeReadsAsTheDefault) {
    const auto store = engine::Preferences::OpenMemory();
    store->SetString("highScore", "lots");
    EXPECT_EQ(store->Get(prefkeys::HighScore), 0);
    EXPECT_EQ(store->Get(prefkeys::HighScore, -1), -1);
}
