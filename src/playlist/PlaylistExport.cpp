#include "playlist/PlaylistExport.h"

#include "base/AtomicFile.h"
#include "base/FileName.h"
#include "base/TextTable.h"
#include "core/Player.h"

namespace {

// An entry's text inside the page: markup characters as entities, so that a name holding "<" or
// "&" neither breaks the page nor adds markup to it; its spaces keep their width. The page declares
// UTF-8, so the bytes of a name that is not UTF-8 show as replacement characters.
QString HtmlRow(QStringView row) {
    QString text = ShownFileName(row);
    while (text.endsWith(u' '))
        text.chop(1);
    text.replace(u'&', QLatin1String("&amp;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"))
        .replace(u'"', QLatin1String("&quot;"))
        .replace(u' ', QLatin1String("&nbsp;"));
    return text;
}

} // namespace

QByteArray PlaylistExport::PlainTextOf(const QStringList& rows) {
    TextFileWriter out;
    for (const QString& row : rows)
        out.WriteLine(row);
    return out.Bytes();
}

QByteArray PlaylistExport::SimpleHtmlOf(const QStringList& rows) {
    TextFileWriter out;
    out.WriteLine("<html>");
    out.WriteLine("\t<head><meta charset=\"utf-8\"></head>");
    out.WriteLine("\t<body bgcolor=\"#ffffff\" text=\"#000000\">");
    out.WriteLine("\t\t<font face=\"Lucida Console,Terminal,Arial\" size=2>");
    for (const QString& row : rows)
        out.WriteLine(QStringLiteral("\t\t\t") + HtmlRow(row) + QStringLiteral("<br>"));
    out.WriteLine("\t\t\t</font>");
    out.WriteLine("\t\t</body>");
    out.WriteLine("\t</html>");
    return out.Bytes();
}

bool PlaylistExport::ExportPlEx(int mode) {
    const Playlist& list = p_.playlist;
    if (list.EntryCount() == 0 || p_.guards.Working) return false;
    if (mode != PlainText && mode != SimpleHtml) return true;
    const bool html = mode == SimpleHtml;
    const std::vector<PlayerView::FileFilter> filter{
        html ? PlayerView::FileFilter{Text(41), QStringLiteral("*.htm;*.html")}
             : PlayerView::FileFilter{Text(43), QStringLiteral("*.txt")}};
    QString name = p_.view.SaveFileDialog(Text(html ? 40 : 42), filter, QString());
    if (name.isEmpty()) return false;
    if (html) {
        if (!name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) &&
            !name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            name += QStringLiteral(".htm");
    } else if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
        name += QStringLiteral(".txt");
    }
    QStringList rows;
    rows.reserve(list.EntryCount());
    for (int i = 0; i < list.EntryCount(); ++i)
        rows << list.EntryText(i);
    return AtomicFile::Write(name, html ? SimpleHtmlOf(rows) : PlainTextOf(rows));
}
