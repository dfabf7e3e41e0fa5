// Numbers in the player's text files are read leniently: the number at the start of the text,
// leading blanks skipped, an optional sign, digits with an optional decimal point. Text without a
// number reads as 0.
#pragma once

#include <QStringView>
#include <optional>

double LeadingNumber(QStringView text);

// The whole number nearest to `value`, halves to the even neighbour; none outside the 32-bit range.
std::optional<int> RoundedInt(double value);
// `value` truncated towards zero; none outside the 32-bit range.
std::optional<int> TruncatedInt(double value);
