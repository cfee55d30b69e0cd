/*
 * Supplies and converts the texts that mark where a value begins and ends in a marketplace mail. A
 * marker has two forms: stored, with tokens for line ends and blanks, and plain, as it stands in a
 * mail with CR LF line ends. mail_filter_vorgabe returns a built-in marker in stored form, so
 * callers pass it through marker_entschluesseln before searching a mail. In the other direction
 * marker_verschluesseln makes the stored form, which speicherfehler checks and ini_wert quotes
 * where config.ini needs it. Nothing here reads or writes config.ini itself.
 */
#include "main/sales/mail_filter.h"

#include "platform/ini/ini.h"
#include "platform/text/cp1252.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace Mail_Filter {

namespace {

// Both tokens are six characters long, which is what the length message in speicherfehler tells
// the user. Changing either spelling would leave markers already stored undecoded.
const QString mf_cr = QStringLiteral("#vbCr#");
const QString mf_sp = QStringLiteral("#vbSp#");

// For mails that pad their labels with runs of blanks: mf_blanks(13) decodes to 13 blanks. The
// count must match the mail exactly, as the marker is searched literally.
QString mf_blanks(int n)
{
    return mf_sp.repeated(n);
}

// The five kinds of platform mail; the first is the end-of-auction mail the import reads.
QHash<QString, QString> mf_tabelle()
{
    struct Zeile
    {
        const char *feld;
        QString vor, nach;
    };
    // The no-break space has no token and stays in the marker as it is. A "#vbSp#" in its place
    // would decode to an ordinary blank and not match.
    const QString nbsp(QChar(0x00A0));
    const QString porto_sonstige =
        QStringLiteral("Verpackung#vbSp#&#vbSp#Versand:#vbSp##vbSp#Sonstige#vbSp#(Siehe#vbSp#"
                       "Artikelbeschreibung):#vbSp##vbSp#EUR#vbSp#");
    // The blank at the end is literal and passes through decoding unchanged, so this marker
    // decodes to blank, CR LF, blank.
    const QString porto_ende = QStringLiteral("#vbSp##vbCr# ");
    const QString verkaufsdatum = QStringLiteral("Verkaufsdatum:#vbSp#");
    const QString mesz = QStringLiteral("#vbSp#MESZ#vbSp##vbCr#");
    const QString preis = QStringLiteral("Preis:#vbSp##vbSp#EUR#vbSp#");
    const QString zeilenende = QStringLiteral("#vbSp##vbCr#");
    // Field names are written with underscores because mail_filter_vorgabe turns hyphens into
    // underscores before it looks up. A pair of empty markers gives the same result as a field
    // that is not listed: feld_ausschneiden then returns an empty text.
    const std::vector<std::pair<const char *, std::vector<Zeile>>> arten = {
        {"Verkauf_Normale_Auktion",
         {
             {"Artikelnummer", QStringLiteral("Details#vbSp#zu#vbSp#Artikelnummer:#vbSp#"),
              zeilenende},
             {"Artikelbeschreibung",
              QStringLiteral("Zahlungsinformationen#vbSp#senden.#vbSp##vbCr##vbCr##vbSp#"),
              QStringLiteral("Preis:#vbSp#")},
             {"Ebay_Name", QStringLiteral("Käufer:#vbSp#"), QStringLiteral("#vbSp#(")},
             {"Name", QStringLiteral("#vbSp#des#vbSp#Käufers:#vbSp#"), mf_cr},
             {"Strasse", QStringLiteral("Straße:#vbSp##vbSp#"),
              QStringLiteral("#vbCr##vbSp##vbCr#")},
             {"Ort", QStringLiteral("Ort:#vbSp##vbSp#"), QStringLiteral("#vbCr##vbSp##vbCr#")},
             {"E_Mail", QStringLiteral("#vbSp#("), QStringLiteral(")#vbSp#[Kontakt#vbSp#")},
             {"Artikelpreis", preis, zeilenende},
             {"Porto", porto_sonstige, porto_ende},
             {"Artikel_eingestellt_am", {}, {}},
             {"Artikel_ausgelaufen_am", verkaufsdatum, mesz},
             {"Menge", QStringLiteral("Menge:#vbSp##vbSp#"), mf_cr},
         }},
        {"Verkauf_Sofort_Kauf",
         {
             {"Artikelnummer", QStringLiteral("Artikelnummer:#vbSp#"), zeilenende},
             {"Artikelbeschreibung", QStringLiteral("verkauft:#vbSp#"),
              QStringLiteral("#vbSp##vbCr#Preis:#vbSp#")},
             {"Ebay_Name", QStringLiteral("Käufer:#vbSp#"), QStringLiteral("#vbSp#(")},
             {"Name", QStringLiteral("Angemeldete#vbSp#Adresse#vbSp#des#vbSp#Käufers#vbSp#"),
              mf_cr},
             {"Strasse", QStringLiteral("Straße:#vbSp##vbSp#"),
              QStringLiteral("#vbCr##vbSp##vbCr#")},
             {"Ort", QStringLiteral("Ort:#vbSp##vbSp#"), QStringLiteral("#vbCr##vbSp##vbCr#")},
             {"E_Mail", QStringLiteral("#vbSp#("),
              QStringLiteral(")#vbSp#[#vbSp#Kontakt#vbSp#mit#vbSp#Käufer#vbSp#aufnehmen#vbSp#]"
                             "#vbSp##vbSp##vbCr#")},
             {"Artikelpreis", preis, zeilenende},
             {"Porto", porto_sonstige, porto_ende},
             {"Artikel_eingestellt_am", {}, {}},
             {"Artikel_ausgelaufen_am", verkaufsdatum, mesz},
             {"Menge", QStringLiteral("Menge:#vbSp##vbSp#"), mf_cr},
         }},
        {"Verkauf_Shop",
         {
             {"Artikelnummer", QStringLiteral("Details#vbSp#zu#vbSp#Artikelnummer:#vbSp#"),
              zeilenende},
             {"Artikelbeschreibung",
              QStringLiteral("wurden#vbSp#gerade#vbSp#verkauft:#vbSp##vbCr##vbCr##vbSp##vbCr#"),
              QStringLiteral("#vbSp##vbSp##vbCr#Preis")},
             {"Ebay_Name", QStringLiteral("Käufer:#vbSp#"), QStringLiteral("#vbSp#(")},
             {"Name", QStringLiteral("Angemeldete#vbSp#Adresse#vbSp#des#vbSp#Käufers#vbSp#"),
              mf_cr},
             {"Strasse", QStringLiteral("Straße:#vbSp##vbSp#"), mf_cr},
             {"Ort", QStringLiteral("Ort:#vbSp##vbSp#"), mf_cr},
             {"E_Mail", QStringLiteral("Käufer#vbSp#auf,#vbSp#unter:#vbSp#"), QStringLiteral(")")},
             {"Artikelpreis", preis, zeilenende},
             {"Porto", QStringLiteral("Versicherter#vbSp#Versand#vbSp##vbSp#EUR#vbSp#"),
              QStringLiteral("#vbSp#für#vbSp#den#vbSp#ersten#vbSp#Artikel,#vbSp#")},
             {"Artikel_ausgelaufen_am", verkaufsdatum, mesz},
             {"Menge", QStringLiteral("Verkaufte#vbSp#Menge:#vbSp##vbSp#"), zeilenende},
         }},
        {"Kauf_Normale_Auktion",
         {
             {"Artikelnummer", QStringLiteral("Details#vbSp#zu#vbSp#Artikelnummer:"), zeilenende},
             {"Artikelbeschreibung",
              QStringLiteral("folgenden#vbSp#Artikel#vbSp#zu#vbSp#kaufen:#vbSp#"),
              QStringLiteral("#vbSp##vbCr#Preis")},
             {"Ebay_Name", QStringLiteral("Verkäufer:#vbSp#"), QStringLiteral("#vbSp#(")},
             {"Name", QStringLiteral("Angaben#vbSp#zum#vbSp#Verkäufer#vbCr#"), mf_cr},
             {"Strasse", {}, {}},
             {"Ort", {}, {}},
             {"E_Mail", QStringLiteral("Verkäufer#vbSp#Kontakt#vbSp#auf#vbSp#unter#vbSp#"),
              QStringLiteral(")#vbSp#[Kontakt#vbSp#zu")},
             {"Artikelpreis", QStringLiteral("Preis:#vbSp#EUR#vbSp#"), zeilenende},
             {"Porto",
              QStringLiteral("Verpackung#vbSp#&#vbSp#Versand:#vbSp##vbSp#Versicherter#vbSp#"
                             "Versand:#vbSp##vbSp#EUR#vbSp#"),
              zeilenende},
             {"Artikel_eingestellt_am", {}, {}},
             {"Artikel_ausgelaufen_am", verkaufsdatum, mesz},
         }},
        {"Kauf_Sofort_Kauf",
         {
             {"Artikelnummer", QStringLiteral("Artikelnummer:") + mf_blanks(13), mf_cr},
             {"Artikelbeschreibung", QStringLiteral("Artikelbezeichnung:") + mf_blanks(10), mf_cr},
             {"Ebay_Name", QStringLiteral("Mitgliedsname#vbSp#des#vbSp#Verkäufers:") + mf_blanks(5),
              mf_cr},
             {"Name", QStringLiteral("Name:") + mf_blanks(15), mf_cr},
             {"Strasse", QStringLiteral("Straße:") + mf_blanks(13), mf_cr},
             {"Ort", QStringLiteral("Ort:") + mf_blanks(15), mf_cr},
             {"E_Mail", QStringLiteral("E-Mail-Adresse#vbSp#des#vbSp#Verkäufers:") + mf_blanks(6),
              mf_cr},
             {"Artikelpreis", QStringLiteral("Sofort-Kaufen-Preis:#vbSp##vbSp##vbSp#EUR") + nbsp,
              QStringLiteral("#vbCr##vbSp##vbSp#")},
             {"Porto", QStringLiteral("Versand:#vbSp#EUR") + nbsp,
              QStringLiteral("#vbSp#für#vbSp#den#vbSp#ersten")},
             {"Artikel_eingestellt_am", {}, {}},
             {"Artikel_ausgelaufen_am", {}, {}},
         }},
    };
    QHash<QString, QString> tabelle;
    for (const auto &[art, zeilen] : arten) {
        for (const Zeile &z : zeilen) {
            // For example, "Verkauf_Shop" and "Menge" give "MAIL_Import_Verkauf_Shop_Menge", to
            // which the start and end suffixes are added.
            const QString stamm = QStringLiteral("MAIL_Import_%1_%2")
                                      .arg(QString::fromUtf8(art), QString::fromUtf8(z.feld));
            tabelle.insert(stamm + QStringLiteral("_vor_var"), z.vor);
            tabelle.insert(stamm + QStringLiteral("_nach_var"), z.nach);
        }
    }
    return tabelle;
}

// What config.ini trims off a value's ends (after a line, blanks and line ends are encoded).
bool mf_randzeichen(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\v') || c == QLatin1Char('\f');
}

} // namespace

// Returns the built-in marker in stored form, or an empty text for an unknown key. Hyphens and
// underscores count as the same: "MAIL_Import_Verkauf_Normale-Auktion_E-Mail_vor_var" finds the
// entry written "MAIL_Import_Verkauf_Normale_Auktion_E_Mail_vor_var".
QString mail_filter_vorgabe(const QString &schluessel)
{
    // Built on the first call and kept for later ones; it is not changed afterwards.
    static const QHash<QString, QString> tabelle = mf_tabelle();
    QString k = schluessel;
    k.replace(QLatin1Char('-'), QLatin1Char('_'));
    return tabelle.value(k);
}

// Turns the stored form into the text to search for: "Preis:#vbSp##vbCr#" becomes "Preis:", a
// blank and CR LF. Text without tokens comes back unchanged, so auktionsmail_auswerten can also
// pass a buyer's name or street through it.
QString marker_entschluesseln(const QString &gespeichert)
{
    QString m = gespeichert;
    m.replace(mf_cr, QStringLiteral("\r\n"));
    m.replace(mf_sp, QStringLiteral(" "));
    return m;
}

// Brings CR LF, lone CR and lone LF to CR LF; a second run changes nothing.
QString mit_crlf(const QString &text)
{
    QString t = text;
    // Pairs must shrink to one LF first. Otherwise the CR and the LF of one pair would each become
    // a line end, and "a\r\nb" would gain an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

// The reverse of marker_entschluesseln, except that a lone CR or LF comes back as CR LF. Tabs and
// no-break spaces have no token and stay as they are.
QString marker_verschluesseln(const QString &marker)
{
    // A lone CR or LF would start a new line in config.ini: it stands for a line end too.
    QString m = mit_crlf(marker);
    m.replace(QStringLiteral("\r\n"), mf_cr);
    m.replace(QLatin1Char(' '), mf_sp);
    return m;
}

// Expects the stored form and returns the message for the user, or an empty text when there is no
// objection. Length is tested first, so a text that fails both tests gets the length message.
QString speicherfehler(const QString &gespeichert)
{
    // Tokens count in full: a marker of ten blanks has 60 characters here.
    if (gespeichert.size() > ini::maxValueLength)
        return QStringLiteral("Der markierte Suchtext ist zu lang: gespeichert hat er %1 Zeichen "
                              "(jedes Leerzeichen und jeder Zeilenumbruch zählt sechs), erlaubt "
                              "sind höchstens %2. Es wurde nichts gespeichert.")
            .arg(gespeichert.size())
            .arg(ini::maxValueLength);
    if (!text::fitsCp1252(gespeichert)) {
        QStringList fremd;
        // Going by code points keeps a character outside the basic plane whole; as QChars it would
        // be split into two surrogates and listed as two unreadable halves.
        for (char32_t c : gespeichert.toUcs4()) {
            const QString zeichen = QString::fromUcs4(&c, 1);
            // A character that occurs several times is listed once, in order of first appearance.
            if (!text::fitsCp1252(zeichen) && !fremd.contains(zeichen))
                fremd << zeichen;
        }
        return QStringLiteral("Der markierte Suchtext enthält Zeichen, die in der Datei "
                              "config.ini nicht gespeichert werden können: %1. Es wurde nichts "
                              "gespeichert.")
            .arg(fremd.join(QStringLiteral(" ")));
    }
    return {};
}

// Adds double quotes around a value whose ends would otherwise be lost. Taking one outer pair off
// again gives back the exact text, even when it has quotes of its own: "Preis" in quotes is
// written with two pairs.
QString ini_wert(const QString &gespeichert)
{
    // front() and back() below need at least one character.
    if (gespeichert.isEmpty())
        return gespeichert;
    const QChar erstes = gespeichert.front(), letztes = gespeichert.back();
    // A single quote character is both first and last but forms no pair, hence the minimum size of
    // two. Differing quotes at the two ends are no pair either.
    const bool in_anfuehrungszeichen = gespeichert.size() >= 2 && erstes == letztes
        && (erstes == QLatin1Char('"') || erstes == QLatin1Char('\''));
    // One tab, vertical tab or form feed at either end is enough; inside the text they need no
    // quoting.
    if (mf_randzeichen(erstes) || mf_randzeichen(letztes) || in_anfuehrungszeichen)
        return QLatin1Char('"') + gespeichert + QLatin1Char('"');
    return gespeichert;
}

} // namespace Mail_Filter
