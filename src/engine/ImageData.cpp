/*
 * Converts between encoded pictures and flat RGBA arrays in memory, with thin file wrappers around
 * that. Successful decodes all go through DecodeImage, which bounds the input, drops empty PNG
 * data chunks, checks the dimensions and only then lets stb produce pixels. DecodePng puts a
 * signature test and the caller's size limit in front, so its header is read twice. Stb is
 * compiled in here without its stdio functions, since files are read and written by this code's
 * own means.
 */
#include "engine/ImageData.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "engine/AtomicFile.h"

namespace kestro::engine {

// A negative side counts as 0 and gives an image without pixels.
ImageData ImageData::Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    ImageData img;
    img.width = std::max(0, w);
    img.height = std::max(0, h);
    img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = r;
        img.rgba[i + 1] = g;
        img.rgba[i + 2] = b;
        img.rgba[i + 3] = a;
    }
    return img;
}

// Red lands in the top byte: 1, 2, 3, 255 give 0x010203FF. At width 10, pixel (3, 2) starts at
// byte (2 * 10 + 3) * 4 = 92.
uint32_t ImageData::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A PNG without its empty data chunks, or none when it has none (or its chunks do not read). An empty
// first data chunk carries nothing, but the decoder copies it into a buffer it has not made yet.
std::optional<std::vector<uint8_t>> WithoutEmptyPngData(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 8 || !std::equal(kPngSignature, kPngSignature + 8, bytes.begin())) return std::nullopt;
    std::vector<std::pair<size_t, size_t>> empty;  // each empty data chunk's start and size
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence the 12
    // bytes besides `length`.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint32_t length = ReadBigEndian32(&bytes[at]);
        // The loop condition guarantees that this subtraction cannot wrap. A chunk running past
        // the end stops the walk, but empty ones found before it are still removed.
        if (length > bytes.size() - at - 12) break;
        if (length == 0 && std::equal(&bytes[at + 4], &bytes[at + 8], "IDAT")) empty.emplace_back(at, 12);
        at += 12 + size_t(length);
    }
    if (empty.empty()) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(bytes.size());
    size_t from = 0;
    // Copies the stretches between empty chunks: with one at 33, bytes 0 to 32 and those from 45
    // on are kept.
    for (const auto& [start, size] : empty) {
        out.insert(out.end(), bytes.begin() + std::ptrdiff_t(from), bytes.begin() + std::ptrdiff_t(start));
        from = start + size;
    }
    out.insert(out.end(), bytes.begin() + std::ptrdiff_t(from), bytes.end());
    return out;
}

}  // namespace

std::optional<ImageData> DecodeImage(const std::vector<uint8_t>& original) {
    // The cap of 2^30 bytes also keeps the int conversions below exact.
    if (original.empty() || original.size() > size_t(1) << 30) return std::nullopt;
    const std::optional<std::vector<uint8_t>> stripped = WithoutEmptyPngData(original);
    const std::vector<uint8_t>& bytes = stripped ? *stripped : original;
    int w = 0, h = 0, comp = 0;
    // Check the header first: hostile files may claim enormous sizes.
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &comp)) return std::nullopt;
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return std::nullopt;
    // The final 4 asks for four channels whatever `comp` reports, so the buffer holds w * h * 4
    // bytes even for a grey picture.
    unsigned char* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &comp, 4);
    if (!px) return std::nullopt;
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba.assign(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
    return img;
}

std::optional<ImageData> DecodePng(const std::vector<uint8_t>& bytes, int maxSide) {
    if (bytes.size() < 8 || !std::equal(kPngSignature, kPngSignature + 8, bytes.begin())) return std::nullopt;
    if (bytes.size() > size_t(1) << 30) return std::nullopt;
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &comp)) return std::nullopt;
    // The smaller limit applies to each side: with maxSide 256, 256 by 256 passes and 257 by 10
    // does not.
    if (w <= 0 || h <= 0 || w > std::min(maxSide, kMaxImageSide) || h > std::min(maxSide, kMaxImageSide))
        return std::nullopt;
    return DecodeImage(bytes);
}

std::optional<ImageData> LoadImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeImage(bytes);
}

std::vector<uint8_t> EncodePng(const ImageData& image) {
    std::vector<uint8_t> out;
    // Pixel data shorter than the dimensions claim would make stb read past its end; the result
    // stays empty instead.
    if (image.Empty() || image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) return out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            auto* d = static_cast<uint8_t*>(data);
            v->insert(v->end(), d, d + size);
        },
        &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return out;
}

bool SavePng(const std::string& path, const ImageData& image) {
    std::vector<uint8_t> bytes = EncodePng(image);
    // Stops before writing, so a failed encode does not replace an existing file with an empty
    // one.
    if (bytes.empty()) return false;
    return WriteFileAtomically(path,
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace kestro::engine
