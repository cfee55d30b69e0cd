/*
 * Moves the data of a local Access database to an SQL server in two steps that the user starts one
 * after the other: create the tables, then transfer the rows. The window only starts the work in
 * access_nach_sql and shows progress and results. Both steps share the flag laeuft_, so neither
 * can begin while the other is running. A separate button opens the address of an external
 * conversion tool.
 */
#include "main/admin/Datenbank_convert_mdb_to_SQL.h"

#include "main/admin/access_nach_sql.h"
#include "main/admin/fensterbau.h"
#include "main/core/dateien.h"
#include "platform/forms/reentryguard.h"

using admin::knopf;

// The text lambda returns the label it creates, so the status line can be kept in lbl_Status while
// the fixed texts need no member. The buttons are connected at the end, when all widgets exist.
Datenbank_convert_mdb_to_SQL::Datenbank_convert_mdb_to_SQL()
{
    setWindowTitle(QStringLiteral("Access Datenbank in SQL Datenbank exportieren"));
    setFixedSize(forms::twips(9600), forms::twips(6360));
    const auto text = [this](const QString &inhalt, const QRect &ort, bool fett = false) {
        return admin::beschriftung(this, inhalt, ort, fett);
    };
    text(QStringLiteral("Beim Einsatz dieser Software in größeren Unternehmen wird durch den einer "
                        "SQl Datenbank statt der Access Datenbank das Arbeiten mit größeren "
                        "Datenmengen ermöglicht. Die entsprechende Grundeinstellung wird in der "
                        "Konfiguration -> [Datenquellen festlegen] vorgenommen."),
         forms::twipsRect(120, 120, 9360, 780));
    text(
        QStringLiteral("Es müssen zuvor in der Konfiguration bei den Datenbank Einstellungen "
                       "jeweils bei Access Datenbank und SQL Server Einstellungen korrekte Angaben "
                       "gemacht werden. Es muss ein SQL Server mit der angegebenen Datenbank "
                       "existeiren und Schreibrechte zum Erstellen von neuen Tabellen vorhanden "
                       "sein."),
        forms::twipsRect(120, 960, 9360, 780), true);
    text(QStringLiteral("Erstellen die hier vorab alle Tabellen auf dem SQL Server"),
         forms::twipsRect(120, 1920, 5200, 480));
    cmd_tabellen_pruefen =
        knopf(this, "cmd_tabellen_pruefen", QStringLiteral("Tabellen auf dem SQL Server erstellen"),
              forms::twipsRect(5400, 1860, 4080, 420));
    text(QStringLiteral("Daten übertragen"), forms::twipsRect(120, 2520, 5200, 300));
    Cmd_start =
        knopf(this, "Cmd_start", QStringLiteral("Start"), forms::twipsRect(5400, 2460, 4080, 420));
    lbl_Status = text(QStringLiteral("Status:"), forms::twipsRect(120, 3000, 9360, 540));
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    text(QStringLiteral("Wenn bisher bereits mit der Access Datenbank gearbeitet wurde, kann die "
                        "Datenbankdatei (per Default: daten001.mdb) mittels folgenden Software "
                        "Tool (freeware) in eine SQL Datenbank konvertiert werden:"),
         forms::twipsRect(120, 3720, 9360, 780));
    txt_link1 =
        new QLineEdit(QStringLiteral("https://www.bullzip.com/products/a2m/info.php"), this);
    txt_link1->setObjectName(QStringLiteral("txt_link1"));
    txt_link1->setGeometry(forms::twipsRect(120, 4560, 6600, 330));
    cmd_open_sql_freewaretool =
        knopf(this, "cmd_open_sql_freewaretool", QStringLiteral("Link im Explorer Öffnen"),
              forms::twipsRect(6840, 4520, 2640, 420));

    forms::onClick(cmd_open_sql_freewaretool, this, [this] { cmd_open_sql_freewaretool_Click(); });
    forms::onClick(cmd_tabellen_pruefen, this, [this] { cmd_tabellen_pruefen_Click(); });
    forms::onClick(Cmd_start, this, [this] { Cmd_start_Click(); });
}

// The address is trimmed and passed through adresse_mit_schema before it is opened. On failure the
// message shows the text as it stands in the box, so the user sees their own input.
void Datenbank_convert_mdb_to_SQL::cmd_open_sql_freewaretool_Click()
{
    // Only a web address reaches the desktop: the box can be edited.
    if (!Public::adresse_oeffnen(Public::adresse_mit_schema(txt_link1->text().trimmed())))
        forms::MsgBox(QStringLiteral("Die Adresse kann nicht geöffnet werden: ")
                          + txt_link1->text(),
                      forms::vbExclamation, {});
}

// The guard needs a name so that it lives to the end of the method and also covers the message
// box. The step returns a text for success and failure alike; erstellt only picks the symbol.
void Datenbank_convert_mdb_to_SQL::cmd_tabellen_pruefen_Click()
{
    forms::ReentryGuard guard(laeuft_);
    if (!guard)
        return;
    const access_nach_sql::Erstellung e = access_nach_sql::tabellen_erstellen();
    forms::MsgBox(e.meldung, e.erstellt ? forms::vbInformation : forms::vbExclamation,
                  QStringLiteral("Tabellen erstellen"));
}

// The progress callback processes events, so clicks can arrive in the middle of a transfer. The
// guard turns away a second start, and the disabled buttons make that visible.
void Datenbank_convert_mdb_to_SQL::Cmd_start_Click()
{
    forms::ReentryGuard guard(laeuft_);
    if (!guard)
        return;
    Cmd_start->setEnabled(false);
    cmd_tabellen_pruefen->setEnabled(false);
    // This work keeps the UI thread busy, so without DoEvents the new status text would not be
    // painted until the transfer is over.
    const auto ergebnis = access_nach_sql::uebertragen([this](const QString &zeile) {
        lbl_Status->setText(zeile);
        forms::DoEvents();
    });
    // Enabled again before the result is examined, so the failure path with its early return
    // leaves usable buttons too.
    Cmd_start->setEnabled(true);
    cmd_tabellen_pruefen->setEnabled(true);
    // The result holds either an error text or the figures of a transfer. The return in this
    // branch is what makes the std::get below valid, as it would throw on an error text.
    if (const auto *fehler = std::get_if<QString>(&ergebnis)) {
        lbl_Status->setText(QStringLiteral("Status: nicht übertragen"));
        forms::MsgBox(*fehler, forms::vbExclamation, {});
        return;
    }
    const auto &e = std::get<access_nach_sql::Ergebnis>(ergebnis);
    // One rejected row or one table not copied is enough for the warning symbol: abgelehnt = 3
    // with an empty nicht_kopiert still warns. The restart hint is added only when vollstaendig is
    // set.
    forms::MsgBox(access_nach_sql::abschlussmeldung(e)
                      + (e.vollstaendig ? access_nach_sql::neustart_hinweis() : QString()),
                  e.abgelehnt > 0 || !e.nicht_kopiert.isEmpty() ? forms::vbExclamation
                                                                : forms::vbInformation,
                  {});
}
