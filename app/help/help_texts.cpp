/*
 * Carries the help texts in shifted form and converts them in both directions. StoredText shifts
 * each literal during compilation, storedHelpTexts copies the results into strings, and shiftText
 * later changes those strings in place. Both sides rely on readingShift, and byte arithmetic wraps
 * at 256, so a shift and its complement cancel out.
 */
#include "app/help/help_texts.h"

#include <array>
#include <cstddef>
#include <string>

#include "app/core/program_state.h"

namespace spiralux {

namespace {

// A readable text in its stored form, shifted as the program is built.
template <std::size_t N>
struct StoredText {
    std::array<char, N> bytes{};
    consteval StoredText(const char (&readable)[N]) {
        // Stops before the literal's terminator, which stays 0 from the initializer.
        for (std::size_t i = 0; i + 1 < N; ++i) {
            const auto byte = static_cast<unsigned char>(readable[i]);
            // In a consteval constructor, reaching a throw is a compile error.
            if (byte == 0 || byte >= 128) throw "help texts are plain ASCII";  // refused at build time
            // Adds 73 to the byte: 'A' (65) is stored as 138, and shiftText's 183 makes 321, which
            // wraps to 65 again. ASCII 1 to 127 becomes 74 to 200, so no stored byte ends the text
            // early.
            bytes[i] = static_cast<char>(static_cast<unsigned char>(byte + 256 - readingShift));
        }
    }
    // N counts the terminator, which the string must not contain as a character.
    std::string text() const { return std::string(bytes.data(), N - 1); }
};

constexpr StoredText disclaimer(
    "Spiralux is provided as it is, without warranty of any kind, expressed or implied, "
    "including the implied warranties of fitness for a particular purpose.\n\n"
    "You use the program at your own risk. Its authors are not liable for any damage "
    "that comes from using it or from being unable to use it, including lost pictures, "
    "lost films, lost time or lost data.\n\n"
    "Deep zooms and long films take much memory and time: save your work.");

constexpr StoredText terms(
    "Spiralux draws the Mandelbrot set, lets you zoom into it, and makes zoom films of it.\n\n"
    "You may use the program free of charge, at home, at school or at work.\n\n"
    "You may copy it and give copies to others, as long as you give it whole and "
    "unchanged, together with these terms, and ask nothing for it beyond the cost of the copy.\n\n"
    "The pictures and films you make with Spiralux are yours to use as you like.\n\n"
    "Spiralux comes without any warranty: read the Disclaimer in the Help menu.");

constexpr StoredText author(
    "Spiralux\n"
    "Mandelbrot Fractal generator + zoom movies\n\n"
    "written by the Spiralux developers");

constexpr StoredText authorLine("Made in C++ for the Linux desktop");

}  // namespace

char* shiftText(char* text, int direction) {
    const unsigned amount = direction == 0 ? readingShift : 256 - readingShift;
    for (char* c = text; *c != '\0'; ++c)
        *c = static_cast<char>(static_cast<unsigned char>(static_cast<unsigned char>(*c) + amount));
    return text;
}

HelpTexts storedHelpTexts() {
    // Values follow the member order of HelpTexts; the final false marks the texts as stored.
    return HelpTexts{disclaimer.text(), terms.text(), author.text(), authorLine.text(), false};
}

}  // namespace spiralux
