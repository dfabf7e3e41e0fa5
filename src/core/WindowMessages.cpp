/*
 * Tells whether a number is a remote command by searching a fixed table of ranges from front to
 * back.
 */
#include "core/WindowMessages.h"

namespace {

struct Range {
    int from, to;
};

// Both ends belong to a range: 205 is a command, 206 is not.
constexpr Range RemoteCommands[] = {
    {200, 205}, {220, 223}, {230, 240}, {300, 307}, {318, 320}, {330, 331}, {390, 392},
    {400, 403}, {410, 412}, {420, 422}, {430, 432}, {440, 442}, {450, 450}, {460, 463},
    {470, 472}, {510, 510}, {512, 513}, {515, 518}, {520, 522}, {590, 590}, {600, 601},
};

} // namespace

bool IsRemoteCommand(qint64 command) {
    for (const Range& r : RemoteCommands)
        if (command >= r.from && command <= r.to) return true;
    return false;
}
