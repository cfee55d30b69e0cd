/*
 * Supplies the marker editor with its list and sample text, and stores a marked text in
 * config.ini. The key from schluessel() goes to both speichern and gespeichert, which share one
 * section, so a marker is read back from where it was written. A caller should ask
 * variable_gewaehlt first, because schluessel() checks none of its parts.
 */
#include "main/marketplace/importmarker.h"

#include "main/core/einstellungen.h"
#include "main/sales/mail_filter.h"
#include "platform/ini/ini.h"

namespace importmarker {

namespace {

const QString im_sektion = QStringLiteral("Programmeinstellungen");

} // namespace

// The blank separators are ordinary entries that can be picked; variable_gewaehlt turns them down.
// The two block entries count as variables. A name goes into the key unchanged, so renaming one
// cuts it off from markers already stored.
const QStringList &variablen()
{
    static const QStringList liste = {
        QStringLiteral("ARTIKELBLOCK[Artikelnummer-Menge-Bezeichnung-Einzelpreis-Verkaufspreis]"),
        QString(),
        QStringLiteral("Artikelnummer"),
        QStringLiteral("Artikelbeschreibung"),
        QString(),
        QStringLiteral("Artikelpreis"),
        QStringLiteral("Menge"),
        QString(),
        QStringLiteral("ADRESSBLOCK[Anrede-Name-Str-PLZ+Ort-Land]"),
        QString(),
        QStringLiteral("Ebay_Name"),
        QStringLiteral("Anrede"),
        QStringLiteral("Name"),
        QStringLiteral("Strasse"),
        QStringLiteral("PLZ"),
        QStringLiteral("Ort"),
        QStringLiteral("E-Mail"),
        QStringLiteral("Telefon"),
        QStringLiteral("Land"),
        QString(),
        QStringLiteral("Porto"),
        QStringLiteral("Artikel-eingestellt-am"),
        QStringLiteral("Artikel-ausgelaufen-am"),
    };
    return liste;
}

QString beispieltext()
{
    return QStringList {QStringLiteral("Rechnungsadresse"),
                        QStringLiteral("Anrede: Herr"),
                        QStringLiteral("Name: Mustermann"),
                        QStringLiteral("Strasse: Musterweg 12"),
                        QStringLiteral("12345 Musterstadt"),
                        QStringLiteral("Land: Deutschland"),
                        QStringLiteral("Telefon: 01234 567890"),
                        QStringLiteral("Mobil:"),
                        QStringLiteral("E -Mail: max.mustermann@example.de"),
                        QStringLiteral("Artikel:")}
        .join(QLatin1Char('\r'));
}

// With art "A", format "B", variable "Ort" and vor true the key is MAIL_Import_A_B_Ort_vor_var.
QString schluessel(const QString &art, const QString &format, const QString &variable, bool vor)
{
    return QStringLiteral("MAIL_Import_") + art + QLatin1Char('_') + format + QLatin1Char('_')
        + variable + (vor ? QStringLiteral("_vor_var") : QStringLiteral("_nach_var"));
}

bool variable_gewaehlt(const QString &variable)
{
    // QStringLiteral is needed for the text with "ä", which QLatin1String would read as two
    // characters from UTF-8 source.
    return !variable.isEmpty() && variable != QLatin1String("Variable")
        && variable != QStringLiteral("Variable wählen");
}

QString speichern(const QString &schluessel, const QString &markiert)
{
    // Escaping comes first because the check below judges the escaped text, the one that will be
    // stored.
    const QString wert = Mail_Filter::marker_verschluesseln(markiert);
    if (const QString fehler = Mail_Filter::speicherfehler(wert); !fehler.isEmpty())
        return fehler;
    ini::Batch batch(ini::configPath());
    // A refused key returns before commit, so the file stays as it was.
    if (!batch.set(im_sektion, schluessel, Mail_Filter::ini_wert(wert)))
        return QStringLiteral("Unter dem Namen \"%1\" kann in der Datei config.ini nichts "
                              "gespeichert werden. Bitte wählen Sie eine Variable aus der Liste. "
                              "Es wurde nichts gespeichert.")
            .arg(schluessel);
    if (!batch.commit())
        return QStringLiteral("Der Suchtext wurde nicht gespeichert.\r") + batch.error();
    return {};
}

// Does not undo the escaping done by speichern.
QString gespeichert(const QString &schluessel)
{
    return Public::config_ini_lesen(im_sektion, schluessel);
}

} // namespace importmarker
