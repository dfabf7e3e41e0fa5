#include "settings/SettingsLine.h"

#include "base/LenientNumber.h"

SettingsLine ParseSettingsLine(const QString& line) {
    SettingsLine parsed;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) {
        parsed.key = line.toUpper();
    } else {
        parsed.key = line.left(eq).toUpper();
        parsed.text = line.mid(eq + 1);
    }
    parsed.value = RoundedInt(LeadingNumber(parsed.text));
    return parsed;
}

QString NormalisedDisabledFiles(const QString& text) {
    // A value of up to seven positions was written before the eighth type came: it reads as it did
    // then (everything refused became MP2/MP3 admitted), and the eighth type is admitted.
    constexpr int OldTypeCount = FileTypeCount - 1;
    if (text.size() <= OldTypeCount) {
        const QString old = (text + QString(OldTypeCount, u'0')).left(OldTypeCount);
        return (old == QString(OldTypeCount, u'1') ? QStringLiteral("1011111") : old) + u'0';
    }
    // Every type refused would leave nothing to play.
    const QString value = text.left(FileTypeCount);
    return value == QString(FileTypeCount, u'1') ? QStringLiteral("10111111") : value;
}
