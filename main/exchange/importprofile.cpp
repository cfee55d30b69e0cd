/*
 * Stores named copies of the import settings in two tables: the name goes once into
 * Spalten_biblio, and each setting becomes its own config entry, keyed by profile name and control
 * name. speichern, laden and loeschen share these keys, so a setting added to one of them must
 * reach the other two. Member pointers tie a stored key to its field in Werte, which lets one loop
 * write and another read the text settings.
 */
#include "main/exchange/importprofile.h"

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/exchange/csv_zeilen.h"

namespace importprofil {

namespace {

const QString kategorie = QStringLiteral("Datenimport");
const QString art = QStringLiteral("Datenimport_Profil");
const QString text = QStringLiteral("Text");
const QString value = QStringLiteral("Value");
const QString spalte = QStringLiteral("Bez_Spalte_");

// The text settings in their stored order, with the member each is kept in.
struct Textschluessel
{
    const char *schluessel;
    QString Werte::*wert;
};
const Textschluessel texte_vor[] = {{"txt_Imput_Datei", &Werte::datei}};
// loeschen walks this table too, while the key of texte_vor is written out there by hand, so an
// addition to texte_vor also needs an entry in loeschen.
const Textschluessel texte_nach[] = {
    {"txt_Trennzeichen", &Werte::trennzeichen}, {"txt_start_ab_zeile_nr", &Werte::startzeile},
    {"Combo_Tabelle_Name", &Werte::tabelle},    {"Combo_spalte_Vergleich", &Werte::vergleichsfeld},
    {"Combo_Addition_Faktor", &Werte::faktor},  {"Combo_Bestand", &Werte::bestandsfeld}};

QString wahr(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// Has three outcomes: a text other than True or False gives no value, so laden can tell an unset
// option from one stored as False.
std::optional<bool> wahrheit(const QString &t)
{
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// For profile "A" and key txt_Trennzeichen this gives A_txt_Trennzeichen. The profile name is part
// of the stored key, so saving, loading and deleting must all build it here.
QString objekt(const QString &name, const QString &schluessel)
{
    return name + u'_' + schluessel;
}

} // namespace

// Rows already read stay in the result when the database fails midway; the caller gets a list and
// no ado::Error.
QStringList namen()
{
    QStringList n;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT Bezeichnung FROM Spalten_biblio "
                                                          "WHERE Art = ?"),
                                           {art});
             !rs.Eof(); rs.MoveNext())
            if (const QString b = rs.Fields(0).Value().toString(); !b.isEmpty())
                n << b;
    } catch (const ado::Error &) {
        // the list then holds only its two fixed entries
    }
    return n;
}

void speichern(const QString &name, const Werte &w)
{
    // The name is looked up first, so saving again under the same name adds no second row to the
    // list of profiles.
    if (Public::Datenbank_Abfrage(
            QStringLiteral("SELECT ID FROM Spalten_biblio WHERE Art = ? AND Bezeichnung = ?"),
            {art, name})
            .isEmpty())
        Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO Spalten_biblio (Art, Bezeichnung) VALUES (?, ?)"),
            {art, name});
    const auto schreiben = [&](const QString &schluessel, const QString &eigenschaft,
                               const QString &wert) {
        Public::config_db_speichern(kategorie, objekt(name, schluessel), eigenschaft, wert);
    };
    for (const Textschluessel &t : texte_vor)
        schreiben(QString::fromLatin1(t.schluessel), text, w.*t.wert);
    // An unset source counts as CSV. Both radio buttons are stored, with opposite values, though
    // laden reads the first one alone.
    const bool csv = w.csv_quelle.value_or(true);
    schreiben(QStringLiteral("Option_IMPORT_AUSWAHL_0"), value, wahr(csv));
    schreiben(QStringLiteral("Option_IMPORT_AUSWAHL_1"), value, wahr(!csv));
    for (const Textschluessel &t : texte_nach)
        schreiben(QString::fromLatin1(t.schluessel), text, w.*t.wert);
    const bool einfuegen = w.einfuegen.value_or(true);
    schreiben(QStringLiteral("Option_Update_Art_0"), text, wahr(einfuegen));
    schreiben(QStringLiteral("Option_Update_Art_1"), text, wahr(!einfuegen));
    // The three method flags are written together: method 1 gives False, True, False, which also
    // clears the flag of a method chosen earlier.
    if (w.methode)
        for (int i = 0; i < 3; ++i)
            schreiben(QStringLiteral("Option_Import_Methode_DS_Updaten_") + QString::number(i),
                      text, wahr(*w.methode == i));
    for (auto it = w.spalten.cbegin(); it != w.spalten.cend(); ++it)
        if (!it.value().isEmpty())
            schreiben(spalte + QString::number(it.key()), text, it.value());
}

Werte laden(const QString &name)
{
    Werte w;
    const auto lesen = [&](const QString &schluessel, const QString &eigenschaft) {
        return Public::config_db_lesen(kategorie, objekt(name, schluessel), eigenschaft);
    };
    for (const Textschluessel &t : texte_vor)
        w.*t.wert = lesen(QString::fromLatin1(t.schluessel), text);
    w.csv_quelle = wahrheit(lesen(QStringLiteral("Option_IMPORT_AUSWAHL_0"), value));
    for (const Textschluessel &t : texte_nach)
        w.*t.wert = lesen(QString::fromLatin1(t.schluessel), text);
    w.einfuegen = wahrheit(lesen(QStringLiteral("Option_Update_Art_0"), text));
    // If more than one flag says True, the highest index wins; with none, methode stays without a
    // value.
    for (int i = 0; i < 3; ++i)
        if (wahrheit(lesen(QStringLiteral("Option_Import_Methode_DS_Updaten_") + QString::number(i),
                           text))
                .value_or(false))
            w.methode = i;
    // Every column the preview shows, not only the first thirty.
    for (int n = 1; n <= datenimport::max_spalten; ++n)
        if (const QString k = lesen(spalte + QString::number(n), text); !k.isEmpty())
            w.spalten.insert(n, k);
    return w;
}

void loeschen(const QString &name)
{
    Public::Datenbank_schreiben(
        QStringLiteral("DELETE FROM Spalten_biblio WHERE Art = ? AND Bezeichnung = ?"),
        {art, name});
    // These keys must cover whatever speichern can write; one left out would survive and reappear
    // when a profile of that name is created again. Methods and columns are listed whether or not
    // they were stored.
    QStringList schluessel {
        QStringLiteral("txt_Imput_Datei"), QStringLiteral("Option_IMPORT_AUSWAHL_0"),
        QStringLiteral("Option_IMPORT_AUSWAHL_1"), QStringLiteral("Option_Update_Art_0"),
        QStringLiteral("Option_Update_Art_1")};
    for (const Textschluessel &t : texte_nach)
        schluessel << QString::fromLatin1(t.schluessel);
    for (int i = 0; i < 3; ++i)
        schluessel << QStringLiteral("Option_Import_Methode_DS_Updaten_") + QString::number(i);
    for (int n = 1; n <= datenimport::max_spalten; ++n)
        schluessel << spalte + QString::number(n);
    // Exact names: another profile whose name begins with this one keeps its values.
    for (const QString &s : schluessel)
        Public::Datenbank_schreiben(
            QStringLiteral("DELETE FROM configs WHERE Kategorie = ? AND Objekt = ?"),
            {kategorie, objekt(name, s)});
}

} // namespace importprofil
