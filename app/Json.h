#pragma once
// A small JSON value for the state dump and the script's expectations. Object keys keep the order
// they were set in, so a dump reads the same way every run and diffs cleanly.
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace lampfall {

class Json {
  public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, Json>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : value_(value) {}
    Json(double value) : value_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Json(T value) : value_(static_cast<double>(value)) {}
    Json(std::floating_point auto value) : value_(static_cast<double>(value)) {}
    Json(std::string value) : value_(std::move(value)) {}
    Json(std::string_view value) : value_(std::string(value)) {}
    Json(const char* value) : value_(std::string(value)) {}

    static Json Array() { return Json(ArrayItems{}); }
    static Json Object() { return Json(ObjectMembers{}); }

    // Adds the key at the end, or replaces its value where it already is. A null value becomes an
    // empty object first; any other non-object is a programming error (std::logic_error).
    Json& Set(std::string key, Json value);
    // Same rule as Set, for arrays.
    Json& Push(Json value);

    Type GetType() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsNumber() const { return GetType() == Type::Number; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    // Reading the wrong type gives the empty value of the asked type, never undefined behaviour.
    bool AsBool() const;
    double AsNumber() const;
    const std::string& AsString() const;
    const std::vector<Json>& Items() const;
    const std::vector<Member>& Members() const;
    std::size_t Size() const;

    const Json* Get(std::string_view key) const;
    const Json* At(std::size_t index) const;
    // "game.score", "grid.3", "objects.0.name": a segment indexes an array when the value there
    // is an array, names a key otherwise. Null when any segment is missing; "" is the value itself.
    const Json* Find(std::string_view dottedPath) const;

    // Compact, one line, valid JSON: non-finite numbers are written as null.
    std::string Dump() const;
    void DumpTo(std::string& out) const;
    // Strict RFC 8259 text (one value, optional surrounding whitespace); nullopt on any fault.
    static std::optional<Json> Parse(std::string_view text);

    // Deep equality; numbers compare as doubles, objects compare in member order.
    friend bool operator==(const Json& a, const Json& b);

  private:
    using ArrayItems = std::vector<Json>;
    using ObjectMembers = std::vector<Member>;
    explicit Json(ArrayItems items) : value_(std::move(items)) {}
    explicit Json(ObjectMembers members) : value_(std::move(members)) {}

    // The order of the alternatives is the order of Type.
    std::variant<std::nullptr_t, bool, double, std::string, ArrayItems, ObjectMembers> value_;
};

} // namespace lampfall
