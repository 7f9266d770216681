/*
 * Builds each fact as one line of JSON and appends it to the open file. The Set and Log methods
 * write nothing while no file is open; otherwise they start an object, add keys and values through
 * the Append helpers and pass it to WriteLine, which closes the object and flushes. The helpers
 * share one convention: the last character of the unfinished line tells whether a comma is due.
 * Receipts and signatures pass through the SHA-256 code, so only their length and digest reach the
 * line.
 */
#include "engine/Analytics.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace {

// --- JSON, as much as the lines need

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters below; the unsigned copy lets UTF-8 text through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Two hex digits are enough, as only bytes below 0x80 come here: 0x1f gives the digits
            // 1 and f after the fixed 00.
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// JSON has no NaN or infinity, hence null. Without a precision, to_chars gives the shortest text
// that reads back as the same double, whatever the locale: 0.99 stays 0.99. The buffer has room
// for any double in that form.
void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, error == std::errc() ? end : buffer);
}

// The last branch takes whatever is left as a string: a type added to Value without a test of its
// own would make std::get throw here.
void AppendValue(std::string& out, const Analytics::Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        out += std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        AppendNumber(out, *d);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        out += *b ? "true" : "false";
    } else {
        AppendString(out, std::get<std::string>(value));
    }
}

// A member after the opening brace or another member.
void AppendKey(std::string& out, std::string_view key) {
    // The line must not be empty, since back() needs a character. A finished string value ends in
    // a quote, so a brace inside the text cannot be taken for an opening one.
    if (out.back() != '{') out += ',';
    AppendString(out, key);
    out += ':';
}

void AppendSecret(std::string& out, std::string_view key, std::string_view secret) {
    AppendKey(out, key);
    out += "{\"length\":" + std::to_string(secret.size()) + ",\"sha256\":";
    AppendString(out, Analytics::Sha256Hex(secret));
    out += '}';
}

// Stops right after the colon of "value": the caller appends exactly one JSON value, and WriteLine
// supplies the closing brace.
std::string UserLine(std::string_view property) {
    std::string line = "{";
    AppendKey(line, "type");
    AppendString(line, "user");
    AppendKey(line, "property");
    AppendString(line, property);
    AppendKey(line, "value");
    return line;
}

// --- SHA-256 (FIPS 180-4)

constexpr std::array<std::uint32_t, 64> kRound{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie between 1 and 31, because a shift by 32 is undefined for a 32-bit value.
constexpr std::uint32_t Rotate(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

// Folds one block of exactly 64 bytes into h. Blocks must come in message order, as each starts
// from the state the previous one left.
void Compress(std::array<std::uint32_t, 8>& h, const unsigned char* block) {
    std::array<std::uint32_t, 64> w{};
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
               std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
    // Each word depends on ones up to 16 places back, so the schedule is filled in rising order;
    // the sums wrap modulo 2^32, as the algorithm requires.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<std::uint32_t, 8> v = h;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = Rotate(v[4], 6) ^ Rotate(v[4], 11) ^ Rotate(v[4], 25);
        const std::uint32_t choose = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const std::uint32_t t1 = v[7] + s1 + choose + kRound[i] + w[i];
        const std::uint32_t s0 = Rotate(v[0], 2) ^ Rotate(v[0], 13) ^ Rotate(v[0], 22);
        const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        const std::uint32_t t2 = s0 + majority;
        // The whole right side is computed from the old values before v is assigned, so no slot is
        // overwritten too early.
        v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    for (int i = 0; i < 8; ++i)
        h[i] += v[i];
}

} // namespace

std::string Analytics::Sha256Hex(std::string_view bytes) {
    std::array<std::uint32_t, 8> h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Rounds down to full blocks: 130 bytes give 128, leaving 2 for the tail.
    std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t i = 0; i < whole; i += 64)
        Compress(h, data + i);
    // The tail, a one bit, zeros, and the length in bits as 64 bits big-endian: one or two blocks.
    std::array<unsigned char, 128> tail{};
    const std::size_t rest = bytes.size() - whole;
    // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (rest) std::memcpy(tail.data(), data + whole, rest);
    tail[rest] = 0x80;
    // The 0x80 marker and the 8-byte length need 9 bytes: a rest of 55 just fills one block, 56
    // needs a second.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
    // Fills the length from the last byte backwards: a 3-byte message has 24 bits, so tail[63]
    // becomes 24 and the seven before it 0.
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t i = 0; i < tailSize; i += 64)
        Compress(h, tail.data() + i);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // Taking the highest four bits first keeps leading zeros, so the digest is 64 characters long
    // for every input.
    for (const std::uint32_t word : h)
        for (int shift = 28; shift >= 0; shift -= 4)
            hex += kHex[(word >> shift) & 15];
    return hex;
}

Analytics::~Analytics() {
    Close();
}

// The previous file is closed first, so a failed open leaves the sink off rather than writing on
// to the old file.
bool Analytics::Open(const std::string& path) {
    Close();
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) {
        Log::Write("analytics: cannot open " + path + " for writing: " + std::strerror(errno));
        return false;
    }
    path_ = path;
    writeFailed_ = false;
    return true;
}

// May be called repeatedly: Open and the destructor both come through here, and a null file_ marks
// the sink as off. Clearing writeFailed_ lets the next file report its own first failure.
void Analytics::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    path_.clear();
    writeFailed_ = false;
}

bool Analytics::enabled() const {
    return file_ != nullptr;
}

// Expects an object still missing its outer closing brace.
void Analytics::WriteLine(std::string line) {
    if (!file_) return;
    line += "}\n";
    const bool written =
        std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
    // Only the first failure for a file is logged. The file stays open, so later lines are still
    // tried, without filling the log.
    if (!written && !writeFailed_) {
        writeFailed_ = true;
        Log::Write("analytics: cannot write to " + path_ + ": " + std::strerror(errno));
    }
}

void Analytics::SetUserId(std::string_view id) {
    SetUserProperty("userId", id);
}

void Analytics::SetUserBirthYear(int year) {
    if (!enabled()) return;
    WriteLine(UserLine("birthYear") + std::to_string(year));
}

// A named value is written as a JSON string, while the default branch writes a bare number.
void Analytics::SetUserGender(Gender gender) {
    if (!enabled()) return;
    std::string line = UserLine("gender");
    switch (gender) {
    case Gender::Male:
        AppendString(line, "male");
        break;
    case Gender::Female:
        AppendString(line, "female");
        break;
    case Gender::Unknown:
        AppendString(line, "unknown");
        break;
    default:
        // A value the service's numbering does not name is kept as the number it is.
        line += std::to_string(static_cast<int>(gender));
        break;
    }
    WriteLine(std::move(line));
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    if (!enabled()) return;
    std::string line = UserLine(name);
    AppendString(line, value);
    WriteLine(std::move(line));
}

void Analytics::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
    if (!enabled()) return;
    std::string line = "{";
    AppendKey(line, "type");
    AppendString(line, "event");
    AppendKey(line, "name");
    AppendString(line, name);
    AppendKey(line, "parameters");
    // The nested object opens with its own brace, so the first parameter gets no comma, and an
    // empty list gives {}. Names are not checked for duplicates.
    line += '{';
    for (const Parameter& p : parameters) {
        AppendKey(line, p.name);
        AppendValue(line, p.value);
    }
    line += '}';
    WriteLine(std::move(line));
}

void Analytics::LogTransaction(const Transaction& t) {
    if (!enabled()) return;
    std::string line = "{";
    AppendKey(line, "type");
    AppendString(line, "transaction");
    AppendKey(line, "productId");
    AppendString(line, t.productId);
    AppendKey(line, "amount");
    AppendNumber(line, t.amount);
    AppendKey(line, "currency");
    AppendString(line, t.currency);
    AppendSecret(line, "receipt", t.receipt);
    AppendSecret(line, "signature", t.signature);
    WriteLine(std::move(line));
}

} // namespace engine
