// The settings file written with its flush to disk on a thread of its own (the start-up's
// fail-safe copy).
#pragma once

#include <QString>
#include <future>

class Player;

// SettingsFile::SaveSettings(saveAll, presetId, "", "", xSpectrum) with the settings taken now and
// the file written and flushed on a thread of its own; the future tells whether it was written
// (waiting for it waits until the file is on disk).
std::future<bool> SaveSettingsInBackground(Player& player, bool saveAll, const QString& presetId,
                                           bool xSpectrum);
