// The texts the first stage prints. They come from the player's text table, built in when the
// build is configured: the first stage links no Qt, so it cannot read the table's resource.
#pragma once

#include <string>
#include <string_view>

// Text `id` with "$" replaced by `value`; empty for a text the first stage does not carry.
std::string LauncherText(int id, std::string_view value = {});
