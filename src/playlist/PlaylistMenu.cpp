#include "playlist/PlaylistMenu.h"

#include "core/Player.h"

void PlaylistMenu::Click(int) {}

void PlaylistMenu::RemoveSelected(bool) {}
