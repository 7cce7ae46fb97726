#pragma once
// Pixel images (8-bit RGBA, rows top to bottom) with PNG/JPEG decoding and PNG encoding through stb,
// so the headless build reads and writes pictures without a window.
//
//   auto img = DecodeImage(bytes);                 // std::nullopt for unreadable data
//   if (!SavePng("/tmp/shot.png", *img)) ...
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestro::engine {

struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    bool Empty() const { return width <= 0 || height <= 0; }
    static ImageData Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // Pixel as 0xRRGGBBAA (out-of-range coordinates give 0).
    uint32_t At(int x, int y) const;
};

// Refuses images larger than this many pixels per side (hostile or corrupt files).
constexpr int kMaxImageSide = 8192;

std::optional<ImageData> DecodeImage(const std::vector<uint8_t>& bytes);
// Only a PNG no larger than `maxSide` per side; std::nullopt for anything else, checked before decoding.
std::optional<ImageData> DecodePng(const std::vector<uint8_t>& bytes, int maxSide = kMaxImageSide);
std::optional<ImageData> LoadImageFile(const std::string& path);
std::vector<uint8_t> EncodePng(const ImageData& image);
// Writes atomically (temporary file, then rename); false on failure.
bool SavePng(const std::string& path, const ImageData& image);

}  // namespace kestro::engine
