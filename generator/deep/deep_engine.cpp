/*
 * Turns a deep call into a drawn or resumed picture in stages: decimal texts become a place, the
 * place selects or computes a multi-precision reference orbit, and orbit and tables form the
 * kernel that the scan runs. Orbit and tables live in the generator state's cache, so a call with
 * an equal orbit key reuses or continues the earlier work. Tables are built only from a complete
 * orbit and are dropped when it is replaced. The kernel borrows pointers into that cache, which
 * must stay in place until the scan returns.
 */
#include "generator/deep/deep_engine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <string>

#include "generator/message_pump.h"
#include "generator/scan.h"
#include "platform/core/memory_state.h"

namespace spiralux::gen::deep {

namespace {

// Bits of the orbit for pixel size p = width / pixels: -log2(p) + 64.
long precisionFor(mpfr_srcptr width, int pixels) {
    MpfrValue p(64);
    mpfr_div_ui(p.get(), width, static_cast<unsigned long>(std::max(pixels, 1)), MPFR_RNDN);
    // MPFR's exponent goes with a mantissa in [0.5, 1), hence the + 1: width 4 over 1024 pixels
    // gives p = 2^-8 with exponent -7, so 64 + 7 + 1 = 72 bits.
    return std::max(64L, 64L - mpfr_get_exp(p.get()) + 1);
}

// Entries computed per piece: about the same time whatever the precision.
std::int64_t pieceSteps(long precision) { return std::clamp<std::int64_t>((1 << 18) / precision, 16, 65536); }

}  // namespace

std::optional<DeepPlace> readPlace(const DeepCall& call, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    MpfrValue w(128), orbitW(128), check(64);
    if (!readDecimal(call.width, w.get()) || mpfr_sgn(w.get()) <= 0) return std::nullopt;
    // Parsing at 64 bits only validates the centre; the values are dropped and the key carries the
    // texts, so no digits are lost here.
    if (!readDecimal(call.centreRe, check.get()) || !readDecimal(call.centreIm, check.get())) return std::nullopt;
    DeepPlace place;
    long bits = precisionFor(w.get(), width);
    if (call.orbitWidth != nullptr && *call.orbitWidth != '\0') {
        if (!readDecimal(call.orbitWidth, orbitW.get()) || mpfr_sgn(orbitW.get()) <= 0) return std::nullopt;
        // The finer of the two widths sets the precision, so calls of different widths can share
        // one orbit key.
        bits = std::max(bits, precisionFor(orbitW.get(), width));
    }
    const std::int32_t bound = std::clamp(call.maxIterations, 0, deepMaxIterations);
    const std::int32_t orbitBound = std::clamp(std::max(bound, call.orbitIterations), 0, deepMaxIterations);
    // A bound of 1000 asks for 1002 entries, Z(0) to Z(1001). Taking the larger of the two bounds
    // lets a call with fewer iterations keep the same key.
    place.key = OrbitKey{call.centreRe, call.centreIm, bits, std::int64_t{orbitBound} + 2};
    MpfrValue half(128);
    mpfr_div_ui(half.get(), w.get(), 2UL * static_cast<unsigned long>(width), MPFR_RNDN);
    const double pixel = mpfr_get_d(half.get(), MPFR_RNDN) * 2;
    place.wide = pixel < wideBelow;
    long exponent = 0;
    // Splitting the MPFR value directly keeps sizes that a double would flush to zero: width 4
    // over 1024 pixels gives 2^-9 = 0.5 * 2^-8.
    place.halfMantissa = mpfr_get_d_2exp(&exponent, half.get(), MPFR_RNDN);
    place.halfExponent = exponent;
    return place;
}

double largestDc(const DeepPlace& place, int width, int height) {
    // The diagonal counted in half pixels is half the diagonal in length: 800 x 600 gives 1000
    // half pixels, 1010 with the margin.
    return std::ldexp(place.halfMantissa * std::hypot(width, height) * 1.01, static_cast<int>(place.halfExponent));
}

DeepPixels pixelsFor(const DeepPlace& place, const ReferenceOrbit& orbit, int maxIterations, int width, int height,
                     const ApproximationTable* table, const WideApproximationTable* wideTable) {
    DeepPixels pixels;
    pixels.orbit = orbit.values();
    pixels.beyondFour = orbit.beyondFour();
    pixels.orbitEnd = orbit.length() - 1;
    pixels.maxIterations = std::clamp(maxIterations, 0, deepMaxIterations);
    pixels.width = width;
    pixels.height = height;
    pixels.halfMantissa = place.halfMantissa;
    pixels.halfExponent = place.halfExponent;
    pixels.wide = place.wide;
    pixels.table = table;
    pixels.wideTable = wideTable;
    // FNV-1a over the orbit's key; the pixel size is in the settings and the mantissa.
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&h](const std::string& text) {
        for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        // The closing 0xFF separates the texts, so that "1" then "23" does not feed the same bytes
        // as "12" then "3".
        h = (h ^ 0xFFu) * 1099511628211ull;
    };
    add(place.key.centreRe);
    add(place.key.centreIm);
    add(std::to_string(place.key.precision) + " " + std::to_string(place.key.wantedLength) + " " +
        std::to_string(place.halfExponent) + " " + std::to_string(std::bit_cast<std::uint64_t>(place.halfMantissa)));
    pixels.place = h;
    return pixels;
}

std::unique_ptr<WideApproximationTable> wideTableFor(const DeepPlace& place, const ReferenceOrbit& orbit, int width,
                                                     int height) {
    // Mantissa and exponent go in separately because largestDc can underflow to 0 at these depths.
    return std::make_unique<WideApproximationTable>(
        orbit.values(), orbit.length() - 1, place.halfMantissa * std::hypot(width, height) * 1.01, place.halfExponent);
}

DeepResult drawDeep(GeneratorState& st, const DeepCall& call, plat::HDC hdc, UseTable useTable) {
    const int width = st.settingsCopy.pictureWidth, height = st.settingsCopy.pictureHeight;
    if (call.newPicture != 0) st.deepStep = 0;
    const std::optional<DeepPlace> place = readPlace(call, width, height);
    if (!place) return deepBadPlace;
    if (!st.deep) st.deep = std::make_shared<DeepCache>();
    DeepCache& cache = *st.deep;
    try {
        if (!cache.orbit || !(cache.orbit->key() == place->key)) {
            // The old orbit and its tables go first, so that they are not held beside the new
            // ones.
            cache.wideTable.reset();
            cache.table.reset();
            cache.orbit.reset();
            auto orbit = std::make_unique<ReferenceOrbit>(place->key);
            const std::size_t bytes = orbit->bytesNeeded() + ApproximationTable::bytesFor(place->key.wantedLength) +
                                      (place->wide ? WideApproximationTable::bytesFor(place->key.wantedLength) : 0);
            // The new orbit is still local here, so this return leaves the cache empty.
            if (!plat::core::memoryAffordable(bytes)) return deepOutOfMemory;
            cache.orbit = std::move(orbit);
        }
        ReferenceOrbit& orbit = *cache.orbit;
        // At 72 bits a piece is 262144 / 72 = 3640 entries; from 16384 bits up it is 16.
        const std::int64_t steps = pieceSteps(place->key.precision);
        while (!orbit.extend(steps)) {
            if (call.orbitProgress != nullptr) call.orbitProgress(orbit.percentDone(), call.progressContext);
            pumpOneMessage(st);
            // The partial orbit stays in the cache, and a later call with the same key continues
            // it. The result is deepDone here too.
            if (mustStop(st)) return deepDone;
        }
        if (call.orbitProgress != nullptr) call.orbitProgress(100, call.progressContext);

        const ApproximationTable* table = nullptr;
        const WideApproximationTable* wideTable = nullptr;
        if (useTable == UseTable::yes) {
            // The double loop's table serves a wide picture too, once its
            // differences have grown into the doubles' range.
            const double dcMax = largestDc(*place, width, height);
            if (!cache.table || cache.tableDcMax != dcMax || cache.tableDcExponent != place->halfExponent ||
                (place->wide && !cache.wideTable)) {
                // Both tables are freed before either is rebuilt, which limits the peak memory.
                cache.table.reset();
                cache.wideTable.reset();
                cache.table = std::make_unique<ApproximationTable>(orbit.values(), orbit.length() - 1, dcMax);
                if (place->wide) cache.wideTable = wideTableFor(*place, orbit, width, height);
                cache.tableDcMax = dcMax;
                cache.tableDcExponent = place->halfExponent;
            }
            table = cache.table.get();
            if (place->wide) wideTable = cache.wideTable.get();
        }
        const DeepPixels pixels = pixelsFor(*place, orbit, call.maxIterations, width, height, table, wideTable);
        const ScanArguments args{0, 0, 0, 0, call.colourCount, call.newPicture, hdc};
        ScanDeep(st, args, pixels);
    } catch (const std::bad_alloc&) {
        // An allocation failure in the orbit, the tables or the scan empties the cache, so the
        // next call starts from a new orbit.
        cache.wideTable.reset();
        cache.table.reset();
        cache.orbit.reset();
        return deepOutOfMemory;
    }
    return deepDone;
}

}  // namespace spiralux::gen::deep
