// The text of a playlist file in the player's dialect: the header line, the options, the
// autorefresh directories and every entry that autorefresh did not make.
#pragma once

class Player;
class TextFileWriter;

void WritePlaylistText(TextFileWriter& out, const Player& player);
