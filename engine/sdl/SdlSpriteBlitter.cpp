#include "engine/sdl/SdlSpriteBlitter.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/sdl/SdlGlowBlender.h"

namespace engine {
namespace {

// x / 255 rounded down, for x up to 255 * 255: (x + 1 + x / 256) / 256.
std::uint32_t Div255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// What SDL's blit takes from a picture's pixel: the colour and alpha modulated, then the colour
// scaled by the alpha, each rounded down.
std::uint32_t TintedPixel(const std::uint8_t* rgba, SDL_Color c) {
    std::uint32_t r = rgba[0] * c.r / 255, g = rgba[1] * c.g / 255, b = rgba[2] * c.b / 255;
    const std::uint32_t a = rgba[3] * c.a / 255;
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    return a << 24 | r << 16 | g << 8 | b;
}

std::uint32_t Blend(std::uint32_t d, std::uint32_t s, bool keepsAlpha) {
    const std::uint32_t inverse = 255 - (s >> 24);
    const auto channel = [&](int shift) {
        return ((s >> shift) & 0xFF) + Div255(inverse * ((d >> shift) & 0xFF));
    };
    const std::uint32_t rgb = channel(16) << 16 | channel(8) << 8 | channel(0);
    return keepsAlpha ? channel(24) << 24 | rgb : rgb;
}

// The part of the picture and of the target that SDL's scaled blit works on once the clip cuts
// the rectangle: the source edges moved by the cut over the scale, then rounded.
struct Span {
    int src0, srcLength, dst0, dstLength;
    bool sure; // false where a cut edge falls on a half pixel, which SDL may round either way
};

bool OnAHalf(double v) {
    return std::abs(v - std::floor(v) - 0.5) < 1e-6;
}

Span Clipped(int srcSize, int at, int size, int clip0, int clipSize) {
    const double scale = double(size) / srcSize;
    double dst0 = at - clip0, dst1 = dst0 + size - 1, src0 = 0, src1 = srcSize - 1;
    if (dst0 < 0) {
        src0 -= dst0 / scale;
        dst0 = 0;
    }
    if (dst1 >= clipSize) {
        src1 -= (dst1 - clipSize + 1) / scale;
        dst1 = clipSize - 1;
    }
    return {int(std::round(src0)), int(std::round(src1 + 1 - src0)), int(std::round(dst0 + clip0)),
            int(std::round(dst1 - dst0 + 1)), !OnAHalf(src0) && !OnAHalf(src1 + 1 - src0)};
}

#if defined(__SSE2__)
// x / 255 rounded down in each 16-bit lane, as Div255: x * 0x8081 / 2^23 is exact for every 16-bit x.
__m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Blend for four pixels at once: each premultiplied source pixel over the target by what its own
// alpha leaves.
void BlendFourOver(std::uint32_t* pixels, const std::uint32_t (&source)[4], bool keepsAlpha) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    auto* p = reinterpret_cast<__m128i*>(pixels);
    const __m128i d = _mm_loadu_si128(p);
    const auto over = [&](__m128i s16, __m128i d16) {
        // Each pixel's alpha (its fourth lane) into all four of its lanes, then what it leaves.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        return _mm_add_epi16(s16, Div255(_mm_mullo_epi16(d16, _mm_sub_epi16(full, alpha))));
    };
    __m128i out = _mm_packus_epi16(over(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                   over(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    if (!keepsAlpha) out = _mm_and_si128(out, _mm_set1_epi32(0x00FFFFFF));
    _mm_storeu_si128(p, out);
}

// Four pixels of the fill at once, the same arithmetic: the channel times what the colour leaves,
// over 255 rounded down, plus the colour.
void BlendFour(std::uint32_t* pixels, std::uint32_t inverse, const std::uint32_t (&added)[4],
               bool keepsAlpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i times = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i colour = _mm_set1_epi32(
        static_cast<int>((keepsAlpha ? added[3] << 24 : 0) | added[2] << 16 | added[1] << 8 | added[0]));
    const auto scaled = [&](__m128i channels) { return Div255(_mm_mullo_epi16(channels, times)); };
    auto* p = reinterpret_cast<__m128i*>(pixels);
    const __m128i d = _mm_loadu_si128(p);
    __m128i out = _mm_packus_epi16(scaled(_mm_unpacklo_epi8(d, zero)), scaled(_mm_unpackhi_epi8(d, zero)));
    out = _mm_add_epi8(out, colour);
    if (!keepsAlpha) out = _mm_and_si128(out, _mm_set1_epi32(0x00FFFFFF));
    _mm_storeu_si128(p, out);
}
#endif

// `draw(row, width)` for each row of the rectangle within the clip and the surface, the surface
// locked as SDL asks; false when it cannot be.
template <class Draw>
bool ForRowsWithin(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, Draw&& draw) {
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&clip, &whole, &area) || !SDL_IntersectRect(&area, &rect, &area)) return true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    for (int y = area.y; y < area.y + area.h; ++y)
        draw(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                              std::size_t(y) * std::size_t(target->pitch)) +
                 area.x,
             area.w);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

} // namespace

bool SdlSpriteBlitter::Supports(const SDL_Surface* target) {
    return SdlGlowBlender::Supports(target) &&
           (target->format->Amask == 0 || target->format->Amask == 0xFF000000u);
}

const SdlSpriteBlitter::Tinted& SdlSpriteBlitter::TintedFor(const Image& picture, SDL_Color color) {
    const Key key{&picture, std::uint32_t(color.r) << 24 | color.g << 16 | color.b << 8 | color.a};
    auto [it, fresh] = tinted_.try_emplace(key);
    Tinted& t = it->second;
    if (fresh) {
        t.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
        for (std::size_t i = 0; i < t.pixels.size(); ++i)
            t.pixels[i] = TintedPixel(&picture.rgba[i * 4], color);
        bytes_ += t.pixels.size() * sizeof(std::uint32_t);
    }
    t.lastUse = trims_;
    return t;
}

bool SdlSpriteBlitter::Blit(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& at,
                            const Image& picture, SDL_Color color) {
    if (!Supports(target) || at.w <= 0 || at.h <= 0 || picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() < std::size_t(picture.width) * std::size_t(picture.height) * 4)
        return false;
    if (at.x < 0 || at.y < 0 || at.x + at.w > target->w || at.y + at.h > target->h) return false;
    if (at.w == picture.width && at.h == picture.height) return false;
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect within;
    if (!SDL_IntersectRect(&clip, &whole, &within)) return true;
    const Span x = Clipped(picture.width, at.x, at.w, within.x, within.w);
    const Span y = Clipped(picture.height, at.y, at.h, within.y, within.h);
    if (!x.sure || !y.sure) return false;
    SDL_Rect dst{x.dst0, y.dst0, x.dstLength, y.dstLength};
    if (x.srcLength <= 0 || y.srcLength <= 0 || !SDL_IntersectRect(&within, &dst, &dst)) return true;

    const Tinted& tinted = TintedFor(picture, color);
    const bool keepsAlpha = target->format->Amask != 0;
    // SDL's nearest-neighbour steps in 16.16 fixed point, from the middle of the first step.
    const std::uint64_t stepX = (std::uint64_t(x.srcLength) << 16) / std::uint64_t(dst.w);
    const std::uint64_t stepY = (std::uint64_t(y.srcLength) << 16) / std::uint64_t(dst.h);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    std::uint64_t posY = stepY / 2;
    for (int row = 0; row < dst.h; ++row, posY += stepY) {
        const std::uint32_t* src =
            tinted.pixels.data() +
            (std::size_t(y.src0) + std::size_t(posY >> 16)) * std::size_t(picture.width) +
            std::size_t(x.src0);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                     std::size_t(dst.y + row) * std::size_t(target->pitch)) +
                    dst.x;
        std::uint64_t posX = stepX / 2;
        int col = 0;
#if defined(__SSE2__)
        for (; col + 4 <= dst.w; col += 4) {
            std::uint32_t four[4];
            for (std::uint32_t& p : four) {
                p = src[posX >> 16];
                posX += stepX;
            }
            BlendFourOver(out + col, four, keepsAlpha);
        }
#endif
        for (; col < dst.w; ++col, posX += stepX)
            out[col] = Blend(out[col], src[posX >> 16], keepsAlpha);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

bool SdlSpriteBlitter::BlendFill(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect,
                                 SDL_Color color) {
    if (!Supports(target)) return false;
    // One colour over every pixel: what each channel's value becomes, worked out once.
    const std::uint32_t a = color.a, inverse = 255 - a;
    const std::uint32_t added[4] = {color.b * a / 255, color.g * a / 255, color.r * a / 255, a};
    std::uint32_t lut[4][256];
    for (int channel = 0; channel < 4; ++channel)
        for (std::uint32_t v = 0; v < 256; ++v)
            lut[channel][v] = (added[channel] + Div255(inverse * v)) << (8 * channel);
    const bool keepsAlpha = target->format->Amask != 0;
    return ForRowsWithin(target, clip, rect, [&](std::uint32_t* row, int width) {
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= width; x += 4)
            BlendFour(row + x, inverse, added, keepsAlpha);
#endif
        for (; x < width; ++x) {
            const std::uint32_t d = row[x];
            const std::uint32_t rgb = lut[0][d & 0xFF] | lut[1][(d >> 8) & 0xFF] | lut[2][(d >> 16) & 0xFF];
            row[x] = keepsAlpha ? rgb | lut[3][d >> 24] : rgb;
        }
    });
}

bool SdlSpriteBlitter::Fill(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect,
                            SDL_Color color) {
    if (!Supports(target)) return false;
    const std::uint32_t pixel = SDL_MapRGBA(target->format, color.r, color.g, color.b, color.a);
    return ForRowsWithin(target, clip, rect,
                         [&](std::uint32_t* row, int width) { std::fill_n(row, width, pixel); });
}

void SdlSpriteBlitter::Trim() {
    if (bytes_ > kTintBudget) {
        std::vector<std::pair<std::uint64_t, Key>> old;
        for (const auto& [key, t] : tinted_)
            if (t.lastUse < trims_) old.emplace_back(t.lastUse, key);
        std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < old.size() && bytes_ > kTintBudget; ++i) {
            const auto it = tinted_.find(old[i].second);
            bytes_ -= it->second.pixels.size() * sizeof(std::uint32_t);
            tinted_.erase(it);
        }
    }
    ++trims_;
}

} // namespace engine
