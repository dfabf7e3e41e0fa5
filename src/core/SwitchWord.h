// Which word of a command line is a switch rather than a path. The rule is shared by the player's
// command-line reading and by the executable's first stage, which links no Qt: it works on the
// characters of any string view (bytes or UTF-16), and only ASCII characters decide.
#pragma once

#include <string_view>

namespace CommandLineRules {

// A switch word starts with "-", or with "/" and holds no further "/" before its first blank (a
// path such as /home/me/list.m3u has one), or it is "/BASE=...".
template <class Char> constexpr bool IsSwitchText(std::basic_string_view<Char> word) {
    if (!word.empty() && word.front() == Char('-')) return true;
    if (word.empty() || word.front() != Char('/')) return false;
    constexpr std::string_view base = "/BASE=";
    if (word.size() >= base.size()) {
        bool same = true;
        for (size_t i = 0; i < base.size() && same; ++i) {
            const Char c = word[i];
            const Char upper = c >= Char('a') && c <= Char('z') ? Char(c - Char('a') + Char('A')) : c;
            same = upper == Char(base[i]);
        }
        if (same) return true;
    }
    const size_t blank = word.find(Char(' '));
    return word.substr(0, blank).find(Char('/'), 1) == std::basic_string_view<Char>::npos;
}

} // namespace CommandLineRules
