// The user's folders that the XDG environment names ($XDG_CONFIG_HOME, $XDG_CACHE_HOME,
// $XDG_DATA_HOME): a relative or empty value counts as unset, which means the default under the
// home folder.
#pragma once

#include <QString>

// `variable`'s folder, else the home folder followed by `fallback` ("/.config", "/.cache", ...).
QString XdgFolder(const char* variable, const QString& fallback);
