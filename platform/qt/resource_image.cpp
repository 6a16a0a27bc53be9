/*
 * Turns registered pixel data into Qt images; whatever cannot be shown comes back as a null image,
 * so callers test isNull() first.
 */
#include "platform/qt/resource_image.h"

#include <cstring>

namespace plat::qt {

QImage toImage(const ImageResource& resource) {
    const int w = resource.width;
    const int h = resource.height;
    if (w <= 0 || h <= 0 || w > 1024 || h > 1024) return {};
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (resource.pixels.size() < count) return {};
    QImage image(w, h, QImage::Format_ARGB32);
    // Copied row by row because QImage sets its own line stride, while the source rows are packed:
    // row y starts at y * w.
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), resource.pixels.data() + static_cast<std::size_t>(y) * w,
                    static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    return image;
}

QImage programIcon(const std::string& name) {
    const auto& icons = registeredResources().icons;
    if (icons.empty()) return {};
    auto it = icons.find(name);
    return toImage(it != icons.end() ? it->second : icons.begin()->second);
}

}  // namespace plat::qt
