#pragma once
// The analytics sink: facts about the player and what they bought, one JSON object a line, to a
// local file when the run was asked to keep them (--analytics FILE), and nowhere otherwise.
// Nothing is sent anywhere.
//
// Receipts and their signatures are proof of a purchase that someone reading the file could reuse,
// so they are never written as they are: only their length and SHA-256 digest, enough to tell one
// receipt from another.
//
//   {"type":"user","property":"userId","value":"p-17"}
//   {"type":"user","property":"birthYear","value":1990}
//   {"type":"event","name":"shop","parameters":{"lamps":5}}
//   {"type":"transaction","productId":"lamps5","amount":0.99,"currency":"EUR",
//    "receipt":{"length":12,"sha256":"..."},"signature":{"length":0,"sha256":"e3b0..."}}
//
// Each line is flushed as it is written. The world keeps one (World::analytics()). Main thread
// only, like the rest of the engine layer.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Analytics {
  public:
    // The analytics service's own numbering.
    enum class Gender : std::uint8_t { Male = 0, Female = 1, Unknown = 2 };

    using Value = std::variant<std::int64_t, double, bool, std::string>;
    struct Parameter {
        std::string name;
        Value value;
    };

    struct Transaction {
        std::string productId;
        double amount = 0; // in the currency's units; not a number is written as null
        std::string currency;
        std::string receipt;
        std::string signature;
    };

    // From now on every call adds a line to this file, after what it already holds. False, with a
    // line in the debug log, when it cannot be opened; nothing is written then. An empty path
    // stops the writing.
    Analytics() = default;
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    bool Open(const std::string& path);
    void Close();
    bool enabled() const;

    void SetUserId(std::string_view id);
    void SetUserBirthYear(int year);
    void SetUserGender(Gender gender);
    void SetUserProperty(std::string_view name, std::string_view value);
    void LogEvent(std::string_view name, std::span<const Parameter> parameters = {});
    void LogTransaction(const Transaction& transaction);

    // The SHA-256 digest of the bytes, in lower-case hex.
    static std::string Sha256Hex(std::string_view bytes);

  private:
    void WriteLine(std::string line);

    std::FILE* file_ = nullptr;
    std::string path_;
    bool writeFailed_ = false; // reported once
};

} // namespace engine
