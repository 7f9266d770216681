#pragma once
// The player's persistent store: typed int, float and string values by key, kept in a small
// SQLite file beside the game's other user data. Everything the game keeps between runs lives here.
//
// Reads are served from memory (the game reads some keys every frame) and every set is written to
// the file at once, as one statement, so a crash never leaves half a value behind. Sets that belong
// to one event are made inside a Batch and reach the file in one commit: all of them or none. A file
// that is not a store of ours is moved aside under a new name rather than misread or overwritten;
// one written by a newer version of the game is left as it is.
//
// One running copy of the game per store: the open store holds the file's lock until it closes, and
// a second copy that finds the file held plays on a store in memory, saving nothing, rather than
// overwriting the first copy's values with its own.
//
// A key holds one value of one type. Reading it as another type gives the default, exactly as if
// the key were absent; setting it with another type replaces the value and its type.
//
// Main thread only, like the rest of the engine layer.
#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A key that carries the one type its value has (the game's table of keys): read with Get, which
// returns that type, and written with Set, which takes only that type.
template <class K>
concept TypedPrefKey = requires(const K& key) {
    typename K::Value;
    { key.name } -> std::convertible_to<std::string_view>;
} && (std::same_as<typename K::Value, int> || std::same_as<typename K::Value, float> ||
      std::same_as<typename K::Value, std::string>);

// A value Set accepts for a key of type T: exactly a T; text of any form for a string key.
template <class V, class T>
concept PrefValueFor = std::same_as<std::remove_cvref_t<V>, T> ||
                       (std::same_as<T, std::string> && std::convertible_to<const V&, std::string_view>);

struct PreferencesSettings {
    // The time stamped on the name of a file that is moved aside; tests fix it.
    std::function<std::chrono::system_clock::time_point()> now = [] {
        return std::chrono::system_clock::now();
    };
};

class Preferences {
public:
    // Opens the store at `path` in an existing folder, creating it if missing. Never fails: a file
    // that cannot be used leaves a log line and the game runs on an empty store (in memory if even
    // a fresh file cannot be made, so nothing of that run is saved).
    static std::unique_ptr<Preferences> OpenFile(const std::string& path,
                                                 const PreferencesSettings& settings = {});
    static std::unique_ptr<Preferences> OpenMemory();

    // The store the game uses is its world's (World::prefs()). A process that just ends loses
    // nothing: each set is already in the file. To reopen the same file, close the open store
    // first: it holds the file until it closes.

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    template <TypedPrefKey K>
    typename K::Value Get(const K& key, const typename K::Value& defaultValue = {}) const {
        using T = typename K::Value;
        if constexpr (std::same_as<T, int>) return GetInt(key.name, defaultValue);
        else if constexpr (std::same_as<T, float>) return GetFloat(key.name, defaultValue);
        else return GetString(key.name, defaultValue);
    }
    template <TypedPrefKey K, class V>
        requires PrefValueFor<V, typename K::Value>
    void Set(const K& key, const V& value) {
        using T = typename K::Value;
        if constexpr (std::same_as<T, int>) SetInt(key.name, value);
        else if constexpr (std::same_as<T, float>) SetFloat(key.name, value);
        else SetString(key.name, value);
    }

    // The raw forms, for keys known only at run time (a script's, the state dump's).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // The value when the store holds the key as that type: none for a key that is absent, held as
    // another type (the game reads it as absent), or whose stored value could not be read.
    std::optional<int> HeldInt(std::string_view key) const;
    std::optional<float> HeldFloat(std::string_view key) const;
    std::optional<std::string> HeldString(std::string_view key) const;

    // True for a key of any type, also one whose stored value could not be read.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // While a batch is open, sets and deletions change memory at once and reach the file together
    // when the outermost open batch ends, in one transaction. A batch that cannot be written is
    // kept in memory and retried whole at the next checkpoint.
    class Batch {
    public:
        explicit Batch(Preferences& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Preferences& store_;
    };

#ifdef LAMPFALL_STORE_FAULTS
    // Test builds only: asked about each write statement, numbered from 1 since the store opened,
    // whether it fails or whether the process is killed right after it. A store opened with the
    // environment variable LAMPFALL_STORE_FAULT set to "kill:N" (killed after statement N) or
    // "fail:N-M" (statements N to M fail) starts with that plan.
    enum class Fault { None, Fail, KillAfter };
    void InjectFaults(std::function<Fault(int statement)> plan) { faults_ = std::move(plan); }
#endif

    // Folds the write-ahead log into the file and retries any write that failed. Costs a few
    // milliseconds, so the game calls it at quiet moments: pause, game over, exit.
    void Checkpoint();

    // The file behind the store; empty for a memory store.
    std::string path() const { return path_; }
    std::vector<std::string> Keys() const;

private:
    // monostate: a stored value we could not read back as its type; reads as absent.
    using Value = std::variant<std::monostate, std::int32_t, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;
    struct Statements;
    struct FileOpener;

    Preferences();
    template <class T> const T* Find(std::string_view key) const;

    void Put(std::string_view key, Value value);
    void Save(std::string_view key);
    bool WriteRow(std::string_view key, const Value& value);
    bool DeleteRow(std::string_view key);
    bool DeleteAllRows();
    bool Step(sqlite3_stmt* statement);
    bool Exec(const char* sql);
    void FlushPending(std::string_view what);
    bool WritePending();
    void NoteWrite(bool ok, std::string_view what);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    ValueMap values_;
    // Keys whose row may differ from memory: changed in the open batch, or after a failed write
    // (retried at the next checkpoint). They reach the file together, in one transaction.
    std::set<std::string, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    int batchDepth_ = 0; // the batches open
    bool writesFailing_ = false;
    std::string lastError_;
#ifdef LAMPFALL_STORE_FAULTS
    std::function<Fault(int)> faults_;
    int writeStatements_ = 0;
#endif
};

} // namespace engine
