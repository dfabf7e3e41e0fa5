/*
 * Finds a text by its number in one pass over a table compiled into the program.
 */
#include "launcher/LauncherTexts.h"

namespace {

struct TextRow {
    int id;
    const char* text;
};

// Generated from resources/texts.txt: the rows the first stage prints.
constexpr TextRow Rows[] = {
#include "launcher/LauncherTexts.inc"
};

} // namespace

std::string LauncherText(int id, std::string_view value) {
    std::string out;
    for (const TextRow& row : Rows) {
        if (row.id != id) continue;
        for (const char* c = row.text; *c; ++c) {
            if (*c == '$')
                out += value;
            else
                out += *c;
        }
    }
    return out;
}
