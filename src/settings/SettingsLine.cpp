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
    const QString value = (text + QStringLiteral("0000000")).left(7);
    return value == QLatin1String("1111111") ? QStringLiteral("1011111") : value;
}
