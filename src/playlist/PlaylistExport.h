// Export of the playlist (frmExport): its displayed rows as a plain text file or a simple HTML page.
#pragma once

#include <QByteArray>
#include <QStringList>

class Player;

class PlaylistExport {
public:
    explicit PlaylistExport(Player& player) : p_(player) {}

    enum Mode : int {
        PlainText = 0,
        SimpleHtml = 1,
        // 2 and 3, the two Velloria styles, are offered but cannot be chosen; they write nothing.
    };

    // Asks for a file name and writes the playlist there as `mode` says. True when the file was
    // written (and for the two styles that write nothing); false for an empty playlist, while the
    // player works, when the dialog was cancelled or the file could not be written.
    bool ExportPlEx(int mode);

    // The file contents, UTF-8 with CR LF line ends (a name that is not UTF-8 keeps its bytes).
    static QByteArray PlainTextOf(const QStringList& rows);
    // A UTF-8 page (declared so): each row without its trailing spaces, "&", "<", ">" and '"' written
    // as entities, every other space as "&nbsp;", followed by "<br>"; the bytes of a name that is not
    // UTF-8 as U+FFFD.
    static QByteArray SimpleHtmlOf(const QStringList& rows);

    bool ExportOpen = false; // frmExport is loaded

private:
    Player& p_;
};
