// Command-line options of spiralux-render.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/shell/picture_settings.h"

namespace spiralux::render {

enum class NumberFormat { Auto, Fixed, Float };

struct RenderOptions {
    PictureSettings settings{};
    NumberFormat numberFormat = NumberFormat::Auto;
    int generator = 87;
    std::string output;
    bool help = false;
};

// Parses the arguments (without the program name). On a bad option returns
// nothing and sets error to a message for the user.
std::optional<RenderOptions> parseRenderOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const renderUsage;

}  // namespace spiralux::render
