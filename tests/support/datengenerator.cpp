#include "tests/support/datengenerator.h"

#include "main/core/bareingang.h"
#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "main/core/verkaufszeile.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/odbc/connect_params.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/session.h"
#include "platform/text/currency.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTime>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mysql.h>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace datengenerator {

namespace {

// splitmix64: the same numbers on every platform and library, unlike std's distributions.
class Zufall
{
public:
    explicit Zufall(std::uint64_t seed)
        : zustand_(seed)
    { }
    std::uint64_t naechste()
    {
        std::uint64_t z = (zustand_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // 0 <= n < grenze
    int bis(int grenze) { return int(naechste() % std::uint64_t(grenze)); }
    // von <= n <= bis
    int zwischen(int von, int bis_einschl) { return von + bis(bis_einschl - von + 1); }
    // true with `prozent` percent
    bool prozent(int prozent) { return bis(100) < prozent; }
    template<typename T, std::size_t N> const T &aus(const std::array<T, N> &liste)
    {
        return liste[std::size_t(bis(int(N)))];
    }

private:
    std::uint64_t zustand_;
};

using L = QLatin1String;

const std::array<const char *, 24> vornamen = {
    "Jürgen", "Björn",  "Sören",      "Jörg",  "Günter", "Käthe",  "Zoë",    "Anneliese",
    "Ümit",   "Bärbel", "Hans-Peter", "Götz",  "Mia",    "Lukas",  "Emilia", "Maximilian",
    "Jörn",   "Hannah", "Leonie",     "Özlem", "Thomas", "Sabine", "Dörte",  "Claude"};
const std::array<const char *, 24> nachnamen = {
    "Müller",  "Schäfer", "Weiß",     "Groß",    "Köhler", "Krämer",  "Jäger",    "Böhm",
    "Hübner",  "Fuchs",   "Schröder", "Wöhrle",  "Dürr",   "Bäcker",  "Lüdtke",   "Mößner",
    "Straßer", "Öztürk",  "Nußbaum",  "Brändle", "Körner", "Załęski", "Hoffmann", "D'Angelo"};
const std::array<const char *, 12> strassen = {
    "Hauptstraße",  "Bahnhofstraße", "Schloßallee", "Kirchgasse", "Mühlenweg",  "Am Bürgerpark",
    "Lindenstraße", "Gärtnerweg",    "Bergstraße",  "Zum Löwen",  "Fährstraße", "Königsplatz"};

struct Ort
{
    const char *plz, *name, *land, *vorwahl, *bundesland, *stadtteil;
};
const std::array<Ort, 15> orte = {{
    {"04275", "Leipzig", "Deutschland", "0341", "Sachsen", "Südvorstadt"},
    {"80331", "München", "Deutschland", "089", "Bayern", "Altstadt"},
    {"50667", "Köln", "Deutschland", "0221", "Nordrhein-Westfalen", "Innenstadt"},
    {"90403", "Nürnberg", "Deutschland", "0911", "Bayern", "St. Sebald"},
    {"97070", "Würzburg", "Deutschland", "0931", "Bayern", "Altstadt"},
    {"79098", "Freiburg im Breisgau", "Deutschland", "0761", "Baden-Württemberg", "Altstadt"},
    {"66111", "Saarbrücken", "Deutschland", "0681", "Saarland", "St. Johann"},
    {"01067", "Dresden", "Deutschland", "0351", "Sachsen", "Innere Altstadt"},
    {"88045", "Friedrichshafen", "Deutschland", "07541", "Baden-Württemberg", "Stadtmitte"},
    {"24103", "Kiel", "Deutschland", "0431", "Schleswig-Holstein", "Vorstadt"},
    {"8020", "Graz", "Österreich", "0316", "Steiermark", "Lend"},
    {"1010", "Wien", "Österreich", "01", "Wien", "Innere Stadt"},
    {"6020", "Innsbruck", "Österreich", "0512", "Tirol", "Wilten"},
    {"8001", "Zürich", "Schweiz", "044", "Zürich", "Altstadt"},
    {"3011", "Bern", "Schweiz", "031", "Bern", "Altstadt"},
}};
const std::array<const char *, 5> berater = {"Anna Schäfer", "Jörg Lüdtke", "Mia Köhler",
                                             "Thomas Groß", ""};
const std::array<const char *, 6> banken = {"Sparkasse", "Volksbank",   "Raiffeisenbank",
                                            "Postbank",  "Commerzbank", "Deutsche Bank"};
const std::array<const char *, 6> kundeninfos = {
    "Stammkunde, bevorzugt Barzahlung", "Möchte per E-Mail informiert werden",
    "Lieferung nur vormittags",         "Großabnehmer für Gartenbedarf",
    "Hat Kundenkarte beantragt",        "Bitte Rückruf vor Lieferung"};

// Article groups: the second parts of their article names, whether the reduced VAT rate
// applies to them and their price range.
struct Gruppe
{
    const char *name;
    bool ermaessigt;
    int preis_min, preis_max; // gross, in cents
    std::array<const char *, 15> grundwoerter;
};
const std::array<Gruppe, 10> gruppen = {{
    {"Werkzeug",
     false,
     299,
     8999,
     {"dreher", "hammer", "zange", "säge", "feile", "meißel", "bohrer", "schlüssel", "zwinge",
      "hobel", "kelle", "spachtel", "winkel", "raspel", "ahle"}},
    {"Garten",
     false,
     199,
     12999,
     {"kanne", "schere", "erde", "samen", "spaten", "schlauch", "harke", "rechen", "dünger",
      "kübel", "zaun", "schaufel", "handschuh", "vlies", "pflanzer"}},
    {"Haushalt",
     false,
     149,
     4999,
     {"waage", "brett", "lappen", "klammer", "schüssel", "dose", "becher", "teller", "sieb", "tuch",
      "eimer", "besen", "schale", "pfanne", "reibe"}},
    {"Bürobedarf",
     false,
     49,
     2499,
     {"stift", "block", "mappe", "ordner", "kleber", "locher", "papier", "marker", "lineal", "etui",
      "umschlag", "ablage", "spitzer", "radierer", "hefter"}},
    {"Spielwaren",
     false,
     299,
     7999,
     {"bahn", "bär", "spiel", "klötze", "kreisel", "puppe", "ball", "puzzle", "figur", "kran",
      "boot", "drachen", "würfel", "murmel", "rassel"}},
    {"Lebensmittel",
     true,
     59,
     1499,
     {"brot", "käse", "müsli", "flocken", "nüsse", "nudeln", "reis", "senf", "essig", "gebäck",
      "riegel", "aufstrich", "gewürz", "konfitüre", "brezel"}},
    {"Getränke",
     false,
     49,
     2999,
     {"wasser", "schorle", "tee", "bohnen", "kakao", "saft", "limonade", "sirup", "bier", "wein",
      "sekt", "most", "brause", "nektar", "kaffee"}},
    {"Bücher",
     true,
     499,
     3999,
     {"buch", "führer", "atlas", "heft", "roman", "ratgeber", "lexikon", "kalender", "album",
      "fibel", "krimi", "bildband", "märchen", "handbuch", "karte"}},
    {"Fahrradzubehör",
     false,
     299,
     14999,
     {"schloss", "pumpe", "licht", "klingel", "tasche", "sattel", "korb", "helm", "reifen", "kette",
      "ständer", "spiegel", "flasche", "halter", "schutzblech"}},
    {"Drogerie",
     false,
     99,
     1999,
     {"creme", "bürste", "gel", "milch", "pflege", "seife", "shampoo", "lotion", "puder", "öl",
      "spray", "tücher", "salbe", "balsam", "schaum"}},
}};
// First parts of the article names' compounds (200): with a group's second parts they give
// every group 3 000 words, 30 000 in all.
const std::array<const char *, 200> bestimmungswoerter = {
    "Holz",      "Metall",    "Stahl",      "Garten",      "Küchen",    "Kinder",    "Winter",
    "Sommer",    "Reise",     "Bad",        "Büro",        "Auto",      "Haus",      "Wald",
    "Berg",      "See",       "Stadt",      "Land",        "Feld",      "Wiesen",    "Blumen",
    "Rosen",     "Tannen",    "Eichen",     "Buchen",      "Birken",    "Linden",    "Apfel",
    "Birnen",    "Kirsch",    "Pflaumen",   "Zitronen",    "Orangen",   "Beeren",    "Erdbeer",
    "Himbeer",   "Kräuter",   "Minz",       "Salbei",      "Lavendel",  "Honig",     "Milch",
    "Butter",    "Korn",      "Hafer",      "Roggen",      "Weizen",    "Dinkel",    "Mais",
    "Kartoffel", "Tomaten",   "Gurken",     "Möhren",      "Zwiebel",   "Knoblauch", "Pilz",
    "Nuss",      "Mandel",    "Schoko",     "Vanille",     "Zimt",      "Ingwer",    "Pfeffer",
    "Salz",      "Zucker",    "Meer",       "Fluss",       "Quell",     "Stein",     "Sand",
    "Lehm",      "Ton",       "Glas",       "Porzellan",   "Keramik",   "Leder",     "Woll",
    "Baumwoll",  "Leinen",    "Seiden",     "Filz",        "Papp",      "Karton",    "Kunststoff",
    "Gummi",     "Silber",    "Gold",       "Kupfer",      "Messing",   "Eisen",     "Alu",
    "Titan",     "Chrom",     "Nacht",      "Tages",       "Morgen",    "Abend",     "Sonnen",
    "Mond",      "Stern",     "Regen",      "Schnee",      "Eis",       "Feuer",     "Wind",
    "Luft",      "Wasser",    "Licht",      "Schatten",    "Farb",      "Bunt",      "Mini",
    "Maxi",      "Groß",      "Klein",      "Profi",       "Hobby",     "Spar",      "Luxus",
    "Familien",  "Senioren",  "Baby",       "Schul",       "Uni",       "Sport",     "Freizeit",
    "Camping",   "Wander",    "Lauf",       "Rad",         "Ski",       "Surf",      "Tauch",
    "Angel",     "Jagd",      "Reit",       "Hunde",       "Katzen",    "Vogel",     "Pferde",
    "Fisch",     "Bienen",    "Schaf",      "Ziegen",      "Hof",       "Markt",     "Laden",
    "Alpen",     "Nordsee",   "Ostsee",     "Schwarzwald", "Bayern",    "Tiroler",   "Wiener",
    "Berliner",  "Hamburger", "Kölner",     "Dresdner",    "Leipziger", "Münchner",  "Frankfurter",
    "Bremer",    "Harz",      "Eifel",      "Rhein",       "Donau",     "Elbe",      "Main",
    "Mosel",     "Oster",     "Weihnachts", "Geschenk",    "Party",     "Fest",      "Picknick",
    "Grill",     "Back",      "Koch",       "Tisch",       "Wand",      "Boden",     "Decken",
    "Fenster",   "Tür",       "Keller",     "Dach",        "Balkon",    "Terrassen", "Teich",
    "Brunnen",   "Mühlen",    "Scheunen",   "Stall",       "Acker",     "Obst",      "Gemüse",
    "Bio",       "Natur",     "Wellness",   "Nostalgie"};
// The Zipf exponent of the article names' words: a few words name many articles, most name a
// few, as in a shop's catalogue (at 100 000 articles about 20 000 different words appear).
constexpr double zipf_exponent = 0.9;

// The words of one group in the order of their frequency, with the cumulative shares to draw
// them by (Zipf). The order is the same in every run and for every seed, each group its own.
struct Wortschatz
{
    QStringList woerter;
    std::vector<double> anteile; // cumulative, the last 1.0

    Wortschatz(const Gruppe &g, std::uint64_t gruppe)
    {
        for (const char *vorn : bestimmungswoerter)
            for (const char *hinten : g.grundwoerter) {
                const QString erster = QString::fromUtf8(vorn);
                const QString zweiter = QString::fromUtf8(hinten);
                if (erster.compare(zweiter, Qt::CaseInsensitive) != 0)
                    woerter << erster + zweiter;
            }
        Zufall ordnung(0x5eedf00dULL + gruppe);
        for (qsizetype i = woerter.size() - 1; i > 0; --i)
            woerter.swapItemsAt(i, ordnung.bis(int(i + 1)));
        double summe = 0;
        for (qsizetype r = 1; r <= woerter.size(); ++r)
            anteile.push_back(summe += 1.0 / std::pow(double(r), zipf_exponent));
        for (double &a : anteile)
            a /= summe;
        anteile.back() = 1.0;
    }
    const QString &ziehen(Zufall &z) const
    {
        const double u = double(z.naechste() >> 11) / double(std::uint64_t(1) << 53);
        const auto stelle = std::upper_bound(anteile.begin(), anteile.end(), u);
        return woerter.at(std::min<qsizetype>(stelle - anteile.begin(), woerter.size() - 1));
    }
};

const std::array<const char *, 16> zusaetze = {
    "groß",     "klein",      "blau",           "grün",   "weiß",    "schwarz",
    "Größe M",  "für Kinder", "extra stark",    "Öko",    "Premium", "mit Griff",
    "rostfrei", "500 g",      "Vorratspackung", "Classic"};
const std::array<const char *, 5> lieferformen = {"GmbH", "KG", "& Söhne", "Großhandel", "e. K."};
const std::array<const char *, 6> lagernamen = {"Hauptlager", "Filiale Nord",    "Filiale Süd",
                                                "Außenlager", "Lager Gärtnerei", "Kühlraum"};

const std::array<const char *, 3> zahlarten = {"BAR", "EC", "Kreditkarte"};

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Letters of a name as a mail address takes them: umlauts spelt out, other marks dropped.
QString adressteil(const QString &name)
{
    QString out;
    for (const QChar c : name.toLower()) {
        switch (c.unicode()) {
        case u'ä':
            out += L("ae");
            break;
        case u'ö':
            out += L("oe");
            break;
        case u'ü':
            out += L("ue");
            break;
        case u'ß':
            out += L("ss");
            break;
        default: {
            const QString basis = QString(c).normalized(QString::NormalizationForm_D);
            if (!basis.isEmpty() && basis.at(0) >= u'a' && basis.at(0) <= u'z')
                out += basis.at(0);
        }
        }
    }
    return out;
}

text::Currency cent(qint64 c)
{
    return text::Currency::fromTenThousandths(c * 100);
}
qint64 cents(text::Currency betrag)
{
    return betrag.tenThousandths() / 100;
}
QVariant geld(qint64 c)
{
    return QVariant::fromValue(cent(c));
}
// Money text with a decimal point, as the till writes its payment columns.
QString geldtext(qint64 c)
{
    return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
}

// Appends rows to one table inside the caller's transaction: bound values, several rows to a
// statement on MariaDB (one round trip each), one on the Access kind (SQLite has no round trip
// and Jet no multi-row VALUES). Texts are held against their described column.
class Schreiber
{
public:
    Schreiber(ado::Connection &verbindung, const QVector<schema::Tabelle> &beschreibung,
              const QString &tabelle, const QStringList &spalten)
        : verbindung_(verbindung)
        , tabelle_(tabelle)
        , spalten_(spalten)
        , mysql_(Public::ist_mysql())
        , stapel_(mysql_ ? 200 : 1)
    {
        for (const QString &s : spalten) {
            const schema::Spalte *beschrieben = schema::spalte_finden(beschreibung, tabelle, s);
            if (!beschrieben)
                throw std::logic_error(
                    QString(tabelle + L(".") + s + L(" ist nicht beschrieben")).toStdString());
            breiten_.append(schema::textbreite(beschrieben->access));
        }
        QStringList marken;
        marken.fill(QStringLiteral("?"), spalten.size());
        zeile_ = L("(") + marken.join(L(", ")) + L(")");
        if (mysql_)
            schrittweite_ = verbindung_.Execute(QStringLiteral("SELECT @@auto_increment_increment"))
                                .Fields(0)
                                .Value()
                                .toLongLong();
    }

    void zeile(const QVariantList &werte)
    {
        if (werte.size() != spalten_.size())
            throw std::logic_error("Anzahl der Werte passt nicht zu den Spalten");
        for (int i = 0; i < werte.size(); ++i) {
            if (breiten_[i] > 0 && werte[i].toString().size() > breiten_[i])
                throw std::logic_error(QString(tabelle_ + L(".") + spalten_[i] + L(": \"")
                                               + werte[i].toString() + L("\" ist zu lang"))
                                           .toStdString());
        }
        offen_ += werte;
        if (++offene_zeilen_ == stapel_)
            senden();
    }

    // Sends what is left; returns the ids of every row written, in order.
    const std::vector<qint64> &abschliessen()
    {
        if (offene_zeilen_ > 0)
            senden();
        return ids_;
    }

private:
    void senden()
    {
        QStringList zeilen;
        zeilen.fill(zeile_, offene_zeilen_);
        const QString sql = L("INSERT INTO ") + tabelle_ + L(" (") + spalten_.join(L(", "))
            + L(") VALUES ") + zeilen.join(L(", "));
        verbindung_.Execute(sql, offen_);
        // MariaDB gives the first id of a multi-row insert; the rest follow in its steps.
        const qint64 erste = verbindung_.engine().lastInsertId();
        for (int i = 0; i < offene_zeilen_; ++i)
            ids_.push_back(erste + i * schrittweite_);
        offen_.clear();
        offene_zeilen_ = 0;
    }

    ado::Connection &verbindung_;
    QString tabelle_;
    QStringList spalten_;
    QVector<int> breiten_;
    bool mysql_;
    int stapel_;
    qint64 schrittweite_ = 1;
    QString zeile_;
    QVariantList offen_;
    int offene_zeilen_ = 0;
    std::vector<qint64> ids_;
};

// One table's rows, all or nothing.
template<typename Fuellen> std::vector<qint64> tabelle_schreiben(Fuellen fuellen)
{
    const auto transaktion = Public::transaktion_beginnen();
    std::vector<qint64> ids;
    {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        ids = fuellen(verbindung);
        verbindung.Close();
    }
    transaktion->Commit();
    return ids;
}

struct Artikelwerte
{
    qint64 id = 0;
    QString nr, name, ean, einheit, lager;
    qint64 brutto = 0, ek = 0; // cents
    int satz = 19;
};

struct Zeile
{
    int artikel = 0;
    int menge = 1;
};

struct Beleg
{
    QDate datum;
    QTime zeit;
    qint64 kunde = 0; // Kunden.ID, 0 for a walk-in customer
    int zahlart = 0;
    std::vector<Zeile> zeilen;
    // The figures by the sale rule, as the till books them: per line, per rate, the total.
    posten::Belegsummen summen;
    int lieferschein_nr = 0; // 0: none
};

// The net part of a gross amount at the rate, rounded to a cent.
qint64 netto(qint64 brutto, int satz)
{
    return (brutto * 100 * 2 + (100 + satz)) / ((100 + satz) * 2);
}

void pruefen(const Umfang &u)
{
    const int grenze = 1000000000;
    for (int n :
         {u.artikel, u.kunden, u.lieferanten, u.belege, u.zeilen, u.lager, u.tage, u.lieferscheine})
        if (n < 0 || n > grenze)
            throw std::invalid_argument("Umfang außerhalb der Grenzen");
    if (u.lieferscheine > u.belege)
        throw std::invalid_argument("Lieferscheine gibt es nur zu Belegen");
    if ((u.belege > 0) != (u.zeilen > 0) || u.zeilen < u.belege)
        throw std::invalid_argument("Belege brauchen Zeilen, mindestens eine je Beleg");
    if (u.belege > 0 && (u.artikel == 0 || u.tage == 0 || !u.von.isValid()))
        throw std::invalid_argument("Verkäufe brauchen Artikel und Tage");
    if (u.artikel > 0 && u.lager == 0)
        throw std::invalid_argument("Artikel brauchen ein Lager");
}

// The table as described, with the indexes that must be there while its rows come: the unique
// ones, which decide which rows are kept, and a search table's index of the rows it belongs to,
// which the set-up reads each portion's rows by and which grows at its end, as the rows come in
// the order of their source's IDs.
schema::Tabelle indexe_beim_schreiben(const schema::Tabelle &t)
{
    schema::Tabelle ohne = t;
    ohne.indexe.clear();
    for (const schema::Index &i : t.indexe)
        if (i.eindeutig || i.spalten.value(0) == L("Zeile"))
            ohne.indexe.append(i);
    return ohne;
}

} // namespace

int kunden_nr(int i)
{
    return 10000 + i + 1;
}

Namensteil Namensteil::lesen()
{
    return {Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Kunden WHERE Ku_NR = ?"),
                                      {QString::number(kunden_nr(5432))})
                .mid(1, 3)};
}

Umfang nur_artikel(int artikel, int lieferanten)
{
    Umfang u;
    u.artikel = artikel;
    u.kunden = 0;
    u.lieferanten = lieferanten;
    u.belege = 0;
    u.zeilen = 0;
    return u;
}

int artikel_aus_umgebung()
{
    const QByteArray text = qgetenv("VEXA_BENCH_ARTIKEL").trimmed();
    if (text.isEmpty())
        return Umfang().artikel;
    bool ok = false;
    const qint64 zahl = text.toLongLong(&ok);
    const bool ziffern =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!ok || !ziffern || zahl < 1 || zahl > 1000000000)
        throw std::invalid_argument("VEXA_BENCH_ARTIKEL ist keine Artikelzahl von 1 bis "
                                    "1000000000: "
                                    + text.toStdString());
    return int(zahl);
}

Umfang nur_kunden(int kunden)
{
    Umfang u;
    u.artikel = 0;
    u.kunden = kunden;
    u.lieferanten = 0;
    u.belege = 0;
    u.zeilen = 0;
    return u;
}

Ergebnis kunden_erzeugen(int kunden, std::uint64_t seed)
{
    return erzeugen(nur_kunden(kunden), seed);
}

QString beschreibung(const Umfang &u, std::uint64_t seed)
{
    // A new field of Umfang changes its size: name it below, then correct the figure.
    static_assert(sizeof(Umfang) == 56, "Umfang hat ein Feld, das beschreibung() nicht nennt");
    QStringList teile;
    for (const int n :
         {u.artikel, u.kunden, u.lieferanten, u.belege, u.zeilen, u.lager, u.tage, u.mandant_id,
          u.erste_rechnung_nr, u.lieferscheine, u.erste_lieferschein_nr})
        teile << QString::number(n);
    teile << u.von.toString(Qt::ISODate) << QString::number(seed);
    // The article names' vocabulary: a shop kept from an earlier vocabulary is not this one.
    teile << QStringLiteral("Wortschatz2");
    return teile.join(u' ');
}

QString artikel_nr(int i)
{
    return QStringLiteral("AR%1").arg(i + 1, 6, 10, QLatin1Char('0'));
}

QString ean13(const QString &ziffern12)
{
    if (ziffern12.size() != 12)
        throw std::invalid_argument("EAN braucht zwölf Ziffern");
    int summe = 0;
    for (int i = 0; i < 12; ++i) {
        const int z = ziffern12.at(i).digitValue();
        if (z < 0)
            throw std::invalid_argument("EAN braucht zwölf Ziffern");
        summe += z * (i % 2 == 0 ? 1 : 3);
    }
    return ziffern12 + QChar(u'0' + (10 - summe % 10) % 10);
}

bool ean13_gueltig(const QString &ean)
{
    if (ean.size() != 13)
        return false;
    for (const QChar c : ean)
        if (c < u'0' || c > u'9')
            return false;
    return ean13(ean.left(12)) == ean;
}

namespace {

QString name_in(const QString &datenbank, const QString &name)
{
    return L("`") + datenbank + L("`.`") + name + L("`");
}

// A connection of its own to the program's server for statements that take minutes: the
// program's sessions give up on an answer after a minute, this one waits for it.
class Langverbindung
{
public:
    Langverbindung()
    {
        const ado::odbc::ConnectParams p =
            ado::odbc::parseConnectionString(Public::mysql_verbindungstext());
        const QByteArray host = p.server.toUtf8(), user = p.user.toUtf8(),
                         passwort = p.password.toUtf8(), socket = p.socket.toUtf8();
        mysql_optionsv(mysql_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        if (!mysql_real_connect(mysql_, host.constData(), user.constData(), passwort.constData(),
                                nullptr, p.port, p.socket.isEmpty() ? nullptr : socket.constData(),
                                0))
            fehler();
    }
    ~Langverbindung() { mysql_close(mysql_); }
    Langverbindung(const Langverbindung &) = delete;
    Langverbindung &operator=(const Langverbindung &) = delete;

    void ausfuehren(const QString &sql)
    {
        const QByteArray text = sql.toUtf8();
        if (mysql_real_query(mysql_, text.constData(), static_cast<unsigned long>(text.size()))
            != 0)
            fehler();
    }

private:
    [[noreturn]] void fehler()
    {
        throw ado::Error(ado::hr::Fail, QString::fromUtf8(mysql_error(mysql_)),
                         QStringLiteral("Datengenerator"));
    }
    MYSQL *mysql_ = mysql_init(nullptr);
};

// Brings a new table up to its description once its rows are there: adds the indexes held back
// and runs its set-up. On MariaDB the indexes first, all in one statement (one pass over the
// rows) on a connection that waits for it: the search tables' of a million articles take more
// than the minute the program's sessions wait for an answer. A new table's columns are no TEXT,
// so they are indexed whole, as the schema check does.
void ganz_pruefen(ado::Connection &v, Langverbindung *lang, const schema::Tabelle &t)
{
    if (lang) {
        QStringList vorhanden;
        for (const ado::IndexInfo &i : v.engine().indexes(t.name))
            vorhanden << i.name.toLower();
        QStringList neu;
        for (const schema::Index &i : t.indexe) {
            if (vorhanden.contains(i.name.toLower()))
                continue;
            QStringList spalten;
            for (const QString &spalte : i.spalten)
                spalten << L("`") + spalte + L("`");
            neu << QStringLiteral("ADD %1INDEX `%2` (%3)")
                       .arg(i.eindeutig ? L("UNIQUE ") : L(""), i.name, spalten.join(L(", ")));
        }
        if (!neu.isEmpty())
            lang->ausfuehren(L("ALTER TABLE ") + name_in(Public::DB_Name, t.name) + L(" ")
                             + neu.join(L(", ")));
    }
    schema::tabelle_pruefen(v, t);
}

// Where the making of a shop spends its time: each step's seconds, named, for stderr.
class Zeitnahme
{
public:
    Zeitnahme() { uhr_.start(); }
    void nach(const QString &schritt)
    {
        teile_ << QStringLiteral("%1 %2 s").arg(schritt).arg(double(uhr_.restart()) / 1000.0, 0,
                                                             'f', 1);
    }
    QString text() const { return teile_.join(QStringLiteral(", ")); }

private:
    QElapsedTimer uhr_;
    QStringList teile_;
};

Ergebnis erzeugen_gemessen(const Umfang &umfang, std::uint64_t seed, Zeitnahme &zeit)
{
    pruefen(umfang);
    const auto &artikelbeschreibung = pruef_DB_Artikelverwaltung::tabellen();
    const auto &lagerbeschreibung = pruef_DB_Artikel_Lager::tabellen();
    const auto &kundenbeschreibung = pruef_DB_Kunden::tabellen();
    const auto &lieferantenbeschreibung = pruef_DB_Lieferanten::tabellen();
    const auto &rechnungsbeschreibung = pruef_DB_Rechnung::tabellen();
    const auto &verkaufsbeschreibung = pruef_DB_Verkauf::tabellen();
    const auto &lieferscheinbeschreibung = pruef_DB_Lieferschein::tabellen();
    const bool mit_lieferscheinen = umfang.lieferscheine > 0;
    // What a table needs beyond columns and indexes (the triggers of the search tables and
    // their filling) comes once the rows are written: the schema check's filling from the whole
    // table makes the same rows as the triggers row by row in far less time (a MariaDB shop of
    // 20 000 articles took 56 s with the triggers, 13 to 21 s so, on a busy machine), and the
    // triggers are there before anyone else writes. Triggers already there still run.
    // A new table's indexes that allow equal keys come after its rows as well: built from the
    // sorted rows at once instead of one seek per row into an index far larger than the cache
    // (the search tables of a million articles hold 25 million rows).
    std::vector<const schema::Tabelle *> alle, nachher;
    {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        std::vector<const QVector<schema::Tabelle> *> beschreibungen = {
            &artikelbeschreibung,     &lagerbeschreibung,     &kundenbeschreibung,
            &lieferantenbeschreibung, &rechnungsbeschreibung, &verkaufsbeschreibung};
        if (mit_lieferscheinen)
            beschreibungen.push_back(&lieferscheinbeschreibung);
        for (const auto *b : beschreibungen)
            for (const schema::Tabelle &t : *b) {
                schema::Tabelle ohne = indexe_beim_schreiben(t);
                if (t.danach) {
                    ohne.danach = nullptr;
                    nachher.push_back(&t);
                }
                alle.push_back(&t);
                schema::tabelle_pruefen(verbindung, ohne);
            }
        verbindung.Close();
    }
    zeit.nach(QStringLiteral("Tabellen"));

    // Each table draws from its own stream, so a change to one leaves the others as they were.
    const auto zufall = [seed](std::uint64_t tabelle) {
        return Zufall(seed * 0x100000001b3ULL + tabelle);
    };
    Ergebnis ergebnis;

    // Stores and the places in them, article groups.
    QStringList lager;
    for (int i = 0; i < umfang.lager; ++i)
        lager << (i < int(lagernamen.size()) ? u(lagernamen[std::size_t(i)])
                                             : QStringLiteral("Lager %1").arg(i + 1));
    tabelle_schreiben([&](ado::Connection &v) {
        Schreiber s(v, artikelbeschreibung, QStringLiteral("Lagerorte"),
                    {QStringLiteral("Lagerort"), QStringLiteral("Hauptlager")});
        for (const QString &l : std::as_const(lager))
            for (int r = 0; r < 4; ++r)
                s.zeile({QStringLiteral("Regal %1%2").arg(QChar(u'A' + r)).arg(r + 1), l});
        return s.abschliessen();
    });
    if (umfang.artikel > 0)
        tabelle_schreiben([&](ado::Connection &v) {
            Schreiber s(v, artikelbeschreibung, QStringLiteral("Artikel_Kategorie"),
                        {QStringLiteral("Kategorie"), QStringLiteral("Nr")});
            for (const Gruppe &g : gruppen)
                s.zeile({u(g.name), 1});
            return s.abschliessen();
        });

    // Suppliers.
    QStringList lieferantennamen;
    std::vector<qint64> lieferanten;
    if (umfang.lieferanten > 0) {
        Zufall z = zufall(1);
        lieferanten = tabelle_schreiben([&](ado::Connection &v) {
            Schreiber s(v, lieferantenbeschreibung, QStringLiteral("Lieferanten"),
                        {QStringLiteral("Lieferant_Nr"), QStringLiteral("Name"),
                         QStringLiteral("Strasse"), QStringLiteral("PLZ"), QStringLiteral("Ort"),
                         QStringLiteral("Land"), QStringLiteral("Tel1"), QStringLiteral("E_Mail"),
                         QStringLiteral("Mindest_Bestell_Wert")});
            for (int i = 0; i < umfang.lieferanten; ++i) {
                const QString nachname = u(z.aus(nachnamen));
                const QString name = nachname + L(" ") + u(z.aus(lieferformen));
                const Ort &o = z.aus(orte);
                lieferantennamen << name;
                s.zeile(
                    {QStringLiteral("L%1").arg(i + 1, 5, 10, QLatin1Char('0')), name,
                     QString(u(z.aus(strassen)) + L(" ") + QString::number(z.zwischen(1, 120))),
                     u(o.plz), u(o.name), u(o.land),
                     QString(u(o.vorwahl) + L(" ") + QString::number(z.zwischen(100000, 9999999))),
                     QString(L("info@") + adressteil(nachname) + QString::number(i + 1) + L(".de")),
                     z.zwischen(0, 20) * 25});
            }
            return s.abschliessen();
        });
        ergebnis.lieferanten = qint64(lieferanten.size());
    }

    // Articles: each in its main store and, now and then, in the other stores as well.
    std::vector<Artikelwerte> artikel(std::size_t(umfang.artikel));
    std::vector<std::vector<int>> bestaende(artikel.size());
    if (umfang.artikel > 0) {
        Zufall z = zufall(2);
        const std::vector<qint64> ids = tabelle_schreiben([&](ado::Connection &v) {
            Schreiber s(v, artikelbeschreibung, QStringLiteral("Artikel"),
                        {QStringLiteral("Artikel_Nr"), QStringLiteral("EAN"),
                         QStringLiteral("Artikel_Bezeichnung"), QStringLiteral("Bestand"),
                         QStringLiteral("Mindest_Bestand"),
                         QStringLiteral("ermaessigter_Steuersatz_erlaubt"), QStringLiteral("EK"),
                         QStringLiteral("VK"), QStringLiteral("VK_brutto"),
                         QStringLiteral("MwST_Satz"), QStringLiteral("Lieferant1"),
                         QStringLiteral("Lieferant1_ID"), QStringLiteral("Hauptlager"),
                         QStringLiteral("Lagerort"), QStringLiteral("Kategorie1"),
                         QStringLiteral("Einheit"), QStringLiteral("POS"),
                         QStringLiteral("Lagerartikel")});
            std::vector<Wortschatz> wortschaetze;
            for (std::size_t i = 0; i < gruppen.size(); ++i)
                wortschaetze.emplace_back(gruppen[i], i);
            for (int i = 0; i < umfang.artikel; ++i) {
                const std::size_t gruppe = std::size_t(z.bis(int(gruppen.size())));
                const Gruppe &g = gruppen[gruppe];
                Artikelwerte &a = artikel[std::size_t(i)];
                a.nr = artikel_nr(i);
                // German prefixes 400-440; the rest is the article's own number, so codes differ.
                a.ean = ean13(QString::number(z.zwischen(400, 440))
                              + QStringLiteral("%1").arg(i + 1, 9, 10, QLatin1Char('0')));
                a.name = wortschaetze[gruppe].ziehen(z) + L(" ") + u(z.aus(zusaetze));
                a.satz = g.ermaessigt ? 7 : 19;
                a.brutto = z.zwischen(g.preis_min / 10, g.preis_max / 10) * 10 + 9;
                a.ek = netto(a.brutto, a.satz) * z.zwischen(45, 75) / 100;
                a.einheit = QString::fromUtf8(z.prozent(90) ? "Stück" : "Packung");
                a.lager = lager.first();
                auto &b = bestaende[std::size_t(i)];
                b.assign(std::size_t(umfang.lager), -1);
                int summe = 0;
                for (int l = 0; l < umfang.lager; ++l) {
                    if (l == 0 || z.prozent(40)) {
                        b[std::size_t(l)] = z.zwischen(0, 250);
                        summe += b[std::size_t(l)];
                    }
                }
                const int lief = lieferanten.empty() ? -1 : z.bis(int(lieferanten.size()));
                // VK holds the net price to a tenth of a cent, as the article window computes it.
                const double vk = double(a.brutto) * 1000.0 / (100 + a.satz);
                s.zeile({a.nr, a.ean, a.name, summe, z.zwischen(2, 20),
                         g.ermaessigt ? QStringLiteral("ja") : QStringLiteral("nein"),
                         double(a.ek) / 100.0, std::round(vk) / 1000.0, double(a.brutto) / 100.0,
                         double(a.satz), lief < 0 ? QVariant() : QVariant(lieferantennamen[lief]),
                         lief < 0 ? QVariant() : QVariant(lieferanten[std::size_t(lief)]), a.lager,
                         QStringLiteral("Regal A1"), u(g.name), a.einheit, QStringLiteral("ja"),
                         QStringLiteral("ja")});
            }
            return s.abschliessen();
        });
        for (std::size_t i = 0; i < ids.size(); ++i)
            artikel[i].id = ids[i];
        ergebnis.artikel = qint64(ids.size());
        zeit.nach(QStringLiteral("Artikel"));

        const std::vector<qint64> lagerzeilen = tabelle_schreiben([&](ado::Connection &v) {
            Schreiber s(v, lagerbeschreibung, QStringLiteral("Artikel_Lager"),
                        {QStringLiteral("Lager"), QStringLiteral("Artikel_ID"),
                         QStringLiteral("Bestand_Lager"), QStringLiteral("Mindest_Bestand_Lager")});
            for (std::size_t i = 0; i < artikel.size(); ++i)
                for (int l = 0; l < umfang.lager; ++l)
                    if (const int menge = bestaende[i][std::size_t(l)]; menge >= 0)
                        s.zeile({lager[l], artikel[i].id, menge, 5});
            return s.abschliessen();
        });
        ergebnis.artikel_lager = qint64(lagerzeilen.size());
        zeit.nach(QStringLiteral("Artikel_Lager"));
    }

    // Customers.
    std::vector<qint64> kunden;
    if (umfang.kunden > 0) {
        Zufall z = zufall(3);
        kunden = tabelle_schreiben([&](ado::Connection &v) {
            Schreiber s(v, kundenbeschreibung, QStringLiteral("Kunden"),
                        {QStringLiteral("Ku_NR"),
                         QStringLiteral("Anrede"),
                         QStringLiteral("Name"),
                         QStringLiteral("Name2"),
                         QStringLiteral("Strasse"),
                         QStringLiteral("PLZ"),
                         QStringLiteral("Ort"),
                         QStringLiteral("Land"),
                         QStringLiteral("Tel1"),
                         QStringLiteral("E_Mail"),
                         QStringLiteral("Kunde_seit_Dat"),
                         QStringLiteral("Geburtsdatum"),
                         QStringLiteral("Preisgruppe"),
                         QStringLiteral("Stadtteil"),
                         QStringLiteral("Bundesland"),
                         QStringLiteral("mobil"),
                         QStringLiteral("Fax"),
                         QStringLiteral("KU_STATUS"),
                         QStringLiteral("Kundenberater"),
                         QStringLiteral("Kunde_Info1"),
                         QStringLiteral("Name_Liefer_Adr"),
                         QStringLiteral("Name2_Liefer_Adr"),
                         QStringLiteral("Strasse_Liefer_Adr"),
                         QStringLiteral("PLZ_Liefer_Adr"),
                         QStringLiteral("Ort_Liefer_Adr"),
                         QStringLiteral("Land_Liefer_Adr"),
                         QStringLiteral("Kreditkarte_Nr"),
                         QStringLiteral("Kreditkarte_Institut"),
                         QStringLiteral("Bankname"),
                         QStringLiteral("IBAN"),
                         QStringLiteral("Kto_Inhaber")});
            // The columns added later draw from a stream of their own, so the first ones stay
            // as they were.
            Zufall w = zufall(7);
            for (int i = 0; i < umfang.kunden; ++i) {
                const int v_index = z.bis(int(vornamen.size()));
                const QString vorname = u(vornamen[std::size_t(v_index)]);
                const QString nachname = u(z.aus(nachnamen));
                const Ort &o = z.aus(orte);
                const QDate seit = umfang.von.addDays(-z.zwischen(0, 3650));
                // Drawn one after the other into names: the order of a call's arguments is the
                // compiler's choice, the order of statements is not.
                const bool stadtteil = w.prozent(40);
                const bool handy = w.prozent(60);
                const int handy_vorwahl = w.zwischen(50, 79);
                const int handy_nr = w.zwischen(1000000, 9999999);
                const bool fax = w.prozent(10);
                const int fax_nr = w.zwischen(100000, 9999999);
                const int status = w.bis(100);
                const QString kundenberater = u(w.aus(berater));
                const bool info = w.prozent(20);
                const QString infotext = u(w.aus(kundeninfos));
                const bool liefer = w.prozent(15);
                const Ort &lo = w.aus(orte);
                const QString lieferstrasse = u(w.aus(strassen));
                const int lieferhaus = w.zwischen(1, 120);
                const bool karte = w.prozent(10);
                const int karte1 = w.zwischen(1000, 9999);
                const int karte2 = w.zwischen(1000, 9999);
                const bool bank = w.prozent(30);
                const QString bankname = u(w.aus(banken));
                int iban[6];
                for (int &t : iban)
                    t = w.zwischen(1000, 9999);
                const auto oder_null = [](bool da, const QVariant &wert) {
                    return da ? wert : QVariant();
                };
                // Test card numbers only (the 4111 range), never a real one.
                const QString kartennr = QStringLiteral("4111 1111 %1 %2").arg(karte1).arg(karte2);
                const QString ibantext = QStringLiteral("DE%1 %2 %3 %4 %5 %6")
                                             .arg(iban[0] % 90 + 10)
                                             .arg(iban[1])
                                             .arg(iban[2])
                                             .arg(iban[3])
                                             .arg(iban[4])
                                             .arg(iban[5] % 90 + 10);
                const QVariantList weitere = {
                    oder_null(stadtteil, u(o.stadtteil)),
                    u(o.bundesland),
                    oder_null(handy, QStringLiteral("01%1 %2").arg(handy_vorwahl).arg(handy_nr)),
                    oder_null(fax, QString(u(o.vorwahl) + L(" ") + QString::number(fax_nr))),
                    status < 85       ? QStringLiteral("aktiv")
                        : status < 95 ? QStringLiteral("inaktiv")
                                      : QStringLiteral("VIP"),
                    kundenberater,
                    oder_null(info, infotext),
                    oder_null(liefer, nachname),
                    oder_null(liefer, vorname),
                    oder_null(liefer,
                              QString(lieferstrasse + L(" ") + QString::number(lieferhaus))),
                    oder_null(liefer, u(lo.plz)),
                    oder_null(liefer, u(lo.name)),
                    oder_null(liefer, u(lo.land)),
                    oder_null(karte, kartennr),
                    oder_null(karte, QStringLiteral("VISA")),
                    oder_null(bank, bankname),
                    oder_null(bank, ibantext),
                    oder_null(bank, QString(vorname + L(" ") + nachname)),
                };
                s.zeile(
                    QVariantList {
                        kunden_nr(i),
                        v_index % 2 == 0 ? QStringLiteral("Herr") : QStringLiteral("Frau"),
                        nachname, vorname,
                        QString(u(z.aus(strassen)) + L(" ") + QString::number(z.zwischen(1, 120))),
                        u(o.plz), u(o.name), u(o.land),
                        QString(u(o.vorwahl) + L(" ")
                                + QString::number(z.zwischen(100000, 9999999))),
                        QString(adressteil(vorname) + L(".") + adressteil(nachname)
                                + QString::number(i + 1) + L("@example.de")),
                        seit, QDate(1940, 1, 1).addDays(z.zwischen(0, 60 * 365)),
                        z.prozent(90) ? 1 : z.zwischen(2, 5)}
                    + weitere);
            }
            return s.abschliessen();
        });
        ergebnis.kunden = qint64(kunden.size());
        zeit.nach(QStringLiteral("Kunden"));
    }

    // The receipts of the period, evenly over its days and opening hours, and their lines.
    if (umfang.belege > 0) {
        Zufall z = zufall(4);
        std::vector<Beleg> belege(std::size_t(umfang.belege));
        int lieferscheine = 0;
        for (int i = 0; i < umfang.belege; ++i) {
            Beleg &b = belege[std::size_t(i)];
            // Receipt i gets a note where the even share of notes passes the next whole one.
            if (qint64(i + 1) * umfang.lieferscheine / umfang.belege
                > qint64(i) * umfang.lieferscheine / umfang.belege)
                b.lieferschein_nr = umfang.erste_lieferschein_nr + lieferscheine++;
            const double tag = double(i) * umfang.tage / umfang.belege;
            b.datum = umfang.von.addDays(qint64(tag));
            b.zeit = QTime(8, 0).addSecs(int((tag - std::floor(tag)) * 12 * 3600));
            b.kunde = !kunden.empty() && z.prozent(35)
                ? kunden[std::size_t(z.bis(int(kunden.size())))]
                : 0;
            const int p = z.bis(100);
            b.zahlart = p < 60 ? 0 : p < 90 ? 1 : 2;
            const qint64 von = qint64(umfang.zeilen) * i / umfang.belege;
            const qint64 bis = qint64(umfang.zeilen) * (i + 1) / umfang.belege;
            QVector<posten::Zeile> werte;
            for (qint64 n = von; n < bis; ++n) {
                Zeile zl {z.bis(umfang.artikel), z.prozent(80) ? 1 : z.zwischen(2, 6)};
                const Artikelwerte &a = artikel[std::size_t(zl.artikel)];
                posten::Zeile w;
                w.menge = posten::Dezimal::ganz(zl.menge);
                w.preis = cent(a.brutto);
                w.basis = posten::Basis::brutto;
                w.satz = posten::Dezimal::ganz(a.satz);
                w.artikel_id = a.id;
                w.lager = a.lager;
                werte << w;
                b.zeilen.push_back(zl);
            }
            // The till's receipts: gross prices, the VAT of each rate from its total.
            b.summen = posten::beleg_rechnen(werte, false);
        }

        // Each row's write stamp is the moment of its sale, as the till wrote it: evaluations by
        // write stamp ("Heute") see a shop's month, not the moment the data were made.
        const std::vector<qint64> rechnungen = tabelle_schreiben([&](ado::Connection &v) {
            Schreiber s(v, rechnungsbeschreibung, QStringLiteral("Rechnung"),
                        {QStringLiteral("Rechnung_Nr"), QStringLiteral("Rechnung_Datum"),
                         QStringLiteral("Ku_ID"), QStringLiteral("Status"),
                         QStringLiteral("Mandant_ID"), QStringLiteral("Zahlung_Status"),
                         QStringLiteral("Zahlung_Datum"), QStringLiteral("Zahlung_Art"),
                         QStringLiteral("Zahlung_Summe"), QStringLiteral("Zahlung_gegeben"),
                         QStringLiteral("Zahlung_Wechselgeld"), QStringLiteral("timestamp1")});
            for (int i = 0; i < umfang.belege; ++i) {
                const Beleg &b = belege[std::size_t(i)];
                const qint64 summe = cents(b.summen.gesamt.brutto);
                // Cash is handed over rounded up to the next five euros.
                const qint64 gegeben = b.zahlart == 0 ? (summe + 499) / 500 * 500 : summe;
                s.zeile({umfang.erste_rechnung_nr + i, b.datum, b.kunde, QStringLiteral("ERSTELLT"),
                         umfang.mandant_id, QStringLiteral("GEBUCHT"), b.datum,
                         u(zahlarten[std::size_t(b.zahlart)]), geldtext(summe), geldtext(gegeben),
                         geldtext(gegeben - summe), QDateTime(b.datum, b.zeit)});
            }
            return s.abschliessen();
        });
        ergebnis.belege = qint64(rechnungen.size());

        if (mit_lieferscheinen) {
            const std::vector<qint64> koepfe = tabelle_schreiben([&](ado::Connection &v) {
                Schreiber s(v, lieferscheinbeschreibung, QStringLiteral("Lieferschein"),
                            {QStringLiteral("Ku_ID"), QStringLiteral("Mandant_ID"),
                             QStringLiteral("Lieferschein_Nr"), QStringLiteral("Status"),
                             QStringLiteral("Rechnung_Nr"), QStringLiteral("Lieferschein_Datum")});
                for (int i = 0; i < umfang.belege; ++i) {
                    const Beleg &b = belege[std::size_t(i)];
                    if (b.lieferschein_nr > 0)
                        s.zeile({b.kunde, umfang.mandant_id, b.lieferschein_nr,
                                 QStringLiteral("ERSTELLT"), umfang.erste_rechnung_nr + i,
                                 QDateTime(b.datum, b.zeit)});
                }
                return s.abschliessen();
            });
            ergebnis.lieferscheine = qint64(koepfe.size());
        }

        const std::vector<qint64> zeilen = tabelle_schreiben([&](ado::Connection &v) {
            QStringList spalten {
                QStringLiteral("Artikel_Nr"),      QStringLiteral("Artikel_Bezeichnung"),
                QStringLiteral("Menge"),           QStringLiteral("Einheit"),
                QStringLiteral("Kunde_ID"),        QStringLiteral("VK"),
                QStringLiteral("VK_brutto"),       QStringLiteral("VK_GESAMT"),
                QStringLiteral("VK_GESAMT_netto"), QStringLiteral("EK"),
                QStringLiteral("MwST_Satz"),       QStringLiteral("MwST"),
                QStringLiteral("Rechnung_Nr"),     QStringLiteral("Verkauf_Datum"),
                QStringLiteral("Verkauf_Zeit"),    QStringLiteral("Mandant_ID"),
                QStringLiteral("Mitarbeiter_ID"),  QStringLiteral("EAN"),
                QStringLiteral("Arbeitsplatz"),    QStringLiteral("Verkauf_Art"),
                QStringLiteral("Lagerort"),        QStringLiteral("ART_ID"),
                QStringLiteral("timestamp1")};
            if (mit_lieferscheinen)
                spalten << QStringLiteral("Lieferschein_Nr");
            Schreiber s(v, verkaufsbeschreibung, QStringLiteral("Verkauf"), spalten);
            for (int i = 0; i < umfang.belege; ++i) {
                const Beleg &b = belege[std::size_t(i)];
                for (std::size_t k = 0; k < b.zeilen.size(); ++k) {
                    const Zeile &zl = b.zeilen[k];
                    const Artikelwerte &a = artikel[std::size_t(zl.artikel)];
                    const posten::Summen &summen = b.summen.zeilen.at(qsizetype(k));
                    QVariantList werte {a.nr,
                                        a.name,
                                        zl.menge,
                                        a.einheit,
                                        b.kunde,
                                        geld(netto(a.brutto, a.satz)),
                                        geld(a.brutto),
                                        QVariant::fromValue(summen.brutto),
                                        QVariant::fromValue(summen.netto),
                                        geld(a.ek),
                                        a.satz,
                                        QVariant::fromValue(summen.mwst),
                                        umfang.erste_rechnung_nr + i,
                                        b.datum,
                                        b.zeit,
                                        umfang.mandant_id,
                                        1,
                                        a.ean,
                                        QStringLiteral("KASSE_1"),
                                        QStringLiteral("Barverkauf"),
                                        a.lager,
                                        a.id,
                                        QDateTime(b.datum, b.zeit)};
                    if (mit_lieferscheinen)
                        werte << (b.lieferschein_nr > 0 ? QVariant(b.lieferschein_nr) : QVariant());
                    s.zeile(werte);
                }
            }
            return s.abschliessen();
        });
        ergebnis.zeilen = qint64(zeilen.size());

        // The cash the till took, by rate, as every cash sale writes it; no Z closing has
        // booked it into the cash book yet.
        const std::vector<qint64> eingaenge = tabelle_schreiben([&](ado::Connection &v) {
            Schreiber s(v, rechnungsbeschreibung, QStringLiteral("Bareingang"),
                        {QStringLiteral("Mandant_ID"), QStringLiteral("Rechnung_Nr"),
                         QStringLiteral("Zeitpunkt"), QStringLiteral("Anlass"),
                         QStringLiteral("Betrag"), QStringLiteral("MwST_Satz"),
                         QStringLiteral("Umsatzsteuer")});
            for (int i = 0; i < umfang.belege; ++i) {
                const Beleg &b = belege[std::size_t(i)];
                if (b.zahlart != 0)
                    continue;
                for (const posten::Steuersatz &satz : b.summen.saetze)
                    s.zeile({umfang.mandant_id, umfang.erste_rechnung_nr + i,
                             QDateTime(b.datum, b.zeit), bareingang::anlass_verkauf,
                             QVariant::fromValue(satz.summen.brutto),
                             QVariant::fromValue(satz.satz.als_currency()),
                             QVariant::fromValue(satz.summen.mwst)});
            }
            return s.abschliessen();
        });
        ergebnis.bareingaenge = qint64(eingaenge.size());
        zeit.nach(QStringLiteral("Verkäufe"));
    }
    {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        // The embedded file's settings for this connection while it builds the indexes and
        // fills the search tables: a cache that holds a large index's sort (SQLite sorts in
        // pieces of its size), and no wait for the disk after each portion's commit (a lost
        // machine, not a lost program, could spoil the file). Its session is closed at the end,
        // so the next opens the file with the program's own.
        if (!Public::ist_mysql()) {
            verbindung.Execute(QStringLiteral("PRAGMA cache_size = -262144"));
            verbindung.Execute(QStringLiteral("PRAGMA synchronous = OFF"));
        }
        std::optional<Langverbindung> lang;
        if (Public::ist_mysql())
            lang.emplace();
        Langverbindung *lange = lang ? &*lang : nullptr;
        // The rows' tables whole first, so each filling reads them as the program would.
        for (const schema::Tabelle *t : alle)
            if (!t->danach)
                ganz_pruefen(verbindung, lange, *t);
        zeit.nach(QStringLiteral("Indexe"));
        for (const schema::Tabelle *t : nachher) {
            schema::tabelle_pruefen(verbindung, indexe_beim_schreiben(*t));
            zeit.nach(t->name);
            // Its other indexes; the set-up, now current, leaves the rows as they are.
            ganz_pruefen(verbindung, lange, *t);
            zeit.nach(QStringLiteral("Indexe"));
        }
        verbindung.Close();
        if (!Public::ist_mysql())
            ado::pool::releaseIdle();
    }
    // A shop's server has recalculated its index statistics long since; right after a bulk
    // write, tables it keeps open still plan with those of the empty tables (a whole scan and
    // sort for the article list's first page, say). Measured is the shop's steady state.
    if (Public::ist_mysql()) {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        verbindung.Execute(QStringLiteral("ANALYZE TABLE Lagerorte, Artikel_Kategorie, "
                                          "Lieferanten, Artikel, Artikel_Lager, Kunden, "
                                          "Rechnung, Verkauf, Bareingang")
                           + (mit_lieferscheinen ? QStringLiteral(", Lieferschein") : QString()));
        verbindung.Close();
        zeit.nach(QStringLiteral("ANALYZE"));
    }
    return ergebnis;
}

} // namespace

Ergebnis erzeugen(const Umfang &umfang, std::uint64_t seed)
{
    Zeitnahme zeit;
    return erzeugen_gemessen(umfang, seed, zeit);
}

namespace {

// The run's folder of kept shops, empty outside a run of tools/bench.sh.
QString ladenordner()
{
    return qEnvironmentVariable("VEXA_BENCH_LAEDEN");
}

// The name of a kept shop: the same sizes and seed, the same name.
QString ladenname(const Umfang &u, std::uint64_t seed)
{
    return QStringLiteral("vexa_laden_")
        + QString::fromLatin1(
               QCryptographicHash::hash(beschreibung(u, seed).toUtf8(), QCryptographicHash::Sha1)
                   .toHex()
                   .left(20));
}

QVector<QVector<QVariant>> ergebnis(ado::Engine &e, const QString &sql,
                                    const QVariantList &werte = {})
{
    ado::ResultTable t;
    e.execute(sql, werte, &t);
    QVector<QVector<QVariant>> zeilen;
    for (const auto &zeile : t.rows) {
        QVector<QVariant> werte;
        for (qsizetype i = 0; i < zeile.size(); ++i)
            werte << zeile.at(i);
        zeilen << werte;
    }
    return zeilen;
}

// The files and connections of the program's database let go, so that its file can be copied or
// replaced.
void verbindungen_freigeben()
{
    Public::datenbank_slots_schliessen();
    Public::Multi_Abfrage_Recordset = ado::Recordset();
    Public::Multi_Abfrage_2_Recordset = ado::Recordset();
    ado::pool::releaseIdle();
}

void datei_kopieren(const QString &von, const QString &nach)
{
    QFile::remove(nach);
    if (!QFile::copy(von, nach))
        throw std::runtime_error(
            QString(L("Datei nicht kopiert: ") + von + L(" nach ") + nach).toStdString());
}

// Kept on MariaDB: a database of the server holding the shop's tables, with their triggers as
// statements in a table of their own; it counts once the table of the end is there.
const QString ausloesertabelle = QStringLiteral("vexa_laden_ausloeser");
const QString fertigtabelle = QStringLiteral("vexa_laden_fertig");

QStringList tabellen_von(ado::Connection &v, const QString &datenbank)
{
    QStringList namen;
    for (const auto &zeile :
         ergebnis(v.engine(),
                  QStringLiteral("SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES "
                                 "WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME"),
                  {datenbank})) {
        if (zeile.value(1).toString() != L("BASE TABLE"))
            throw std::logic_error("Nur Tabellen werden kopiert, keine Sichten");
        namen << zeile.value(0).toString();
    }
    namen.removeAll(ausloesertabelle);
    namen.removeAll(fertigtabelle);
    return namen;
}

// The table's rows into a new one of the same definition in the other database; generated
// columns are left to the server. Without the row-by-row checks of unique and foreign keys (the
// rows come from a table with the same keys) InnoDB loads the empty table in bulk and builds each
// index from its sorted rows: a third of the time of the large search tables' inserts row by row,
// and of inserts in portions, of which only the first meets an empty table (the search tables of
// a million articles took minutes so). For that statement only, which may take minutes: on a
// connection that waits for it.
void tabelle_kopieren(ado::Engine &v, Langverbindung &lang, const QString &von, const QString &nach,
                      const QString &tabelle)
{
    v.execute(L("CREATE TABLE ") + name_in(nach, tabelle) + L(" LIKE ") + name_in(von, tabelle), {},
              nullptr);
    QStringList spalten;
    for (const auto &zeile :
         ergebnis(v,
                  QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                 "TABLE_SCHEMA = ? AND TABLE_NAME = ? AND EXTRA NOT LIKE "
                                 "'%GENERATED%' ORDER BY ORDINAL_POSITION"),
                  {von, tabelle})) {
        spalten << L("`") + zeile.value(0).toString() + L("`");
    }
    lang.ausfuehren(L("SET STATEMENT unique_checks = 0, foreign_key_checks = 0 FOR INSERT INTO ")
                    + name_in(nach, tabelle) + L(" (") + spalten.join(L(", ")) + L(") SELECT ")
                    + spalten.join(L(", ")) + L(" FROM ") + name_in(von, tabelle));
}

// The tables from one database into the other, each by tabelle_kopieren(), on up to four
// connections of their own at once, the largest first: the server loads and indexes the large
// search tables side by side, in half the time of one after the other.
void tabellen_kopieren(ado::Connection &v, const QString &von, const QString &nach,
                       const QStringList &tabellen)
{
    QHash<QString, qint64> groesse;
    for (const auto &zeile : ergebnis(v.engine(),
                                      QStringLiteral("SELECT TABLE_NAME, DATA_LENGTH + "
                                                     "INDEX_LENGTH FROM information_schema.TABLES "
                                                     "WHERE TABLE_SCHEMA = ?"),
                                      {von}))
        groesse.insert(zeile.value(0).toString().toLower(), zeile.value(1).toLongLong());
    QStringList reihe = tabellen;
    std::stable_sort(reihe.begin(), reihe.end(), [&](const QString &a, const QString &b) {
        return groesse.value(a.toLower()) > groesse.value(b.toLower());
    });
    const QString verbindungstext = Public::mysql_verbindungstext();
    std::atomic<qsizetype> naechste {0};
    std::vector<std::exception_ptr> fehler(std::size_t(std::min<qsizetype>(4, reihe.size())));
    std::vector<std::thread> faeden;
    for (std::size_t k = 0; k < fehler.size(); ++k)
        faeden.emplace_back([&, k] {
            try {
                const std::unique_ptr<ado::Engine> e = ado::odbc::open(verbindungstext);
                Langverbindung lang;
                for (qsizetype i = naechste++; i < reihe.size(); i = naechste++)
                    tabelle_kopieren(*e, lang, von, nach, reihe.at(i));
            } catch (...) {
                fehler[k] = std::current_exception();
                naechste = reihe.size(); // the others stop after their table
            }
        });
    for (std::thread &f : faeden)
        f.join();
    for (const std::exception_ptr &f : fehler)
        if (f)
            std::rethrow_exception(f);
}

// Keeps the program's database, just made, as `vorrat`.
void mariadb_behalten(ado::Connection &v, const QString &vorrat)
{
    const QString eigene = Public::DB_Name;
    v.engine().execute(L("DROP DATABASE IF EXISTS `") + vorrat + L("`"), {}, nullptr);
    v.engine().execute(L("CREATE DATABASE `") + vorrat + L("`"), {}, nullptr);
    tabellen_kopieren(v, eigene, vorrat, tabellen_von(v, eigene));
    v.engine().execute(L("CREATE TABLE ") + name_in(vorrat, ausloesertabelle)
                           + L(" (Nr INT PRIMARY KEY, Befehl LONGTEXT NOT NULL)"),
                       {}, nullptr);
    // In the order they were made, so that triggers of one event keep their order.
    const auto ausloeser = ergebnis(v.engine(),
                                    QStringLiteral("SELECT TRIGGER_NAME FROM "
                                                   "information_schema.TRIGGERS WHERE "
                                                   "TRIGGER_SCHEMA = ? ORDER BY CREATED, "
                                                   "ACTION_ORDER"),
                                    {eigene});
    int nr = 0;
    for (const auto &zeile : ausloeser) {
        const auto befehl = ergebnis(
            v.engine(), L("SHOW CREATE TRIGGER ") + name_in(eigene, zeile.value(0).toString()));
        v.engine().execute(L("INSERT INTO ") + name_in(vorrat, ausloesertabelle)
                               + L(" (Nr, Befehl) VALUES (?, ?)"),
                           {++nr, befehl.value(0).value(2)}, nullptr);
    }
    v.engine().execute(L("CREATE TABLE ") + name_in(vorrat, fertigtabelle) + L(" (Nr INT)"), {},
                       nullptr);
}

// Copies the kept shop into the program's database; false when there is none.
bool mariadb_holen(ado::Connection &v, const QString &vorrat)
{
    if (ergebnis(v.engine(),
                 QStringLiteral("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                "AND TABLE_NAME = ?"),
                 {vorrat, fertigtabelle})
            .isEmpty())
        return false;
    const QString eigene = Public::DB_Name;
    const QStringList tabellen = tabellen_von(v, vorrat);
    tabellen_kopieren(v, vorrat, eigene, tabellen);
    // Made on the program's connection, so that they belong to its database.
    for (const auto &zeile :
         ergebnis(v.engine(),
                  L("SELECT Befehl FROM ") + name_in(vorrat, ausloesertabelle) + L(" ORDER BY Nr")))
        v.engine().execute(zeile.value(0).toString(), {}, nullptr);
    // The statistics of the full tables, as after erzeugen().
    QStringList namen;
    for (const QString &t : tabellen)
        namen << name_in(eigene, t);
    if (!namen.isEmpty())
        ergebnis(v.engine(), L("ANALYZE TABLE ") + namen.join(L(", ")));
    return true;
}

} // namespace

namespace {

// The embedded kind's kept copies: files in a folder of the program's own, gone at its end.
QString vorratsdatei(const QString &vorrat)
{
    static const QTemporaryDir ordner;
    return QDir(ordner.path()).filePath(vorrat + L(".mdb"));
}

} // namespace

void datenbank_behalten(const QString &vorrat)
{
    if (!Public::ist_mysql()) {
        verbindungen_freigeben();
        datei_kopieren(Public::DB_Pfad, vorratsdatei(vorrat));
        return;
    }
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    mariadb_behalten(v, vorrat);
    v.Close();
}

bool datenbank_holen(const QString &vorrat)
{
    if (!Public::ist_mysql()) {
        const QString datei = vorratsdatei(vorrat);
        if (!QFile::exists(datei))
            return false;
        verbindungen_freigeben();
        datei_kopieren(datei, Public::DB_Pfad);
        return true;
    }
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    const bool geholt = mariadb_holen(v, vorrat);
    v.Close();
    return geholt;
}

void erzeugen_geteilt(const Umfang &umfang, std::uint64_t seed)
{
    pruefen(umfang);
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        if (!v.engine().tables().isEmpty())
            throw std::logic_error("Der geteilte Laden braucht eine Datenbank ohne Tabellen");
        v.Close();
    }
    const QString ordner = ladenordner();
    if (ordner.isEmpty()) {
        erzeugen(umfang, seed);
        return;
    }
    const QString name = ladenname(umfang, seed);
    QElapsedTimer uhr;
    uhr.start();
    bool kopiert = false;
    Zeitnahme zeit;
    if (!Public::ist_mysql()) {
        const QString vorrat = QDir(ordner).filePath(name + L(".mdb"));
        verbindungen_freigeben();
        kopiert = QFile::exists(vorrat);
        if (kopiert) {
            datei_kopieren(vorrat, Public::DB_Pfad);
        } else {
            erzeugen_gemessen(umfang, seed, zeit);
            verbindungen_freigeben();
            // Under another name until it is whole: a program stopped halfway leaves no half
            // shop.
            datei_kopieren(Public::DB_Pfad, vorrat + L(".neu"));
            if (!QFile::rename(vorrat + L(".neu"), vorrat))
                throw std::runtime_error(
                    QString(L("Datei nicht umbenannt: ") + vorrat).toStdString());
        }
    } else {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        kopiert = mariadb_holen(v, name);
        if (!kopiert) {
            erzeugen_gemessen(umfang, seed, zeit);
            mariadb_behalten(v, name);
        }
        v.Close();
    }
    // Where a run's minutes go.
    if (!kopiert)
        zeit.nach(QStringLiteral("behalten"));
    std::fprintf(stderr, "Laden %s (%s) %s in %.1f s%s\n", qPrintable(beschreibung(umfang, seed)),
                 Public::ist_mysql() ? "MariaDB" : "Jet", kopiert ? "kopiert" : "gemacht",
                 double(uhr.elapsed()) / 1000.0,
                 kopiert ? "" : qPrintable(QStringLiteral(": ") + zeit.text()));
}

} // namespace datengenerator
