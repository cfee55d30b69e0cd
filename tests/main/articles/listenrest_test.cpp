// The rest of a long list, read beside the window, goes on from the page it shows only when the
// page's rows are still its first rows; otherwise (another workstation added or removed an
// article meanwhile) the whole is shown anew, on the article that was current.

#include "main/articles/listenrest.h"
#include "tests/main/core/datenbank_arten.h"

namespace {

// ID, name: the rows of a list as `ids` and `namen` give them.
ado::Recordset liste(const QVector<int> &ids, const QStringList &namen = {},
                     const char *schluessel = "ID")
{
    ado::ResultTable t;
    t.columns = {ado::ColumnInfo {QString::fromLatin1(schluessel)},
                 ado::ColumnInfo {QStringLiteral("Artikel_Bezeichnung")}};
    for (qsizetype i = 0; i < ids.size(); ++i)
        t.rows.append({qint64(ids[i]), namen.value(i, QStringLiteral("Artikel %1").arg(ids[i]))});
    return ado::Recordset::fromResult(t);
}

template<typename Art> class Listenrest : public ArtTestdatenbank<Art>
{
protected:
    // Shows `seite` on row `aktuell` (0-based), lets the rest arrive as `ganz`, and gives the
    // record set the window shows then.
    ado::Recordset nachladen(ado::Recordset seite, int aktuell, const ado::Recordset &ganz)
    {
        seite.setAbsolutePosition(aktuell + 1);
        quelle.setRecordset(seite);
        ado::Recordset gezeigt;
        bool fertig = false;
        artikel::rest_nachladen(
            leser, seite, quelle, [ganz](ado::Connection &) { return ganz; },
            [&](const ado::Recordset &r) {
                gezeigt = r;
                fertig = true;
            });
        leser.abwarten();
        EXPECT_TRUE(fertig);
        return gezeigt;
    }

    // The shown list's IDs and the current one's.
    QString zustand() const
    {
        QStringList ids;
        for (int r = 0; r < quelle.rowCount(); ++r)
            ids << quelle.value(r, 0).toString();
        return ids.join(QLatin1Char(' ')) + QStringLiteral(" | ")
            + (quelle.eof() || quelle.bof() ? QStringLiteral("-")
                                            : quelle.value(quelle.position(), 0).toString());
    }

    Public::Hintergrundabfrage leser;
    forms::RecordsetSource quelle;
};

TYPED_TEST_SUITE(Listenrest, Datenbankarten, Artname);

TYPED_TEST(Listenrest, SeiteGehtWeiterWoIhreZeilenDieErstenSind)
{
    // A name changed elsewhere does not matter: the rows are still the same articles.
    const ado::Recordset seite = liste({4, 7});
    const ado::Recordset gezeigt =
        this->nachladen(seite, 1, liste({4, 7, 9}, {"Artikel 4", "Neuer Name", "Artikel 9"}));
    EXPECT_EQ(this->zustand(), QStringLiteral("4 7 9 | 7"));
    EXPECT_EQ(this->quelle.value(1, 1).toString(), QStringLiteral("Neuer Name"));
    // The page itself went on.
    EXPECT_EQ(seite.RecordCount(), 3);
    EXPECT_EQ(gezeigt.RecordCount(), 3);
}

TYPED_TEST(Listenrest, GeaenderteListeWirdNeuGezeigtAufDemAktuellenArtikel)
{
    struct Fall
    {
        const char *name;
        QVector<int> ganz;
        const char *erwartet;
    };
    const Fall faelle[] = {
        // An article added before the current one: the current row is no longer the 2nd.
        {"davor hinzugefuegt", {4, 5, 7, 9}, "4 5 7 9 | 7"},
        // One removed before it.
        {"davor entfernt", {7, 9, 11}, "7 9 11 | 7"},
        // The current article itself removed: the first row.
        {"aktueller entfernt", {4, 8, 9}, "4 8 9 | 4"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const ado::Recordset gezeigt = this->nachladen(liste({4, 7}), 1, liste(f.ganz));
        EXPECT_EQ(this->zustand(), QString::fromLatin1(f.erwartet));
        EXPECT_EQ(gezeigt.RecordCount(), f.ganz.size());
    }
}

TYPED_TEST(Listenrest, AnsichtOhneIdVergleichtAlleSpalten)
{
    // Without an ID column a changed name is another row: shown anew from the first row.
    this->nachladen(liste({4, 7}, {}, "Artikel_Nr"), 1,
                    liste({4, 7, 9}, {"Artikel 4", "Neuer Name", "Artikel 9"}, "Artikel_Nr"));
    EXPECT_EQ(this->zustand(), QStringLiteral("4 7 9 | 4"));
    this->nachladen(liste({4, 7}, {}, "Artikel_Nr"), 1, liste({4, 7, 9}, {}, "Artikel_Nr"));
    EXPECT_EQ(this->zustand(), QStringLiteral("4 7 9 | 7"));
}

} // namespace
