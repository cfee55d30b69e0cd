/*
 * Maps label captions to codes, lays out and prints the fixed carrier labels, and fills the
 * variables of user-defined layouts. A fixed label runs from its caption through druckart_kennung
 * to a code, from there through feste_zeilen to positioned lines, and fest_drucken prints those. A
 * user-defined type has no fixed block and goes by vorlagenpfad and variablen_einsetzen instead.
 * Apart from constant tables nothing is kept between calls; vorlagenordner may create its folder
 * on disk.
 */
#include "main/labels/versanddruck.h"

#include "main/core/dateien.h"
#include "main/core/programmwerte.h"
#include "main/labels/etikettendruck.h"
#include "platform/printing/printer.h"
#include "platform/richtext/richtextbox.h"

#include <QDir>

namespace etiketten {

namespace {

// druckart_kennung compares the caption and feste_zeilen the kennung. A new entry therefore needs
// its own branch in feste_zeilen too, or its label has no lines.
struct Druckart
{
    const char *caption;
    const char *kennung;
};
// The order here is the order in which feste_druckarten lists the captions. They contain umlauts,
// so they are converted with fromUtf8 wherever they are used.
constexpr Druckart druckarten[] = {
    {"Dt.Post Paket", "DT_POST_PAKET"},
    {"Dt.Post Päckchen", "DT_POST_PAECKCHEN"},
    {"Hermes Paket", "HERMES_PAKET"},
    {"Paketeria", "PAKETERIA"},
    {"Endlos Adress Etikett", "ENDLOS_ADRESS_ETIKETT"},
};

// Positions in millimetres of sender name, street, town, recipient name, second name, street,
// postcode and town, country; a negative x: the line is not printed.
struct Block
{
    double p[8][2];
    bool fett;
};
// Marks a line the form has no place for; the y beside it is ignored.
constexpr double nicht = -1;

} // namespace

QStringList feste_druckarten()
{
    QStringList l {QStringLiteral("Benutzerdefiniert 1")};
    for (const Druckart &d : druckarten)
        l << QString::fromUtf8(d.caption);
    return l;
}

bool benutzerdefiniert(const QString &caption)
{
    // Matches the word anywhere in the caption, upper and lower case distinguished.
    return caption.contains(QLatin1String("Benutzerdefiniert"));
}

QString druckart_kennung(const QString &caption, const QString &bisher)
{
    for (const Druckart &d : druckarten)
        if (caption == QString::fromUtf8(d.caption))
            return QString::fromUtf8(d.kennung);
    return benutzerdefiniert(caption) ? caption : bisher;
}

QVector<Etikettzeile> feste_zeilen(const QString &druckart, bool gross, const Absender &a,
                                   const Empfaenger &e, double x, double y)
{
    // The eight positions of each block follow the order of texte below; moving an entry in one
    // without the other prints the text in the wrong place.
    static const Block post {
        {{61, 10}, {61, 17}, {61, 24}, {130, 66}, {130, 73}, {130, 80}, {130, 89}, {nicht, 0}},
        true};
    // The lower block of the large form leaves out the second name and the country and is not
    // bold.
    static const Block post2 {{{61, 205},
                               {61, 211},
                               {61, 217},
                               {130, 260},
                               {nicht, 0},
                               {130, 266},
                               {130, 272},
                               {nicht, 0}},
                              false};
    static const Block paeckchen {
        {{61, 10}, {61, 17}, {61, 24}, {132, 60}, {132, 67}, {132, 75}, {132, 83}, {132, 90}},
        true};
    static const Block hermes {
        {{110, 27}, {110, 37}, {110, 47}, {110, 60}, {110, 67}, {110, 80}, {110, 91}, {nicht, 0}},
        true};
    static const Block hermes2 {{{110, 220},
                                 {110, 230},
                                 {110, 240},
                                 {110, 250},
                                 {110, 255},
                                 {110, 260},
                                 {110, 270},
                                 {nicht, 0}},
                                true};
    static const Block paketeria {
        {{0, 10}, {0, 17}, {0, 25}, {58, 47}, {58, 54}, {58, 62}, {58, 71}, {nicht, 0}}, true};
    static const Block endlos {
        {{nicht, 0}, {nicht, 0}, {nicht, 0}, {2, 3}, {2, 9}, {2, 15}, {2, 21}, {2, 27}}, true};
    // The pointers refer to the static blocks above, so no layout is copied. A code without a
    // branch leaves the list empty and the result has no lines.
    QVector<const Block *> bloecke;
    if (druckart == QLatin1String("DT_POST_PAKET"))
        bloecke = gross ? QVector<const Block *> {&post, &post2} : QVector<const Block *> {&post};
    else if (druckart == QLatin1String("DT_POST_PAECKCHEN"))
        bloecke = {&paeckchen};
    else if (druckart == QLatin1String("HERMES_PAKET"))
        bloecke =
            gross ? QVector<const Block *> {&hermes, &hermes2} : QVector<const Block *> {&hermes};
    else if (druckart == QLatin1String("PAKETERIA"))
        bloecke = {&paketeria};
    else if (druckart == QLatin1String("ENDLOS_ADRESS_ETIKETT"))
        bloecke = {&endlos};
    const QString texte[8] = {a.name,  a.strasse, a.ort,     e.name1,
                              e.name2, e.strasse, e.plz_ort, e.land};
    QVector<Etikettzeile> zeilen;
    for (const Block *b : bloecke)
        for (int i = 0; i < 8; ++i)
            if (b->p[i][0] >= 0)
                zeilen.push_back({texte[i], x + b->p[i][0], y + b->p[i][1], b->fett});
    return zeilen;
}

std::optional<double> versatz_mm(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    // "2,5" is read as 2.5. Thousands marks are not understood: "1.234,5" turns into "1.234.5" and
    // gives nothing.
    const double wert = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

QString vorlagenordner()
{
    const QString ordner =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Texte/Versandetiketten");
    // Checked on each call, so a folder removed while the program runs is made again.
    if (!Public::ordner_existiert(ordner))
        Public::verzeichnis_anlegen(ordner);
    return ordner;
}

std::optional<QString> vorlagenpfad(const QString &dateiname)
{
    const std::optional<QString> sicher = Public::sicherer_dateiname(dateiname);
    // A name that the cleaning would change is refused instead of being replaced, since the
    // changed name could denote another file than the one asked for. ".." is refused by a test of
    // its own.
    if (!sicher || *sicher != dateiname || dateiname == QLatin1String(".."))
        return std::nullopt;
    return vorlagenordner() + QLatin1Char('/') + dateiname;
}

void variablen_einsetzen(richtext::RichTextBox &text, const Absender &a, const Empfaenger &e)
{
    // The recipient's postcode and town arrive as one text, so it goes into PLZ whole and Ort
    // becomes empty. A layout with both variables in a row then shows the town once, followed by
    // the blank between them. Anrede has no source among the recipient lines and is removed.
    const std::pair<const char *, QString> variablen[] = {
        {"<$Mandant_Name$>", a.name}, {"<$Mandant_Strasse$>", a.strasse},
        {"<$Mandant_PLZ$>", a.plz},   {"<$Mandant_Ort$>", a.ort},
        {"<$Anrede$>", QString()},    {"<$Name1$>", e.name1},
        {"<$Name2$>", e.name2},       {"<$Strasse$>", e.strasse},
        {"<$PLZ$>", e.plz_ort},       {"<$Ort$>", QString()},
        {"<$Land$>", e.land},         {"<$Tel1$>", e.tel},
    };
    for (const auto &[name, wert] : variablen)
        text.replaceText(QString::fromUtf8(name), wert);
}

QString standardvorlage()
{
    // The names must be spelled exactly as in variablen_einsetzen; any other spelling would stay
    // on the label as text.
    return QStringLiteral(
        "<$Mandant_Name$> - <$Mandant_Strasse$> - <$Mandant_PLZ$> "
        "<$Mandant_Ort$>\r\r<$Anrede$>\r<$Name1$>\r<$Name2$>\r<$Strasse$>\r<$PLZ$>"
        " <$Ort$>\r\r<$Land$>\r<$Tel1$>");
}

void fest_drucken(const QString &drucker, const QVector<Etikettzeile> &zeilen)
{
    drucken(drucker, [&](printing::Printer &p) {
        // Font and size hold for the whole label, but bold is set per line, because the large
        // parcel form mixes bold and plain blocks.
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(12);
        for (const Etikettzeile &z : zeilen) {
            p.setFontBold(z.fett);
            // Both coordinates are set before each Print, so no line depends on where the previous
            // one left the position.
            p.setCurrentX(mm_zu_twips(z.x));
            p.setCurrentY(mm_zu_twips(z.y));
            p.Print(z.text);
        }
    });
}

} // namespace etiketten
