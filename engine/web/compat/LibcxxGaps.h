#pragma once
// Pieces of C++20 that the web build's C++ library (libc++ 13, shipped with Debian's emscripten
// 3.1.6) does not have yet: std::bit_cast, and std::from_chars / std::to_chars for float and double.
// The web build includes this header before every source; it turns itself off once the library
// brings its own. Behaviour follows the standard: from_chars takes no leading space, '+' or hex
// prefix, and to_chars writes the shortest text that reads back as the same value.
#include <version>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

namespace lampfall_compat {

inline bool StartsWithNoCase(const char* first, const char* last, const char* word) {
    const size_t n = strlen(word);
    if (size_t(last - first) < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (tolower(static_cast<unsigned char>(first[i])) != word[i]) return false;
    return true;
}

// The end of the longest prefix of [first, last) that from_chars reads as a number; first if none.
inline const char* NumberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (StartsWithNoCase(p, last, "infinity")) return p + 8;
    if (StartsWithNoCase(p, last, "inf")) return p + 3;
    if (StartsWithNoCase(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (isalnum(static_cast<unsigned char>(*q)) || *q == '_'))
                ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    const auto digits = [&](const char* q) {
        while (q != last && *q >= '0' && *q <= '9')
            ++q;
        return q;
    };
    const char* whole = digits(p);
    bool any = whole != p;
    p = whole;
    if (p != last && *p == '.') {
        const char* fraction = digits(p + 1);
        any = any || fraction != p + 1;
        p = fraction;
    }
    if (!any) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* exponent = digits(q);
        if (exponent != q) p = exponent;
    }
    return p;
}

template <class T> from_chars_result FromChars(const char* first, const char* last, T& value) {
    const char* end = NumberEnd(first, last);
    if (end == first) return {first, errc::invalid_argument};
    const string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const T parsed = is_same_v<T, float> ? strtof(text.c_str(), &stop) : strtod(text.c_str(), &stop);
    if (errno == ERANGE) return {end, errc::result_out_of_range};
    value = parsed;
    return {end, errc()};
}

// The fewest significant digits that read back as the value, in the shorter of fixed and
// scientific notation (fixed on a tie), as std::to_chars without a format does.
template <class T> to_chars_result ToChars(char* first, char* last, T value) {
    char text[64];
    if (isnan(value)) {
        snprintf(text, sizeof text, "%snan", signbit(value) ? "-" : "");
    } else if (isinf(value)) {
        snprintf(text, sizeof text, "%sinf", value < 0 ? "-" : "");
    } else if (value == 0) {
        snprintf(text, sizeof text, "%s0", signbit(value) ? "-" : "");
    } else {
        char scientific[40];
        int precision = 1;
        for (; precision < numeric_limits<T>::max_digits10; ++precision) {
            snprintf(scientific, sizeof scientific, "%.*e", precision - 1, static_cast<double>(value));
            const T back = is_same_v<T, float> ? strtof(scientific, nullptr) : strtod(scientific, nullptr);
            if (back == value) break;
        }
        snprintf(scientific, sizeof scientific, "%.*e", precision - 1, static_cast<double>(value));
        // scientific: [-]d[.ddd]e[+-]xx
        const bool negative = scientific[0] == '-';
        const char* mantissa = scientific + (negative ? 1 : 0);
        const char* e = strchr(mantissa, 'e');
        const int exponent = atoi(e + 1);
        string digitsOnly;
        for (const char* c = mantissa; c != e; ++c)
            if (*c != '.') digitsOnly += *c;
        const int count = static_cast<int>(digitsOnly.size());
        string fixed = negative ? "-" : "";
        if (exponent >= count - 1) {
            fixed += digitsOnly + string(size_t(exponent - (count - 1)), '0');
        } else if (exponent >= 0) {
            fixed +=
                digitsOnly.substr(0, size_t(exponent + 1)) + "." + digitsOnly.substr(size_t(exponent + 1));
        } else {
            fixed += "0." + string(size_t(-exponent - 1), '0') + digitsOnly;
        }
        const string sci = scientific;
        const string& shorter = fixed.size() <= sci.size() ? fixed : sci;
        snprintf(text, sizeof text, "%s", shorter.c_str());
    }
    const size_t length = strlen(text);
    if (size_t(last - first) < length) return {last, errc::value_too_large};
    memcpy(first, text, length);
    return {first + length, errc()};
}

} // namespace lampfall_compat

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return lampfall_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return lampfall_compat::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return lampfall_compat::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return lampfall_compat::ToChars(first, last, value);
}

} // namespace std

#endif
