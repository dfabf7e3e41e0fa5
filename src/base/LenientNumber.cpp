/*
 * Reads a number from the start of a text and turns doubles into ints. LeadingNumber collects the
 * digits itself and has from_chars convert them, which ignores the locale. RoundedInt and
 * TruncatedInt drop the fraction first and then share the range check in ToInt.
 */
#include "base/LenientNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

double LeadingNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::string digits;
    bool point = false, anyDigit = false;
    // Stops at the first character that doesn't fit, a second point included: "1.2.3x" gives 1.2.
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            digits += static_cast<char>(c);
        } else if (c == u'.' && !point) {
            point = true;
            digits += '.';
        } else {
            break;
        }
    }
    if (!anyDigit) return 0.0;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
    return negative ? -value : value;
}

namespace {
// The check comes before the cast, since casting a double outside int's range is undefined.
std::optional<int> ToInt(double whole) {
    if (!std::isfinite(whole) || whole < std::numeric_limits<int>::min() ||
        whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}
} // namespace

// 2.5 gives 2 and 3.5 gives 4.
std::optional<int> RoundedInt(double value) {
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    return ToInt(std::nearbyint(value));
}

std::optional<int> TruncatedInt(double value) {
    return ToInt(std::trunc(value));
}
