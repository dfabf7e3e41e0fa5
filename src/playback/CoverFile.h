// The file a song's embedded cover is kept in for the desktop's media widgets, which take a
// picture by URL: one file per picture (named by its content, so an album's tracks share one),
// written once into the cache folder.
#pragma once

#include <QByteArray>
#include <QString>

// The file URL of `image` in `folder`/covers, written there unless it is already; empty when the
// image is neither JPEG nor PNG or cannot be written.
QString CoverFileUrl(const QByteArray& image, const QString& folder);
