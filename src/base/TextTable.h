// The numbered text table: every text the player shows, looked up by number. "$" (or "$1".."$5")
// and "%" are placeholders filled at run time; "&" marks an access key.
#pragma once

#include <QString>
#include <QStringList>

// The text with number `id`; an empty string when the table has no such number.
QString Text(int id);
// The text with "$" replaced by `value`.
QString Text(int id, const QString& value);
// The text with "$1".."$5" replaced by `values` in order.
QString TextN(int id, const QStringList& values);
// The caption without its access-key marks ("&&" stays a literal "&").
QString WithoutAccessKey(const QString& caption);
