/*
 * Finds the customer belonging to a phone number and opens the program's help and support pages. A
 * lookup yields an Anruf whose name_id later goes through anrufer_kunde_oeffnen to a callback; an
 * empty id ends there. The help entries first work out a file or web address with functions that
 * show nothing, then display it or explain in a message box why that is impossible.
 */
#include "main/shell/anrufer.h"

#include "main/core/internet.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/shell/modulfenster.h"
#include "main/shell/webbrowser.h"
#include "platform/ado/connection.h"
#include "platform/ado/engine.h"
#include "platform/forms/forms.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <exception>

namespace anrufer {

namespace {

// These names become part of the SQL text in anruf_nachschlagen, one condition each, so every
// entry must be a column of Kunden.
const QStringList telefon_spalten = {
    QStringLiteral("Tel1"),
    QStringLiteral("Tel2"),
    QStringLiteral("mobil"),
    QStringLiteral("Fax"),
    QStringLiteral("Tel1_Liefer_Adr"),
    QStringLiteral("Tel2_Liefer_Adr"),
    QStringLiteral("mobil_Liefer_Adr"),
    QStringLiteral("Fax_Liefer_Adr"),
};

// Runs one step and drops whatever it throws, so that the steps after it still run.
template<class F> void ohne_fehler(F &&schritt)
{
    try {
        schritt();
    } catch (...) {
        // The help entries pass over every failure.
    }
}

WebBrowser *webansicht()
{
    return forms::instance<WebBrowser>();
}

const QString anrufer_hilfe_titel = QStringLiteral("Programmhilfe");

// A page of the maker's web server in the desktop's web browser. `was`: what the page offers,
// as the start of a sentence.
void webseite_zeigen(const QString &adresse, const QString &hersteller_url, const QString &was,
                     const QString &titel)
{
    // The base address is tested, not the finished one: a path has already been appended to
    // `adresse`, so that is never empty.
    if (hersteller_url.isEmpty()) {
        forms::MsgBox(was
                          + QStringLiteral(" ist nicht eingerichtet: Für diese Installation ist "
                                           "keine Internetadresse des Herstellers hinterlegt "
                                           "(Datei installation.ini im Programmordner, Abschnitt "
                                           "Installation, Eintrag Hersteller_URL)."),
                      forms::vbOKOnly | forms::vbInformation, titel);
        return;
    }
    if (!webadresse_oeffnen(adresse))
        forms::MsgBox(QStringLiteral("Die Seite konnte nicht im Webbrowser geöffnet werden:\r")
                          + adresse,
                      forms::vbOKOnly | forms::vbExclamation, titel);
}

} // namespace

Anruf anruf_nachschlagen(const QString &nummer)
{
    Anruf anruf;
    // The number form serves only this test; the query compares the text. "0171" passes as 171 and
    // is searched as "0171", while "anonym" reads as 0 and keeps the caption "unbekannt".
    if (!(text::Val(nummer) > 0))
        return anruf;

    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung, true);

    QStringList bedingungen;
    QVariantList werte;
    // Placeholders and values grow together: the same number is bound once for each column.
    for (const QString &spalte : telefon_spalten) {
        bedingungen << spalte + QStringLiteral(" = ?");
        werte << nummer;
    }
    ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT id, Name FROM Kunden WHERE ")
                                               + bedingungen.join(QStringLiteral(" OR ")),
                                           werte);
    // Without a row the result keeps its defaults, the caption "unbekannt" and an empty id.
    if (rs.RecordCount() > 0) {
        try {
            rs.MoveFirst();
            const QString name = rs.Fields(QStringLiteral("Name")).Value().toString();
            // Set before the id is read: if that read fails, the caller's name is still shown and
            // the empty id makes a click do nothing.
            anruf.beschriftung =
                QStringLiteral("Anruf: ") + name + QStringLiteral(" (") + nummer + QLatin1Char(')');
            anruf.name_id = rs.Fields(QStringLiteral("id")).Value().toString();
        } catch (const ado::Error &) {
            // What was read so far stays.
        }
    }
    return anruf;
}

void anrufer_kunde_oeffnen(const QString &name_id,
                           const std::function<void(const QString &id)> &oeffnen)
{
    // An empty id reads as 0, so a caption without a customer does not react to the click. An
    // unset callback is refused too, as calling it would throw.
    if (text::Val(name_id) == 0 || !oeffnen)
        return;
    oeffnen(name_id);
}

void kunde_in_kundenverwaltung_zeigen(const QString &wert, const QString &spalte_name)
{
    // Null as long as the window cannot be loaded, in which case nothing is shown or filled in.
    forms::Form *kunden = shell::modulfenster_laden(QStringLiteral("KundenVerwaltung"));
    if (!kunden)
        return;
    kunden->Show();
    // Both controls are found by their object names; if one is missing, the other is still filled
    // in. A column that is not in the list can be entered as text only when the box is editable.
    if (auto *spalte = kunden->findChild<QComboBox *>(QStringLiteral("Combo_suche_in_Spalte"))) {
        const int index = spalte->findText(spalte_name);
        if (index >= 0)
            spalte->setCurrentIndex(index);
        else if (spalte->isEditable())
            spalte->setEditText(spalte_name);
    }
    if (auto *suche = kunden->findChild<QLineEdit *>(QStringLiteral("txt_Suchstring")))
        suche->setText(wert);
}

QString hilfe_lokal_pfad()
{
    return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/hilfe.pdf");
}

QStringList hilfe_lokal_orte()
{
    QStringList orte = {hilfe_lokal_pfad()};
    const QString programm = ini::programFolder() + QStringLiteral("/hilfe.pdf");
    // Both are the same place when the work folder is the program folder.
    if (QFileInfo(programm).absoluteFilePath() != QFileInfo(orte.first()).absoluteFilePath())
        orte << programm;
    return orte;
}

QString hilfe_lokal_finden()
{
    for (const QString &ort : hilfe_lokal_orte()) {
        // A folder of this name does not count as a hit.
        if (QFileInfo(ort).isFile())
            return ort;
    }
    return {};
}

// Joins the base address and a path that begins with a slash, so the base has to come without one
// at its end. Only the exact skin name selects the first path.
QString hilfe_online_adresse(const QString &hersteller_url, const QString &branchen_skin)
{
    return hersteller_url
        + (branchen_skin == QLatin1String("limora.skin")
               ? QStringLiteral("/software/download/limora/hilfe.pdf")
               : QStringLiteral("/software/download/vexa/hilfe.pdf"));
}

QString support_anfrage_adresse(const QString &hersteller_url)
{
    return hersteller_url + QStringLiteral("/mail/online_support_anfrage_korvalis.php");
}

void hilfe_lokal_zeigen()
{
    const QString pfad = hilfe_lokal_finden();
    if (pfad.isEmpty()) {
        QStringList orte;
        // The message names the same places that were searched, in the notation of the platform.
        for (const QString &ort : hilfe_lokal_orte())
            orte << QDir::toNativeSeparators(ort);
        forms::MsgBox(QStringLiteral("Die Programmhilfe ist nicht installiert.\r\rSie wird an "
                                     "diesen Stellen gesucht:\r")
                          + orte.join(QLatin1Char('\r')),
                      forms::vbOKOnly | forms::vbInformation, anrufer_hilfe_titel);
        return;
    }
    // Has to be asked before the web view is fetched, because fetching it may create it. Only a
    // view that was not open before is unloaded after a failure; one the user already had open
    // stays.
    const bool war_offen = forms::isInstanceLoaded<WebBrowser>();
    WebBrowser *ansicht = webansicht();
    if (!ansicht->Navigate(pfad)) {
        if (!war_offen)
            ansicht->Unload();
        forms::MsgBox(QStringLiteral("Die Programmhilfe kann nicht angezeigt werden. Die Datei ist "
                                     "beschädigt oder keine PDF-Datei:\r")
                          + QDir::toNativeSeparators(pfad),
                      forms::vbOKOnly | forms::vbExclamation, anrufer_hilfe_titel);
        return;
    }
    // Three separate steps: if maximising fails, the window is still brought to the front.
    ohne_fehler([&] { ansicht->Show(); });
    ohne_fehler([&] { ansicht->container()->showMaximized(); });
    ohne_fehler([&] { shell::fenster_nach_vorne(ansicht); });
}

void hilfe_online_zeigen(const QString &hersteller_url, const QString &branchen_skin)
{
    webseite_zeigen(hilfe_online_adresse(hersteller_url, branchen_skin), hersteller_url,
                    QStringLiteral("Die Online-Hilfe"), QStringLiteral("Online Hilfe"));
}

void online_support_zeigen(const QString &hersteller_url)
{
    // Asked before the maker's address is checked, so without a connection the user sees only this
    // message.
    if (!Public::internet_verbunden()) {
        forms::MsgBox(QStringLiteral("Bitte eine Internetverbindung herstellen!"),
                      forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Online Verbindung"));
        return;
    }
    webseite_zeigen(support_anfrage_adresse(hersteller_url), hersteller_url,
                    QStringLiteral("Die Online Support Anfrage"),
                    QStringLiteral("Online Support Anfrage"));
}

} // namespace anrufer
