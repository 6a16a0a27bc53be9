// The reference orbit of a deep picture: Z(m+1) = Z(m)^2 + C from Z(0) = 0 at
// the picture's centre C, iterated in MPFR and kept as doubles, computed in
// pieces so that the interface stays alive and a stop can interrupt it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generator/deep/mpfr_value.h"

namespace spiralux::gen::deep {

// What identifies an orbit: two orbits with the same key hold the same values.
struct OrbitKey {
    std::string centreRe, centreIm;
    long precision = 0;             // bits of the MPFR iteration
    std::int64_t wantedLength = 0;  // entries Z(0) ... Z(wantedLength - 1) at most
    bool operator==(const OrbitKey&) const = default;
};

// The reference keeps going past |Z| = 2 until |Z|^2 exceeds this: a
// centre such as -2, whose orbit stays at |Z| = 2, then serves every step,
// and a pixel whose reference has left rebases at the orbit's end.
constexpr double orbitBailout = 1e6;

class ReferenceOrbit {
public:
    // The centre's texts must have been checked (parseCentre). Allocates nothing yet.
    explicit ReferenceOrbit(OrbitKey key);

    const OrbitKey& key() const { return key_; }
    // Bytes the whole orbit takes, to check before extend.
    std::size_t bytesNeeded() const { return static_cast<std::size_t>(key_.wantedLength) * 3 * sizeof(double); }

    // Computes up to `steps` more entries. Returns true when the orbit is complete.
    bool extend(std::int64_t steps);
    bool complete() const { return complete_; }
    int percentDone() const;

    // Entries Z(0) ... Z(length() - 1): re at 2m, im at 2m + 1.
    const double* values() const { return values_.data(); }
    std::int64_t length() const { return static_cast<std::int64_t>(values_.size() / 2); }
    // |Z(m)|^2 - 4 from the exact Z(m): the escape test of a pixel whose
    // |z|^2 lies within the doubles' rounding of 4 decides from it.
    const double* beyondFour() const { return beyondFour_.data(); }

private:
    OrbitKey key_;
    MpfrValue cr_, ci_, zr_, zi_, zr2_, zi2_, t_;
    std::vector<double> values_;
    std::vector<double> beyondFour_;
    bool complete_ = false;
};

// The longest text of a number read: 4000 digits and room for sign and exponent.
constexpr std::size_t maxDecimalLength = 4100;

// Reads a decimal text into v at v's precision; false unless the whole text is a finite number.
bool readDecimal(const char* text, mpfr_ptr v);

}  // namespace spiralux::gen::deep
