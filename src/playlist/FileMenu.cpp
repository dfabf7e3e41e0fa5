#include "playlist/FileMenu.h"

#include "core/Player.h"

void FileMenu::ListPlaylists() {}

void FileMenu::Click(int) {}
