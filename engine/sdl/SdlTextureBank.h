#pragma once
// The renderer's pictures: the game's art table and the shapes the backend makes itself (the soft
// glow of a light, at each size it is drawn, and the round slider handle). Kept as images too, so
// every texture can be made again after the device is lost.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Media.h"

namespace engine {

class SdlTextureBank {
public:
    SdlTextureBank(SDL_Renderer* renderer, std::vector<Image> art);
    ~SdlTextureBank();
    SdlTextureBank(const SdlTextureBank&) = delete;
    SdlTextureBank& operator=(const SdlTextureBank&) = delete;

    // None for kNoTexture or an index outside the table.
    SDL_Texture* art(TextureId id) const;
    // The same picture's pixels, for drawing it by our own loop.
    const Image* image(TextureId id) const { return id < art_.size() ? &art_[id] : nullptr; }
    // A glow exactly `diameter` pixels across (capped), so it is blended without scaling. Its
    // alpha plane, diameter x diameter bytes, goes to `alpha` when asked (none when capped).
    SDL_Texture* glow(int diameter, const std::uint8_t** alpha = nullptr);
    // Between frames: forgets the glow sizes not used since the last call once there are many
    // (a zoom asks for a new size every frame). Textures handed out stay valid until then.
    void Trim();
    SDL_Texture* disc() const { return disc_; }

    // After a device reset every texture is gone; make them again.
    void Reload();

    static constexpr int kMaxGlowDiameter = 512;
    // Alpha of the glow at a distance from its centre, in radii: bright middle, soft edge.
    static float GlowFalloff(float r);

private:
    void Release();
    SDL_Texture* Upload(const Image& image, SDL_BlendMode mode) const;

    SDL_Renderer* renderer_;
    std::vector<Image> art_;
    std::vector<SDL_Texture*> textures_;
    struct Glow {
        SDL_Texture* texture;
        std::vector<std::uint8_t> alpha;
        bool used;
    };
    std::map<int, Glow> glows_;
    SDL_Texture* disc_ = nullptr;
};

} // namespace engine
