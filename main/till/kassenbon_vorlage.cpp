/*
 * Finds, reads and fills receipt templates, and formats the amounts and lines that go into them.
 * laden turns the three files of a template into plain text through klartext, and standard_vorlage
 * builds the same structure in code for known printer models. bon_text is where everything meets:
 * it takes a template and the values of one sale, replaces the variables with ersetzen and makes
 * the line ends uniform. bon_zeile and mwst_je_satz prepare texts beforehand that already contain
 * line breaks. No state is kept between calls, so the results depend only on the arguments and the
 * files on disk.
 */
#include "main/till/kassenbon_vorlage.h"

#include "main/core/betraege.h"
#include "platform/richtext/rtf.h"
#include "platform/text/cp1252.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace bonvorlage {

namespace {

// datei builds file names with this prefix and formulare_auflisten filters by it and strips it, so
// both must use the same text.
const QString datei_anfang = QStringLiteral("kassenbon_Formular_");

const char *endung(Teil teil)
{
    switch (teil) {
    case Teil::kopf:
        return "_HEADER.rtf";
    case Teil::mitte:
        return "_MAIN.rtf";
    case Teil::fuss:
        break;
    }
    return "_FOOTER.rtf";
}

// A value read from the database as text; Null is empty.
QString vorlage_wert_text(const QVariant &wert)
{
    return wert.isNull() || !wert.isValid() ? QString() : wert.toString();
}

} // namespace

QString zahl_text(const QVariant &wert)
{
    if (wert.isNull() || !wert.isValid())
        return {};
    // Currency is tried first to keep decimal amounts exact; Val handles only what Currency does
    // not accept.
    if (const auto c = text::Currency::fromVariant(wert))
        return c->toText();
    return text::numberText(text::Val(wert.toString()));
}

QString betrag_text(const QVariant &wert)
{
    // Amounts kept as text ("20.00", older rows "20,00") are read as the user's input is.
    if (wert.typeId() == QMetaType::QString)
        return Public::betrag_formatieren(wert.toString());
    return Public::betrag_formatieren(zahl_text(wert));
}

QString ordner(const QString &arbeitspfad)
{
    return arbeitspfad + QStringLiteral("/data/Druckformulare");
}

void ordner_anlegen(const QString &arbeitspfad)
{
    // mkpath also creates missing parent folders and accepts existing ones. Its result is dropped,
    // so a failure shows up later as an empty folder listing or a missing file.
    QDir().mkpath(ordner(arbeitspfad));
}

bool name_zulaessig(const QString &name)
{
    // The name becomes part of a file path, so it must not lead out of the template folder. Two
    // dots are refused anywhere, so "a..b" fails too.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")))
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString datei(const QString &arbeitspfad, const QString &name, Teil teil)
{
    // Does not check the name itself; laden calls name_zulaessig before it gets here.
    return ordner(arbeitspfad) + u'/' + datei_anfang + name + QLatin1String(endung(teil));
}

QStringList formulare_auflisten(const QString &arbeitspfad)
{
    ordner_anlegen(arbeitspfad);
    QStringList namen;
    const QStringList eintraege = QDir(ordner(arbeitspfad))
                                      .entryList({datei_anfang + QStringLiteral("*.rtf")},
                                                 QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot
                                                     | QDir::Hidden | QDir::System,
                                                 QDir::Unsorted);
    for (QString name : eintraege) {
        // Stripping prefix and HEADER ending leaves the bare name:
        // kassenbon_Formular_Theke_HEADER.rtf becomes "Theke". MAIN and FOOTER files still carry
        // their ending and are skipped, so a template appears once and not three times.
        name.remove(datei_anfang);
        name.remove(QStringLiteral("_HEADER.rtf"));
        if (name.contains(QStringLiteral("_MAIN.rtf"))
            || name.contains(QStringLiteral("_FOOTER.rtf")) || name == standard_name)
            continue;
        namen << name;
    }
    // The default was skipped in the loop, so it appears exactly once and at the end, even when
    // the folder is empty.
    namen << standard_name;
    return namen;
}

QString klartext(const QByteArray &inhalt)
{
    QTextDocument dokument;
    // Content that cannot be read as RTF is used whole as plain text, with its line breaks
    // unchanged; bon_text makes them uniform later.
    if (!richtext::readRtfBytes(inhalt, dokument))
        return text::fromCp1252(inhalt);
    QStringList zeilen;
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next())
        zeilen << b.text();
    // The paragraph mark after the last line starts no line of its own.
    if (zeilen.size() > 1 && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen.join(QStringLiteral("\r\n"));
}

Ladeergebnis laden(const QString &arbeitspfad, const QString &name, Vorlage &vorlage)
{
    // The name is tested first, so a name that is not allowed never reaches the file system. It
    // gives the same result as a missing HEADER, and vorlage_waehlen then falls back to the
    // built-in template.
    if (!name_zulaessig(name) || !QFile::exists(datei(arbeitspfad, name, Teil::kopf)))
        return Ladeergebnis::kein_kopf;
    const std::pair<Teil, QString *> teile[] = {
        {Teil::kopf, &vorlage.kopf}, {Teil::mitte, &vorlage.mitte}, {Teil::fuss, &vorlage.fuss}};
    for (const auto &[teil, text] : teile) {
        QFile f(datei(arbeitspfad, name, teil));
        // Parts read before this point stay in vorlage, so its content counts only when geladen is
        // returned. A HEADER that exists but cannot be opened ends here as well.
        if (!f.open(QIODevice::ReadOnly))
            return Ladeergebnis::teil_fehlt;
        *text = klartext(f.readAll());
    }
    return Ladeergebnis::geladen;
}

std::optional<QString> druckermodell(const QString &modell_text)
{
    // Text around the model name does not matter: "Bondrucker TMT 88" gives "TMT 88". Each name
    // listed here gets a template from standard_vorlage.
    for (const char *m : {"TMU 950", "TMJ 7500", "TMT 80", "TMT 88"}) {
        if (modell_text.contains(QLatin1String(m)))
            return QString::fromLatin1(m);
    }
    return std::nullopt;
}

std::optional<Vorlage> standard_vorlage(const QString &modell_text)
{
    const std::optional<QString> modell = druckermodell(modell_text);
    if (!modell)
        return std::nullopt;
    // Each entry ends with CR, the last one included, and an empty entry therefore gives a blank
    // line.
    const auto zeilen = [](const QStringList &liste) {
        QString text;
        for (const QString &z : liste)
            text += z + u'\r';
        return text;
    };
    const QString strich(40, u'-');
    Vorlage v;
    // HEADER and MAIN are the same for all models; only the FOOTER differs. The indents are fixed
    // and do not adapt to the length of the inserted value.
    v.kopf = zeilen({
        QString(16, u' ') + QStringLiteral("<<K_Absender_Name>>"),
        QString(13, u' ') + QStringLiteral("<<K_Absender_Strasse>>"),
        QString(14, u' ') + QStringLiteral("<<K_Absender_ort>>"),
        QString(),
        QStringLiteral("Kunde:"),
        QStringLiteral("<<K_kunde_Anrede>>"),
        QStringLiteral("<<K_kunde_Name>>"),
        QStringLiteral("<<K_kunde_Strasse>>"),
        QStringLiteral("<<K_kunde_Plz>> <<K_kunde_Ort>>"),
        QStringLiteral(" "),
        QStringLiteral("Rechnung Nr.: <<Rechnungs_Nr>>"),
        strich,
    });
    v.mitte = zeilen({QStringLiteral("<<Menge_Artikel_Bezeichnung_VK_brutto>>")});
    // Each letter stands for one footer line, so a model's layout can be written as a short
    // string. An unknown letter gives a blank line.
    const auto fusszeile = [&strich](char buchstabe) -> QString {
        switch (buchstabe) {
        case 'A':
            return QStringLiteral("TOTAL (<<WAEHRUNG_NAME>>):") + QString(18, u' ')
                + QStringLiteral("<<TOTAL_Summe>>");
        case 'B':
            return QStringLiteral("MwSt: (<<WAEHRUNG_NAME>>):") + QString(18, u' ')
                + QStringLiteral("<<MwSt_Gesamt>>");
        // One marker that grows to several lines: with two VAT rates it becomes a title and two
        // rows.
        case 'S':
            return QStringLiteral("<<MwSt_je_Satz>>");
        case 'C':
            return QStringLiteral("Verkaufsart:  <<Verkauf_Art>>");
        case 'D':
            return QStringLiteral("Zahlungsart:  <<ZAHLUNG_art>>");
        case 'E':
            return QStringLiteral("gegeben:      <<ZAHLUNG_gegeben>>");
        case 'F':
            return QStringLiteral("zurück:      <<ZAHLUNG_Wechselgeld>>");
        // Label and amount come together from werte_lesen, so a sale without credit leaves a blank
        // line here and not a bare label.
        case 'G':
            return QStringLiteral("<<KREDIT_Summe>>");
        case 'H':
            return QStringLiteral("<<KREDIT_Nummer>>");
        case 'I':
            return QStringLiteral("Verkauf Datum:      <<Verkauf_Datum>>");
        case 'J':
            return QStringLiteral("Verkaufszeit:       <<Verkauf_Zeit>>");
        case 'K':
            return QStringLiteral("Bediener:           <<Mitarbeiter>>");
        case 'L':
            return strich;
        case 'M':
            return QStringLiteral("     Vielen Dank für Ihren Einkauf.");
        case 'N':
            return QString(15, u' ') + QStringLiteral("<<K_Absender_Name>>");
        case 'O':
            return QString(12, u' ') + QStringLiteral("Tel. <<K_Absender_Tel1>>");
        default:
            return {};
        }
    };
    // S: the VAT of each rate below the VAT total.
    const char *folge = "ABS-CDEFGHIJ-KLMNO";
    // "TMJ 7500" and "TMT 88" keep the sequence above. A letter may occur more than once and is
    // then printed each time.
    if (*modell == QLatin1String("TMU 950"))
        folge = "ABSCDEFGH-IJ-KLMNO";
    else if (*modell == QLatin1String("TMT 80"))
        folge = "ABSCDEF-CDEGHIJ-KLMNO";
    QStringList fuss;
    for (const char *b = folge; *b; ++b)
        fuss << fusszeile(*b);
    v.fuss = zeilen(fuss);
    return v;
}

// Copies the text piece by piece: what stands before a marker, then the value. pos marks the first
// character not yet copied, and searching goes on behind the replaced marker, so a customer name
// containing "<<" cannot trigger another replacement.
QString ersetzen(const QString &text, const Werte &werte)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype auf = text.indexOf(QStringLiteral("<<"), pos);
        if (auf < 0)
            break;
        bool ersetzt = false;
        for (const auto &[name, wert] : werte) {
            const qsizetype ende = auf + 2 + name.size();
            // The closing ">>" must follow the name directly, so a name never matches the
            // beginning of a longer one. If a name is listed twice, the first pair wins.
            if (QStringView(text).mid(auf + 2).startsWith(name)
                && QStringView(text).mid(ende).startsWith(QLatin1String(">>"))) {
                ergebnis += QStringView(text).mid(pos, auf - pos);
                ergebnis += wert;
                pos = ende + 2;
                ersetzt = true;
                break;
            }
        }
        if (!ersetzt) {
            // "<<<<name>>": the second "<" may open the marker.
            ergebnis += QStringView(text).mid(pos, auf + 1 - pos);
            // Moves on by one character only. In "<<<<Mitarbeiter>>" the first two "<" are copied
            // one at a time, then the marker at index 2 matches, giving "<<" and the value.
            pos = auf + 1;
        }
    }
    // Copies the rest behind the last marker, or the whole text if there was none.
    ergebnis += QStringView(text).mid(pos);
    return ergebnis;
}

// These names are what the editor inserts, so each needs a counterpart in werte_lesen or bon_text;
// otherwise it is printed as written. The currency is in two lists because bon_text fills it in
// all three parts.
QStringList variablen(const QString &kategorie)
{
    if (kategorie == kategorie_rechnungsdaten)
        return {QStringLiteral("Menge_Artikel_Bezeichnung_VK_brutto"),
                QStringLiteral("WAEHRUNG_NAME")};
    if (kategorie == kategorie_teil2)
        return {QStringLiteral("Mitarbeiter"),         QStringLiteral("Rechnungs_Nr"),
                QStringLiteral("TOTAL_Summe"),         QStringLiteral("Verkauf_Datum"),
                QStringLiteral("Verkauf_Zeit"),        QStringLiteral("Verkauf_Art"),
                QStringLiteral("MwSt_Gesamt"),         QStringLiteral("KREDIT_Summe"),
                QStringLiteral("KREDIT_Nummer"),       QStringLiteral("WAEHRUNG_NAME"),
                QStringLiteral("ZAHLUNG_art"),         QStringLiteral("ZAHLUNG_gegeben"),
                QStringLiteral("ZAHLUNG_Wechselgeld"), QStringLiteral("MwSt_je_Satz")};
    if (kategorie == kategorie_absender)
        return {QStringLiteral("K_Absender_Name"),  QStringLiteral("K_Absender_Strasse"),
                QStringLiteral("K_Absender_ort"),   QStringLiteral("K_Absender_Bild"),
                QStringLiteral("K_Absender_name2"), QStringLiteral("K_Absender_Tel1"),
                QStringLiteral("K_Absender_E_Mail")};
    if (kategorie == kategorie_kunde)
        return {QStringLiteral("K_kunde_Name"), QStringLiteral("K_kunde_Anrede"),
                QStringLiteral("K_kunde_Strasse"), QStringLiteral("K_kunde_Plz"),
                QStringLiteral("K_kunde_Ort")};
    return {};
}

QStringList kategorien(Teil teil)
{
    if (teil == Teil::mitte)
        return {kategorie_rechnungsdaten};
    // HEADER and FOOTER get the same list. That customer variables go into the HEADER only is
    // decided by einfuegbar.
    return {kategorie_absender, kategorie_kunde, kategorie_teil2};
}

// Follows what bon_text can fill in: customer values in the HEADER only, line data in MAIN, shop
// and totals in HEADER and FOOTER. An unknown category is refused.
bool einfuegbar(const QString &kategorie, Teil teil)
{
    if (kategorie == kategorie_kunde)
        return teil == Teil::kopf;
    if (kategorie == kategorie_rechnungsdaten)
        return teil == Teil::mitte;
    if (kategorie == kategorie_absender || kategorie == kategorie_teil2)
        return teil != Teil::mitte;
    return false;
}

QString bon_zeile(const Posten &p, const QString &waehrung)
{
    const QString menge = zahl_text(p.menge);
    QString bezeichnung = vorlage_wert_text(p.bezeichnung).left(25);
    // Cut to 24 after the folding, because replacing a character can change the length and the
    // columns behind it would shift.
    bezeichnung = Public::umlaute_ersetzen(bezeichnung).left(24);
    const QString einzel = betrag_text(p.vk_brutto);
    const QString gesamt = betrag_text(p.vk_gesamt);
    // The quantity column counts a sign position: a negative quantity brings its own. At least
    // one blank keeps a long quantity apart from the name ("100 Ventilkappe").
    const qsizetype luecke = 4 - menge.size() - (menge.startsWith(u'-') ? 0 : 1);
    // CR LF: a serial receipt printer takes a lone CR as a return to the line's start.
    QString zeile = menge + QString(std::max<qsizetype>(menge.isEmpty() ? 0 : 1, luecke), u' ')
        + bezeichnung.leftJustified(24, u' ') + gesamt.rightJustified(8, u' ')
        + QStringLiteral("\r\n");
    // Two pieces at 5.00 with 19% give " (MwSt.(19%): 1.60 EUR 2x5.00 EUR)". The bracket opened
    // here is closed in the return line.
    zeile += QStringLiteral(" (MwSt.(") + zahl_text(p.mwst_satz) + QStringLiteral("%): ")
        + betrag_text(p.mwst) + u' ' + waehrung + u' ';
    // Quantities of 1 or less, such as 0.5 or a negative return, show no unit price.
    if (text::Val(menge) > 1)
        zeile += menge + u'x' + einzel + u' ' + waehrung;
    return zeile + u')';
}

QString bon_text(const Vorlage &vorlage, const Bonwerte &werte)
{
    const QString zeilenende = QStringLiteral("\r\n");
    QString mitte = vorlage.mitte;
    // The sale lines go behind all of MAIN's own text, not to the place of the variable, which is
    // merely removed afterwards. Text that a template has after the variable is thus printed
    // before the first line.
    for (const QString &zeile : werte.zeilen)
        mitte += zeile + zeilenende;
    mitte.remove(QStringLiteral("<<Menge_Artikel_Bezeichnung_VK_brutto>>"));
    // Runs after the lines were added, so it covers them too. MAIN does not go through ersetzen;
    // these two variables are the only ones it knows.
    mitte.replace(QStringLiteral("<<WAEHRUNG_NAME>>"), werte.waehrung);
    Werte kopfwerte = werte.kopf_und_fuss;
    kopfwerte += werte.nur_kopf;
    const QString kopf = ersetzen(vorlage.kopf, kopfwerte);
    const QString fuss = ersetzen(vorlage.fuss, werte.kopf_und_fuss);
    // The line ends are made uniform last, over the joined text, because built-in templates bring
    // single CRs while files and sale lines bring CR LF. A part ending in CR followed by the added
    // CR LF counts as two breaks and so gives a blank line.
    return zeilenenden_vereinheitlichen(kopf + zeilenende + mitte + zeilenende + fuss + zeilenende);
}

QString zeilenenden_vereinheitlichen(const QString &text)
{
    QString ergebnis;
    ergebnis.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            ergebnis += QStringLiteral("\r\n");
            // Skips the LF of a CR LF pair, which would otherwise be counted as a second break.
            // Two LFs in a row remain two breaks.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            ergebnis += QStringLiteral("\r\n");
        } else {
            ergebnis += c;
        }
    }
    return ergebnis;
}

QString mwst_je_satz(const QVector<posten::Steuersatz> &saetze)
{
    if (saetze.isEmpty())
        return {};
    // 36 characters: the rate, then net, VAT and gross in 9 each.
    const auto spalte = [](const QString &t) {
        // Pads but never cuts: an amount longer than nine characters is printed in full and widens
        // its row.
        return t.rightJustified(9, u' ');
    };
    QStringList zeilen {QStringLiteral("Satz").leftJustified(9, u' ')
                        + spalte(QStringLiteral("Netto")) + spalte(QStringLiteral("MwSt"))
                        + spalte(QStringLiteral("Brutto"))};
    // The rows keep the order of saetze; nothing is sorted here.
    for (const posten::Steuersatz &s : saetze)
        zeilen << QString(s.satz.text() + u'%').leftJustified(9, u' ')
                + spalte(betrag_text(s.summen.netto.toVariant()))
                + spalte(betrag_text(s.summen.mwst.toVariant()))
                + spalte(betrag_text(s.summen.brutto.toVariant()));
    return zeilen.join(QStringLiteral("\r\n"));
}

QString fuer_drucker(const QString &bon_text)
{
    QString text = bon_text;
    // kassenbon_seriell_senden removes exactly one character from the front of this result, so the
    // CR must stay a single one.
    return u'\r' + Public::umlaute_ersetzen(text);
}

} // namespace bonvorlage
