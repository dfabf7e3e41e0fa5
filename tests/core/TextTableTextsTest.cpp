// The texts in resources/texts.txt: lines whose exact wording matters (double spaces, odd
// spellings, quotes, access keys), placeholders in the form the callers fill them, the Linux names
// that stand in for Windows components, and a table file that the loader reads line for line.
#include "base/TextTable.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct ExactText {
    int id;
    const char* text;
};

constexpr ExactText TrickyTexts[] = {
    {0, "Velloria"},
    {92, "no information aviable"},
    {98, "$A - $T|$Y, $L (Track $N)"},
    {282, "Reset sound s&ystem"},
    {342, "&Crosfading"},
    {390, "Volume  (+ - m 1-9 0): $%"},
    {463, "Start &playback at: $   (hh:mm)"},
    {471, "Press ESC or click \"Cancel\" to abort..."},
    {491, "Enter search strings; seperate with Ctrl+Enter."},
    {249, "100% (&0)"},
    {329, "1&00%"},
    // Windows components named by what replaces them on Linux.
    {110, "Error loading libvelloria_sound.so"},
    {103, "Loading the sound engine..."},
    {132, "Sound engine libvelloria_sound.so $"},
    {268, "Open in file &manager"},
    {355, "Open current file in file &manager"},
    {520, "Run at desktop &startup"},
    {510, "Autodetect"},
    {511, "Null output"},
    {512, "ALSA"},
    {513, "PulseAudio"},
    {514, "WAV file writer"},
};

QString TableSource() {
    QFile file(QStringLiteral(VELLORIA_SOURCE_DIR "/resources/texts.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(TextTableTexts, TrickyLinesComeOutExactly) {
    for (const ExactText& expected : TrickyTexts)
        EXPECT_EQ(Text(expected.id), QString::fromUtf8(expected.text)) << "text " << expected.id;
}

TEST(TextTableTexts, PlaceholdersFillTheWayTheCallersFillThem) {
    EXPECT_EQ(Text(390, QStringLiteral("78")), "Volume  (+ - m 1-9 0): 78%");
    EXPECT_EQ(TextN(90, {"1", "3", "128", "44", Text(95)}), "MPG 1 Layer 3 - 128 KBps 44 KHz (joint stereo)");
    EXPECT_EQ(TextN(91, {"1", "3", "204", "44", Text(94)}), "MPG 1 Layer 3 - v.204 KBps 44 KHz (stereo)");
    EXPECT_EQ(Text(205, QStringLiteral("&E:")), "CD Drive &E:");
    EXPECT_EQ(Text(121, QStringLiteral("1.00")).replace(u'%', QStringLiteral("24")),
              "Velloria Version 1.00 [beta 24]");
    EXPECT_EQ(Text(76, QStringLiteral("live")), "No results for 'live'");
    EXPECT_EQ(Text(517, QStringLiteral("3")), "Sound device 3");
    EXPECT_EQ(WithoutAccessKey(Text(526)), "Allow file deleting (Shift+Del)");
}

TEST(TextTableTexts, NoTextNamesAWindowsOnlyComponent) {
    static const QRegularExpression windowsName(
        QStringLiteral("fmod\\.dll|explorer|windows|sound mapper|direct ?sound|a3d"),
        QRegularExpression::CaseInsensitiveOption);
    for (int id = 0; id < 1000; ++id)
        EXPECT_FALSE(WithoutAccessKey(Text(id)).contains(windowsName))
            << "text " << id << ": " << Text(id).toStdString();
}

// The loader silently skips a line without a tab, lets a repeated number overwrite the first one
// and drops the backslash of an unknown escape; none of these may be in the table.
TEST(TextTableTexts, EveryLineOfTheTableIsReadable) {
    const QString source = TableSource();
    ASSERT_FALSE(source.isEmpty());
    static const QRegularExpression entry(QStringLiteral("^(\\d+)\\t(.+)$"));
    static const QRegularExpression badEscape(QStringLiteral("\\\\(?![nt])"));
    int previous = -1;
    int lineNumber = 0;
    for (QString line : source.split(u'\n')) {
        ++lineNumber;
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QRegularExpressionMatch match = entry.match(line);
        if (!match.hasMatch()) {
            ADD_FAILURE() << "line " << lineNumber << " is not NUMBER<TAB>TEXT: " << line.toStdString();
            continue;
        }
        const int id = match.captured(1).toInt();
        EXPECT_GT(id, previous) << "line " << lineNumber << ": numbers must rise";
        previous = id;
        QString text = match.captured(2);
        text.replace(QStringLiteral("\\\\"), QString());
        EXPECT_FALSE(text.contains(badEscape)) << "line " << lineNumber << ": unknown escape";
    }
}
