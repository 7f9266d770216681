#include "app/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace lampfall {

namespace {

// Above 2^53 a double no longer holds every integer, so it is written in the general form.
constexpr double kLargestExactInteger = 9007199254740992.0;

// Deep enough for any dump of ours; a hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 256;

void DumpNumber(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    std::to_chars_result result;
    if (value == std::trunc(value) && std::fabs(value) <= kLargestExactInteger) {
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value));
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    out.append(buffer, result.ptr);
}

void DumpString(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendUtf8(std::uint32_t codePoint, std::string& out) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Recursive descent over the RFC 8259 grammar; every method leaves pos_ after what it read.
class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::optional<Json> ReadDocument() {
        auto value = ReadValue(0);
        SkipWhitespace();
        if (!value || pos_ != text_.size()) return std::nullopt;
        return value;
    }

  private:
    std::optional<Json> ReadValue(int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        SkipWhitespace();
        if (AtEnd()) return std::nullopt;
        switch (Peek()) {
        case '{':
            return ReadObject(depth);
        case '[':
            return ReadArray(depth);
        case '"': {
            auto text = ReadString();
            if (!text) return std::nullopt;
            return Json(std::move(*text));
        }
        case 't':
            return ReadWord("true", Json(true));
        case 'f':
            return ReadWord("false", Json(false));
        case 'n':
            return ReadWord("null", Json());
        default:
            return ReadNumber();
        }
    }

    std::optional<Json> ReadObject(int depth) {
        ++pos_; // '{'
        Json object = Json::Object();
        SkipWhitespace();
        if (Consume('}')) return object;
        do {
            SkipWhitespace();
            if (AtEnd() || Peek() != '"') return std::nullopt;
            auto key = ReadString();
            SkipWhitespace();
            if (!key || !Consume(':')) return std::nullopt;
            auto value = ReadValue(depth + 1);
            // A repeated key has no single meaning, so it is refused rather than guessed.
            if (!value || object.Get(*key) != nullptr) return std::nullopt;
            object.Set(std::move(*key), std::move(*value));
            SkipWhitespace();
        } while (Consume(','));
        if (!Consume('}')) return std::nullopt;
        return object;
    }

    std::optional<Json> ReadArray(int depth) {
        ++pos_; // '['
        Json array = Json::Array();
        SkipWhitespace();
        if (Consume(']')) return array;
        do {
            auto value = ReadValue(depth + 1);
            if (!value) return std::nullopt;
            array.Push(std::move(*value));
            SkipWhitespace();
        } while (Consume(','));
        if (!Consume(']')) return std::nullopt;
        return array;
    }

    std::optional<Json> ReadWord(std::string_view word, Json value) {
        if (text_.substr(pos_, word.size()) != word) return std::nullopt;
        pos_ += word.size();
        return value;
    }

    // The grammar is checked by hand because from_chars also takes forms JSON does not
    // ("inf", "nan", "01", "1.", ".5").
    std::optional<Json> ReadNumber() {
        const std::size_t start = pos_;
        Consume('-');
        if (Consume('0')) {
            // A leading zero stands alone.
        } else if (!SkipDigits()) {
            return std::nullopt;
        }
        if (Consume('.') && !SkipDigits()) return std::nullopt;
        if (Consume('e') || Consume('E')) {
            if (!Consume('+')) Consume('-');
            if (!SkipDigits()) return std::nullopt;
        }
        double number = 0;
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        const auto [ptr, error] = std::from_chars(first, last, number);
        if (error != std::errc() || ptr != last) return std::nullopt;
        return Json(number);
    }

    std::optional<std::string> ReadString() {
        ++pos_; // '"'
        std::string out;
        while (!AtEnd()) {
            const char c = text_[pos_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out += c;
            } else if (!ReadEscape(out)) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    bool ReadEscape(std::string& out) {
        if (AtEnd()) return false;
        switch (text_[pos_++]) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            return ReadUnicodeEscape(out);
        default:
            return false;
        }
    }

    // \uXXXX, where a high surrogate must be followed by an escaped low one.
    bool ReadUnicodeEscape(std::string& out) {
        auto unit = ReadHex4();
        if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) return false;
        std::uint32_t codePoint = *unit;
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            if (!Consume('\\') || !Consume('u')) return false;
            auto low = ReadHex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
            codePoint = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
        }
        AppendUtf8(codePoint, out);
        return true;
    }

    std::optional<std::uint32_t> ReadHex4() {
        if (text_.size() - pos_ < 4) return std::nullopt;
        std::uint32_t value = 0;
        const char* first = text_.data() + pos_;
        const auto [ptr, error] = std::from_chars(first, first + 4, value, 16);
        // from_chars stops at the first non-hex character; all four must be hex digits.
        if (error != std::errc() || ptr != first + 4) return std::nullopt;
        pos_ += 4;
        return value;
    }

    bool SkipDigits() {
        const std::size_t start = pos_;
        while (!AtEnd() && IsDigit(Peek()))
            ++pos_;
        return pos_ > start;
    }

    void SkipWhitespace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++pos_;
    }

    bool Consume(char c) {
        if (AtEnd() || Peek() != c) return false;
        ++pos_;
        return true;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// A path segment that names an array element: digits only, so "-1" or "+2" are never indexes.
std::optional<std::size_t> ParseIndex(std::string_view segment) {
    if (segment.empty()) return std::nullopt;
    for (char c : segment) {
        if (!IsDigit(c)) return std::nullopt;
    }
    std::size_t index = 0;
    const auto [ptr, error] = std::from_chars(segment.data(), segment.data() + segment.size(), index);
    if (error != std::errc()) return std::nullopt;
    return index;
}

} // namespace

Json& Json::Set(std::string key, Json value) {
    if (IsNull()) value_ = ObjectMembers{};
    auto* members = std::get_if<ObjectMembers>(&value_);
    if (members == nullptr) throw std::logic_error("Json::Set on a value that is not an object");
    for (auto& member : *members) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    members->emplace_back(std::move(key), std::move(value));
    return *this;
}

Json& Json::Push(Json value) {
    if (IsNull()) value_ = ArrayItems{};
    auto* items = std::get_if<ArrayItems>(&value_);
    if (items == nullptr) throw std::logic_error("Json::Push on a value that is not an array");
    items->push_back(std::move(value));
    return *this;
}

bool Json::AsBool() const {
    const auto* value = std::get_if<bool>(&value_);
    return value != nullptr && *value;
}

double Json::AsNumber() const {
    const auto* value = std::get_if<double>(&value_);
    return value != nullptr ? *value : 0.0;
}

const std::string& Json::AsString() const {
    static const std::string kEmpty;
    const auto* value = std::get_if<std::string>(&value_);
    return value != nullptr ? *value : kEmpty;
}

const std::vector<Json>& Json::Items() const {
    static const ArrayItems kEmpty;
    const auto* value = std::get_if<ArrayItems>(&value_);
    return value != nullptr ? *value : kEmpty;
}

const std::vector<Json::Member>& Json::Members() const {
    static const ObjectMembers kEmpty;
    const auto* value = std::get_if<ObjectMembers>(&value_);
    return value != nullptr ? *value : kEmpty;
}

std::size_t Json::Size() const {
    if (IsArray()) return Items().size();
    if (IsObject()) return Members().size();
    return 0;
}

const Json* Json::Get(std::string_view key) const {
    for (const auto& member : Members()) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

const Json* Json::At(std::size_t index) const {
    const auto& items = Items();
    return index < items.size() ? &items[index] : nullptr;
}

const Json* Json::Find(std::string_view dottedPath) const {
    const Json* node = this;
    if (dottedPath.empty()) return node;
    std::size_t start = 0;
    while (node != nullptr) {
        const std::size_t dot = dottedPath.find('.', start);
        const std::string_view segment = dottedPath.substr(start, dot - start);
        if (node->IsArray()) {
            const auto index = ParseIndex(segment);
            node = index ? node->At(*index) : nullptr;
        } else {
            node = node->Get(segment);
        }
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return node;
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

void Json::DumpTo(std::string& out) const {
    switch (GetType()) {
    case Type::Null:
        out += "null";
        break;
    case Type::Bool:
        out += AsBool() ? "true" : "false";
        break;
    case Type::Number:
        DumpNumber(AsNumber(), out);
        break;
    case Type::String:
        DumpString(AsString(), out);
        break;
    case Type::Array: {
        out += '[';
        const char* separator = "";
        for (const auto& item : Items()) {
            out += separator;
            item.DumpTo(out);
            separator = ",";
        }
        out += ']';
        break;
    }
    case Type::Object: {
        out += '{';
        const char* separator = "";
        for (const auto& [key, value] : Members()) {
            out += separator;
            DumpString(key, out);
            out += ':';
            value.DumpTo(out);
            separator = ",";
        }
        out += '}';
        break;
    }
    }
}

std::optional<Json> Json::Parse(std::string_view text) {
    return JsonReader(text).ReadDocument();
}

bool operator==(const Json& a, const Json& b) {
    return a.value_ == b.value_;
}

} // namespace lampfall
