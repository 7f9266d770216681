/*
 * Brightens the pixels of a 32-bit surface in place, either with one colour shaped by a plane of
 * alpha bytes or with a ready picture. Both entry points run in the same order: check the layout,
 * cut the area down to the surface, lock if SDL asks for it, add row by row, unlock. The tinted
 * path first works out a 256-entry table, so each pixel costs a lookup and a saturating add. No
 * state is kept between calls, and a false return means no pixel was changed, so the caller can
 * draw another way without adding twice.
 */
#include "engine/sdl/SdlGlowBlender.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// What SDL's additive blit adds for each alpha of a white picture tinted by `color`: the tint,
// then the alpha modulation, then the colour scaled by the alpha, each rounded down.
std::array<std::uint32_t, 256> AddedByAlpha(SDL_Color color) {
    std::array<std::uint32_t, 256> lut{};
    for (std::uint32_t a = 0; a < 256; ++a) {
        // With colour (200, 100, 50, 128) and a = 128, alpha is 64 and the entry is (50, 25, 12).
        // Its top byte stays 0, which is what lets AddRow add whole pixels without touching the
        // target's alpha.
        const std::uint32_t alpha = a * color.a / 255;
        const std::uint32_t r = color.r * alpha / 255, g = color.g * alpha / 255, b = color.b * alpha / 255;
        lut[a] = r << 16 | g << 8 | b;
    }
    return lut;
}

std::uint32_t AddSaturated(std::uint32_t d, std::uint32_t s) {
    std::uint32_t out = d & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        // Each channel is summed apart and capped, so 200 + 100 gives 255 and carries nothing into
        // its neighbour.
        const std::uint32_t sum = ((d >> shift) & 0xFF) + ((s >> shift) & 0xFF);
        out |= (sum > 255 ? 255 : sum) << shift;
    }
    return out;
}

void AddRow(std::uint32_t* dst, const std::uint8_t* alpha, int n, const std::array<std::uint32_t, 256>& lut) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= n; x += 4) {
        // The intrinsic takes its highest lane first, hence the descending indices: pixel x lands
        // in the lowest lane.
        const __m128i s = _mm_set_epi32(int(lut[alpha[x + 3]]), int(lut[alpha[x + 2]]),
                                        int(lut[alpha[x + 1]]), int(lut[alpha[x]]));
        auto* p = reinterpret_cast<__m128i*>(dst + x);
        _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), s));
    }
#endif
    // Takes the last n % 4 pixels after the vector loop, or the whole row without SSE2.
    for (; x < n; ++x)
        dst[x] = AddSaturated(dst[x], lut[alpha[x]]);
}

// The source's alpha is left out: an additive copy keeps the screen's own.
void AddOpaqueRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= n; x += 4) {
        auto* p = reinterpret_cast<__m128i*>(dst + x);
        const __m128i s = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), colour);
        _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), s));
    }
#endif
    for (; x < n; ++x)
        dst[x] = AddSaturated(dst[x], src[x]);
}

} // namespace

bool SdlGlowBlender::Supports(const SDL_Surface* target) {
    const SDL_PixelFormat* f = target ? target->format : nullptr;
    return f && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
           f->Bmask == 0x000000FFu;
}

bool SdlGlowBlender::Add(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& at,
                         const std::uint8_t* alpha, SDL_Color color) {
    if (!alpha || !Supports(target)) return false;
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect area;
    // An empty overlap counts as success: there is nothing to add.
    if (!SDL_IntersectRect(&clip, &whole, &area) || !SDL_IntersectRect(&area, &at, &area)) return true;
    const auto lut = AddedByAlpha(color);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch);
        // The area lies inside `at`, so both offsets are non-negative; with at.x = -3 and area.x =
        // 0 each row starts 3 bytes in.
        const std::uint8_t* plane =
            alpha + std::size_t(y - at.y) * std::size_t(at.w) + std::size_t(area.x - at.x);
        AddRow(row + area.x, plane, area.w, lut);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

bool SdlGlowBlender::AddOpaque(SDL_Surface* target, const SDL_Rect& clip, const std::uint32_t* pixels,
                               int pitch) {
    if (!pixels || !Supports(target)) return false;
    const SDL_Rect whole{0, 0, target->w, target->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&clip, &whole, &area)) return true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch);
        // This pitch counts pixels, while the surface's own counts bytes.
        AddOpaqueRow(row + area.x, pixels + std::size_t(y) * std::size_t(pitch) + std::size_t(area.x),
                     area.w);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

} // namespace engine
