// The text of a playlist file in the player's dialect: the header line, the options, the
// autorefresh directories and every entry that autorefresh did not make.
#pragma once

#include <QString>

class Player;
class TextFileWriter;

void WritePlaylistText(TextFileWriter& out, const Player& player);

namespace PlaylistLine {
// A CR or an LF in a name would end its playlist line early and make the rest a line of its own.
bool HasLineBreak(QStringView text);
} // namespace PlaylistLine
