#pragma once
// A running FNV-1a hash of plain values: enough to tell whether what decides some pixels changed.
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

class Hash {
  public:
    // Values without padding only (floats, colours, points, pointers): padding bytes are noise.
    template <class T> Hash& Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        return AddBytes(bytes, sizeof(T));
    }
    Hash& AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            h_ = (h_ ^ bytes[i]) * 1099511628211ull;
        return *this;
    }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 14695981039346656037ull;
};

} // namespace engine
