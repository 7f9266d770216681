/*
 * Makes textures from images and owns them until Release or Trim destroys them. Reload uploads the
 * art and the disc together, while a glow is computed and uploaded when its diameter is first
 * asked for, then kept in glows_ with its alpha plane. Radial draws both round shapes as white
 * pixels whose alpha depends on the distance from the centre.
 */
#include "engine/sdl/SdlTextureBank.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/SdlTextureCount.h"
namespace engine {
namespace {

constexpr std::size_t kMaxGlowSizes = 16;

Image Radial(int diameter, float (*alphaAt)(float r, float radius)) {
    Image image{.width = diameter, .height = diameter, .rgba = {}};
    image.rgba.assign(std::size_t(diameter) * std::size_t(diameter) * 4, 255);
    const float radius = diameter / 2.0f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            // Distances run from pixel centres: at diameter 2 each pixel lies 0.707 from the
            // centre with radius 1, so the glow's alpha is 0.25, stored as 64.
            const float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
            const float a = alphaAt(std::sqrt(dx * dx + dy * dy), radius);
            image.rgba[(std::size_t(y) * std::size_t(diameter) + std::size_t(x)) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        }
    return image;
}

Image GlowImage(int diameter) {
    return Radial(diameter, [](float d, float radius) { return SdlTextureBank::GlowFalloff(d / radius); });
}

// Antialiased edge one pixel wide.
Image DiscImage() {
    return Radial(64, [](float d, float radius) { return radius - d + 0.5f; });
}

} // namespace

float SdlTextureBank::GlowFalloff(float r) {
    // The corners of the square picture lie beyond the radius, where squaring a negative k would
    // brighten the glow again: r = 1.2 would give 0.19.
    if (r >= 1) return 0;
    const float k = 1 - r * r;
    return k * k;
}

SdlTextureBank::SdlTextureBank(SDL_Renderer* renderer, std::vector<Image> art)
    : renderer_(renderer), art_(std::move(art)) {
    Reload();
}

SdlTextureBank::~SdlTextureBank() {
    Release();
}

void SdlTextureBank::Release() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
    for (auto& [size, g] : glows_)
        SDL_DestroyTexture(g.texture);
    glows_.clear();
    if (disc_) SDL_DestroyTexture(disc_);
    disc_ = nullptr;
}

void SdlTextureBank::Reload() {
    Release();
    textures_.reserve(art_.size());
    // A picture that fails to upload still takes its place as null, so a TextureId indexes
    // textures_ and art_ alike.
    for (const Image& image : art_)
        textures_.push_back(Upload(image, SDL_BLENDMODE_BLEND));
    disc_ = Upload(DiscImage(), SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlTextureBank::Upload(const Image& image, SDL_BlendMode mode) const {
    // The surface borrows the image's pixels without a copy, so a shorter buffer would be read
    // past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
        return nullptr;
    // Converted once to the renderer's own format, so drawing needs no conversion.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Texture* texture = SdlTextureCount::FromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    return texture;
}

SDL_Texture* SdlTextureBank::art(TextureId id) const {
    return id < textures_.size() ? textures_[id] : nullptr;
}

SDL_Texture* SdlTextureBank::glow(int diameter, const std::uint8_t** alpha) {
    // Taken before the clamp: a request for 700 gets the 512 texture and a null alpha, as the
    // plane does not match the size asked for.
    const bool capped = diameter > kMaxGlowDiameter;
    diameter = std::clamp(diameter, 2, kMaxGlowDiameter);
    auto it = glows_.find(diameter);
    if (it == glows_.end()) {
        const Image image = GlowImage(diameter);
        SDL_Texture* texture = Upload(image, SDL_BLENDMODE_ADD);
        if (!texture) return nullptr;
        std::vector<std::uint8_t> plane(std::size_t(diameter) * std::size_t(diameter));
        for (std::size_t i = 0; i < plane.size(); ++i)
            plane[i] = image.rgba[i * 4 + 3];
        it = glows_.emplace(diameter, Glow{texture, std::move(plane), false}).first;
    }
    it->second.used = true;
    if (alpha) *alpha = capped ? nullptr : it->second.alpha.data();
    return it->second.texture;
}

void SdlTextureBank::Trim() {
    // With 20 sizes kept and 5 used since the last call, 15 go; sizes in use stay even beyond the
    // limit. The flags are cleared on every call, whatever the count.
    if (glows_.size() > kMaxGlowSizes)
        std::erase_if(glows_, [](auto& entry) {
            if (entry.second.used) return false;
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
    for (auto& [size, g] : glows_)
        g.used = false;
}

} // namespace engine
