#include "tests/main/geschaeftstag/invarianten.h"

#include "main/closing/abschluss_berechnung.h"
#include "main/closing/abschluss_pruefung.h"
#include "main/core/uhr.h"
#include "platform/text/currency.h"
#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/laden.h"
#include "tests/support/lagersummen.h"

#include <QSet>

namespace geschaeftstag {

namespace {

using text::Currency;

qint64 zt(const QVariant &v)
{
    if (v.isNull())
        return 0;
    const std::optional<Currency> c = Currency::fromVariant(v);
    return c ? c->tenThousandths() : 0;
}

QString geldtext(qint64 zehntausendstel)
{
    return Currency::fromTenThousandths(zehntausendstel).toText();
}

// The sale a tag marks: the invoices that carry its lines.
struct Fundstelle
{
    int mandant = 0;
    qint64 rechnung = 0;
};
QMap<QString, QVector<Fundstelle>> fundstellen()
{
    QMap<QString, QVector<Fundstelle>> f;
    for (const QVariantList &z :
         zeilen(QStringLiteral("SELECT DISTINCT Artikel_Hinweis2, Mandant_ID, Rechnung_Nr FROM "
                               "Verkauf WHERE Artikel_Hinweis2 LIKE 'T%'")))
        f[z.at(0).toString()] << Fundstelle {z.at(1).toInt(), z.at(2).toLongLong()};
    return f;
}

QString rechnung_text(const Fundstelle &f)
{
    return QStringLiteral("Mandant %1 Rechnung %2").arg(f.mandant).arg(f.rechnung);
}

// Sales whose tag is in the database exactly once: committed.
QMap<QString, Fundstelle> gebuchte(const QMap<QString, QVector<Fundstelle>> &f)
{
    QMap<QString, Fundstelle> g;
    for (auto it = f.begin(); it != f.end(); ++it)
        if (it.value().size() == 1)
            g.insert(it.key(), it.value().first());
    return g;
}

QVector<Befund> ganze_verkaeufe(const Tagesprotokoll &p)
{
    QVector<Befund> b;
    const auto f = fundstellen();
    for (auto it = f.begin(); it != f.end(); ++it)
        if (it.value().size() > 1 && !p.nochmal.contains(it.key())) {
            QStringList wo;
            for (const Fundstelle &s : it.value())
                wo << rechnung_text(s);
            b << Befund {{},
                         QStringLiteral("Verkauf %1 mehrfach gebucht: %2")
                             .arg(it.key(), wo.join(QStringLiteral(", "))),
                         {it.key()}};
        }
    for (const QString &tag : p.plaene.keys()) {
        const Plan plan = p.plan(tag);
        const QVector<Fundstelle> da = f.value(plan.tag);
        if (p.gebucht.contains(plan.tag) && da.isEmpty())
            b << Befund {{},
                         QStringLiteral("Verkauf %1 als gebucht gemeldet (Rechnung %2), fehlt")
                             .arg(plan.tag)
                             .arg(p.gebucht.value(plan.tag)),
                         {plan.tag}};
        if (da.size() != 1)
            continue;
        const Fundstelle s = da.first();
        if (p.gebucht.contains(plan.tag) && p.gebucht.value(plan.tag) != s.rechnung)
            b << Befund {{},
                         QStringLiteral("Verkauf %1 als Rechnung %2 gemeldet, steht unter %3")
                             .arg(plan.tag)
                             .arg(p.gebucht.value(plan.tag))
                             .arg(rechnung_text(s)),
                         {plan.tag}};
        if (s.mandant != plan.mandant)
            b << Befund {{},
                         QStringLiteral("Verkauf %1 für Mandant %2 steht unter %3")
                             .arg(plan.tag)
                             .arg(plan.mandant)
                             .arg(rechnung_text(s)),
                         {plan.tag}};
        const qint64 n =
            zeilen(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Mandant_ID = ? AND "
                                  "Rechnung_Nr = ?"),
                   {s.mandant, s.rechnung})
                .value(0)
                .value(0)
                .toLongLong();
        if (n != plan.zeilen)
            b << Befund {{},
                         QStringLiteral("Verkauf %1 (%2): %3 von %4 Zeilen gespeichert")
                             .arg(plan.tag, rechnung_text(s))
                             .arg(n)
                             .arg(plan.zeilen),
                         {plan.tag}};
        for (const char *kopf : {"Rechnung", "Lieferschein"}) {
            const qint64 k =
                zeilen(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant_ID = ? AND "
                                      "Rechnung_Nr = ?")
                           .arg(QLatin1String(kopf)),
                       {s.mandant, s.rechnung})
                    .value(0)
                    .value(0)
                    .toLongLong();
            if (k != 1)
                b << Befund {{},
                             QStringLiteral("Verkauf %1 (%2): %3 Köpfe in %4")
                                 .arg(plan.tag, rechnung_text(s))
                                 .arg(k)
                                 .arg(QLatin1String(kopf)),
                             {plan.tag}};
        }
    }
    // Lines without their invoice.
    for (const QVariantList &z : zeilen(
             QStringLiteral("SELECT DISTINCT v.Mandant_ID, v.Rechnung_Nr FROM Verkauf v WHERE NOT "
                            "EXISTS (SELECT 1 FROM Rechnung r WHERE r.Mandant_ID = v.Mandant_ID "
                            "AND r.Rechnung_Nr = v.Rechnung_Nr)")))
        b << Befund {{},
                     QStringLiteral("Zeilen ohne Rechnungskopf: Mandant %1 Rechnung %2")
                         .arg(z.at(0).toInt())
                         .arg(z.at(1).toLongLong()),
                     {}};
    return b;
}

// A TOTAL pressed again after the sale was booked books nothing.
QVector<Befund> doppeltes_total(const Tagesprotokoll &p)
{
    QVector<Befund> b;
    const auto f = fundstellen();
    for (const QString &tag : p.nochmal)
        if (f.value(tag).size() > 1) {
            QStringList wo;
            for (const Fundstelle &s : f.value(tag))
                wo << rechnung_text(s);
            b << Befund {{},
                         QStringLiteral("Verkauf %1 beim zweiten TOTAL noch einmal gebucht: %2")
                             .arg(tag, wo.join(QStringLiteral(", "))),
                         {tag}};
        }
    return b;
}

QVector<Befund> meldung_stimmt(const Tagesprotokoll &p)
{
    QVector<Befund> b;
    const auto f = fundstellen();
    for (auto it = p.nicht_gebucht.begin(); it != p.nicht_gebucht.end(); ++it)
        if (!p.gebucht.contains(it.key()) && f.contains(it.key()))
            b << Befund {
                {},
                QStringLiteral("Verkauf %1 als nicht gebucht gemeldet („%2“), steht aber unter %3")
                    .arg(it.key(), it.value(), rechnung_text(f.value(it.key()).first())),
                {it.key()}};
    return b;
}

QVector<Befund> ohne_fehlschlag(const Tagesprotokoll &p, int ausgenommen)
{
    QVector<Befund> b;
    for (const auto *liste : {&p.fehlschlaege, &p.meldungen})
        for (auto it = liste->begin(); it != liste->end(); ++it)
            if (it.key() != ausgenommen)
                for (const QString &f : it.value())
                    b << Befund {
                        {}, QStringLiteral("Arbeitsplatz %1: %2").arg(it.key()).arg(f), {}};
    return b;
}

QVector<Befund> belegsumme(const Tagesprotokoll &p)
{
    QVector<Befund> b;
    const auto g = gebuchte(fundstellen());
    for (auto it = g.begin(); it != g.end(); ++it) {
        const Plan plan = p.plan(it.key());
        if (plan.tag.isEmpty())
            continue;
        const qint64 summe = zt(zeilen(QStringLiteral("SELECT SUM(VK_GESAMT) FROM Verkauf WHERE "
                                                      "Mandant_ID = ? AND Rechnung_Nr = ?"),
                                       {it->mandant, it->rechnung})
                                    .value(0)
                                    .value(0));
        if (summe != plan.summe)
            b << Befund {
                {},
                QStringLiteral("Verkauf %1 (%2): Zeilen ergeben %3, der Bon %4")
                    .arg(it.key(), rechnung_text(*it), geldtext(summe), geldtext(plan.summe)),
                {it.key()}};
    }
    return b;
}

// Lines carry the moment of their sale; the head too, unless the open invoice was printed later:
// then the moment of its print.
QVector<Befund> datum_der_uhr(const Tagesprotokoll &p)
{
    QVector<Befund> b;
    const auto g = gebuchte(fundstellen());
    for (auto it = g.begin(); it != g.end(); ++it) {
        const QDate verkauft = p.plaene.value(it.key()).datum;
        if (!verkauft.isValid())
            continue;
        const QDate kopf = p.gedruckt.value({int(it->mandant), it->rechnung}, verkauft);
        QStringList falsch;
        const auto pruefen = [&](const QString &was, const QDate &soll, const QString &sql) {
            for (const QVariantList &z : zeilen(sql, {it->mandant, it->rechnung}))
                if (z.at(0).toDate() != soll)
                    falsch << QStringLiteral("%1 %2 (soll %3)")
                                  .arg(was, z.at(0).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                                       soll.toString(QStringLiteral("dd.MM.yyyy")));
        };
        pruefen(QStringLiteral("Kopf"), kopf,
                QStringLiteral("SELECT Rechnung_Datum FROM Rechnung WHERE Mandant_ID = ? AND "
                               "Rechnung_Nr = ?"));
        pruefen(QStringLiteral("Zeilen"), verkauft,
                QStringLiteral("SELECT DISTINCT Verkauf_Datum FROM Verkauf WHERE Mandant_ID = ? "
                               "AND Rechnung_Nr = ?"));
        if (!falsch.isEmpty())
            b << Befund {{},
                         QStringLiteral("Verkauf %1 (%2) am %3 gebucht, gespeichert mit %4")
                             .arg(it.key(), rechnung_text(*it),
                                  verkauft.toString(QStringLiteral("dd.MM.yyyy")),
                                  falsch.join(QStringLiteral(", "))),
                         {it.key()}};
    }
    return b;
}

// The line rule: gross total once from quantity and unit price, VAT from the gross total.
QVector<Befund> zeilenregel(const Tagesprotokoll &)
{
    QVector<Befund> b;
    for (const QVariantList &z : zeilen(QStringLiteral(
             "SELECT Mandant_ID, Rechnung_Nr, Artikel_Bezeichnung, Menge, VK_brutto, "
             "VK_GESAMT, MwST_Satz, MwSt, Artikel_Hinweis2 FROM Verkauf ORDER BY "
             "ID"))) {
        const double menge = z.at(3).toDouble();
        const Currency preis = Currency::fromTenThousandths(zt(z.at(4)));
        const Currency gesamt = Currency::fromTenThousandths(zt(z.at(5)));
        const double satz = z.at(6).toDouble();
        const Currency mwst = Currency::fromTenThousandths(zt(z.at(7)));
        const Currency soll = (preis * menge).rounded(2);
        const Currency soll_mwst = gesamt - gesamt.dividedBy(1 + satz / 100, 2);
        // A line's VAT is its share of the VAT of its rate's total in the sale: within a cent of
        // what the line alone would give.
        const qint64 abstand = (mwst - soll_mwst).tenThousandths();
        if (gesamt != soll || abstand > 100 || abstand < -100)
            b << Befund {{},
                         QStringLiteral("Mandant %1 Rechnung %2 „%3“: %4 × %5 = %6 (soll %7), MwSt "
                                        "%8 % = %9 (soll %10)")
                             .arg(z.at(0).toInt())
                             .arg(z.at(1).toLongLong())
                             .arg(z.at(2).toString())
                             .arg(menge)
                             .arg(preis.toText(), gesamt.toText(), soll.toText())
                             .arg(satz)
                             .arg(mwst.toText(), soll_mwst.toText()),
                         {z.at(8).toString()}};
    }
    return b;
}

// Lines of single pieces of an article sold at its list price (the day gives no other price).
QVector<Befund> preis_wie_gesetzt()
{
    QVector<Befund> b;
    for (const QVariantList &z : zeilen(QStringLiteral(
             "SELECT v.Mandant_ID, v.Rechnung_Nr, a.Artikel_Bezeichnung, v.Menge, "
             "v.VK_brutto, a.VK_brutto, v.Artikel_Hinweis2 FROM Verkauf v, Artikel a "
             "WHERE v.Art_ID = a.ID AND v.VPE = 'Stück' ORDER BY v.ID")))
        if (zt(z.at(4)) != zt(z.at(5)))
            b << Befund {
                {},
                QStringLiteral("Mandant %1 Rechnung %2 „%3“ × %4: Stückpreis %5, gesetzt %6")
                    .arg(z.at(0).toInt())
                    .arg(z.at(1).toLongLong())
                    .arg(z.at(2).toString())
                    .arg(z.at(3).toDouble())
                    .arg(geldtext(zt(z.at(4))), geldtext(zt(z.at(5)))),
                {z.at(6).toString()}};
    return b;
}

QVector<Befund> mwst_je_satz(const Tagesprotokoll &)
{
    QVector<Befund> b;
    for (const QVariantList &z : zeilen(
             QStringLiteral("SELECT Mandant_ID, Rechnung_Nr, MwST_Satz, SUM(VK_GESAMT), SUM(MwSt) "
                            "FROM Verkauf GROUP BY Mandant_ID, Rechnung_Nr, MwST_Satz"))) {
        const double satz = z.at(2).toDouble();
        const Currency gesamt = Currency::fromTenThousandths(zt(z.at(3)));
        const Currency mwst = Currency::fromTenThousandths(zt(z.at(4)));
        const Currency soll = gesamt - gesamt.dividedBy(1 + satz / 100, 2);
        if (mwst != soll)
            b << Befund {
                {},
                QStringLiteral(
                    "Mandant %1 Rechnung %2, %3 %: Zeilen-MwSt %4, aus der Summe %5 soll %6")
                    .arg(z.at(0).toInt())
                    .arg(z.at(1).toLongLong())
                    .arg(satz)
                    .arg(mwst.toText(), gesamt.toText(), soll.toText()),
                {}};
    }
    return b;
}

QVector<Befund> nummern(const Tagesprotokoll &)
{
    QVector<Befund> b;
    const std::pair<const char *, const char *> arten[] = {{"Rechnung", "Rechnung_Nr"},
                                                           {"Lieferschein", "Lieferschein_Nr"},
                                                           {"Rechnung", "Kreditnummer"}};
    for (const auto &[tabelle, spalte] : arten)
        for (const QVariantList &z :
             zeilen(QStringLiteral("SELECT Mandant_ID, %2, COUNT(*) FROM %1 WHERE %2 IS NOT NULL "
                                   "GROUP BY Mandant_ID, %2 HAVING COUNT(*) > 1")
                        .arg(QLatin1String(tabelle), QLatin1String(spalte))))
            b << Befund {{},
                         QStringLiteral("%1 %2 bei Mandant %3 %4-mal vergeben")
                             .arg(QLatin1String(spalte), z.at(1).toString())
                             .arg(z.at(0).toInt())
                             .arg(z.at(2).toLongLong()),
                         {}};
    return b;
}

// What the cashier was told (an invoice number on a receipt, a Z number on its report) belongs to
// one booking: a number reported twice was reported for a booking that did not stay.
QVector<Befund> gemeldete_nummern(const Tagesprotokoll &p)
{
    QVector<Befund> b;
    QMap<std::tuple<QString, int, qint64>, QStringList> wer;
    for (auto it = p.gebucht.begin(); it != p.gebucht.end(); ++it)
        wer[{QStringLiteral("Rechnung"), p.plaene.value(it.key()).mandant, it.value()}] << it.key();
    for (const Abschlussmeldung &a : p.abschluesse)
        if (a.art == QLatin1String("Z"))
            wer[{QStringLiteral("Z-Abschluss"), a.mandant, a.nr}]
                << a.datum.toString(QStringLiteral("dd.MM.yyyy"));
    for (auto it = wer.begin(); it != wer.end(); ++it)
        if (it.value().size() > 1)
            b << Befund {{},
                         QStringLiteral("%1 %2 von Mandant %3 %4-mal gemeldet: %5")
                             .arg(std::get<0>(it.key()))
                             .arg(std::get<2>(it.key()))
                             .arg(std::get<1>(it.key()))
                             .arg(it.value().size())
                             .arg(it.value().join(QStringLiteral(", "))),
                         it.value()};
    return b;
}

QVector<Befund> keine_verkaufstabellen()
{
    QVector<Befund> b;
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    for (ado::Recordset rs = v.OpenSchema(ado::adSchemaTables); !rs.Eof(); rs.MoveNext()) {
        const QString name = rs.Fields(QStringLiteral("TABLE_NAME")).Value().toString();
        if (name.startsWith(QLatin1String("verkauf_tmp_"), Qt::CaseInsensitive))
            b << Befund {{}, QStringLiteral("Verkaufstabelle %1 ist geblieben").arg(name), {}};
    }
    return b;
}

QMap<qint32, qint64> artikelbestaende()
{
    QMap<qint32, qint64> m;
    for (const QVariantList &z : zeilen(QStringLiteral("SELECT ID, Bestand FROM Artikel")))
        m[z.at(0).toInt()] = zt(z.at(1));
    return m;
}

QString artikelname(qint32 id)
{
    return spalte(QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel WHERE ID = ?"), {id})
        .value(0);
}

// The article's stock log summed by its reason without the document number ("Kasse_Verkauf",
// "Kasse_Verkauf_Bundle", ...), for finding which kind of booking went wrong.
QString protokollgruende(qint32 artikel)
{
    QMap<QString, qint64> je_grund;
    for (const QVariantList &z : zeilen(
             QStringLiteral("SELECT geaendert_durch, Best_Buchung_Menge FROM Bestandsaenderungen "
                            "WHERE Art_ID = ?"),
             {artikel}))
        je_grund[z.at(0).toString().section(QLatin1Char(' '), 0, 0)] += zt(z.at(1));
    QStringList t;
    for (auto it = je_grund.begin(); it != je_grund.end(); ++it)
        t << QStringLiteral("%1 %2").arg(it.key(), geldtext(it.value()));
    return t.join(QStringLiteral(", "));
}

QVector<Befund> bestand(const Tagesprotokoll &p, const Bestaende &start)
{
    QMap<qint32, qint64> soll = start;
    // A sale booked twice took its goods twice (that it was booked twice is a rule of its own).
    const auto f = fundstellen();
    QMap<std::pair<int, qint64>, QString> tag_der_rechnung;
    QMap<qint32, QStringList> beteiligt;
    for (auto it = f.begin(); it != f.end(); ++it) {
        const Plan plan = p.plan(it.key());
        for (const Fundstelle &stelle : it.value()) {
            tag_der_rechnung[{stelle.mandant, stelle.rechnung}] = it.key();
            for (auto d = plan.bestand.begin(); d != plan.bestand.end(); ++d) {
                soll[d.key()] += d.value();
                beteiligt[d.key()] << it.key();
            }
        }
    }
    for (const auto &[mandant, rechnung, zurueck] : p.stornos) {
        if (!zurueck)
            continue;
        const QMap<qint32, qint64> zurueck_gebucht =
            p.plan(tag_der_rechnung.value({mandant, rechnung})).bestand;
        for (auto d = zurueck_gebucht.begin(); d != zurueck_gebucht.end(); ++d)
            soll[d.key()] -= d.value();
    }
    for (const auto *aenderungen : {&p.eingaenge, &p.zaehlungen})
        for (auto it = aenderungen->begin(); it != aenderungen->end(); ++it)
            soll[it.key()] += it.value();
    QVector<Befund> b;
    const QMap<qint32, qint64> ist = artikelbestaende();
    for (auto it = soll.begin(); it != soll.end(); ++it)
        if (ist.value(it.key()) != it.value())
            b << Befund {
                {},
                QStringLiteral("Artikel %1 (%2): Bestand %3, nach Start, Verkäufen, "
                               "Stornos, Eingängen und Zählungen soll %4; das Protokoll bucht %5")
                    .arg(artikelname(it.key()))
                    .arg(it.key())
                    .arg(geldtext(ist.value(it.key())), geldtext(it.value()),
                         protokollgruende(it.key())),
                beteiligt.value(it.key())};
    return b;
}

QVector<Befund> lagerzeilen(const Tagesprotokoll &)
{
    QVector<Befund> b;
    for (const QString &abweichung : testhilfe::lagersummen_abweichungen())
        b << Befund {{}, abweichung, {}};
    return b;
}

QVector<Befund> bestandsprotokoll(const Bestaende &start)
{
    QMap<qint32, qint64> log;
    for (const QVariantList &z :
         zeilen(QStringLiteral("SELECT Art_ID, SUM(Best_Buchung_Menge) FROM "
                               "Bestandsaenderungen GROUP BY Art_ID")))
        log[z.at(0).toInt()] = zt(z.at(1));
    QVector<Befund> b;
    const QMap<qint32, qint64> ist = artikelbestaende();
    for (auto it = start.begin(); it != start.end(); ++it)
        if (ist.value(it.key()) - it.value() != log.value(it.key()))
            b << Befund {
                {},
                QStringLiteral("Artikel %1 (%2): Bestand von %3 auf %4, das Protokoll bucht %5")
                    .arg(artikelname(it.key()))
                    .arg(it.key())
                    .arg(geldtext(it.value()), geldtext(ist.value(it.key())),
                         geldtext(log.value(it.key()))),
                {}};
    return b;
}

QVector<Befund> serien(const Tagesprotokoll &p)
{
    QVector<Befund> b;
    const auto g = gebuchte(fundstellen());
    QMap<QString, QStringList> verkauft; // SN -> tags of committed, not cancelled sales
    QSet<std::pair<int, qint64>> storniert;
    for (const auto &[mandant, rechnung, zurueck] : p.stornos)
        storniert.insert({mandant, rechnung});
    for (auto it = g.begin(); it != g.end(); ++it) {
        if (storniert.contains({it->mandant, it->rechnung}))
            continue;
        for (const QString &sn : p.plaene.value(it.key()).seriennummern)
            verkauft[sn] << it.key();
    }
    const QStringList lager = spalte(QStringLiteral("SELECT SN FROM Artikel_EINZELNE_SN"));
    const QSet<QString> im_lager(lager.begin(), lager.end());
    for (auto it = verkauft.begin(); it != verkauft.end(); ++it) {
        if (it.value().size() > 1)
            b << Befund {{},
                         QStringLiteral("Seriennummer %1 %2-mal verkauft")
                             .arg(it.key())
                             .arg(it.value().size()),
                         it.value()};
        if (im_lager.contains(it.key()))
            b << Befund {
                {},
                QStringLiteral("Seriennummer %1 verkauft und noch im Bestand").arg(it.key()),
                it.value()};
    }
    return b;
}

// --- Closings ------------------------------------------------------------------------------

// The month closings of the months the company's created invoices fall in, added up.
QMap<QString, qint64> monate(int mandant, QVector<Abschlussmeldung> *einzeln)
{
    QMap<QString, qint64> summe;
    const QVector<QVariantList> r =
        zeilen(QStringLiteral("SELECT MIN(Rechnung_Datum), MAX(Rechnung_Datum) "
                              "FROM Rechnung WHERE Mandant_ID = ? AND Status "
                              "= 'ERSTELLT'"),
               {mandant});
    if (r.isEmpty() || r.first().at(0).isNull())
        return summe;
    QDate d = r.first().at(0).toDateTime().date();
    const QDate bis = r.first().at(1).toDateTime().date();
    for (d = QDate(d.year(), d.month(), 1); d <= bis; d = d.addMonths(1)) {
        const abschluss::Ergebnis e =
            abschluss::berechnen(abschluss::Art::Monat, mandant,
                                 abschluss::monatszeitraum(d.year(), d.month()), {}, uhr::jetzt());
        Abschlussmeldung m {QStringLiteral("Monat %1").arg(d.toString(QStringLiteral("MM.yyyy"))),
                            mandant, 0, abschlusswerte(e), d};
        if (einzeln)
            *einzeln << m;
        for (auto it = m.werte.begin(); it != m.werte.end(); ++it)
            summe[it.key()] += it.value();
    }
    return summe;
}

QVector<Befund> z_gegen_monat(const Tagesprotokoll &p)
{
    QVector<Befund> b;
    for (int m = 1; m <= mandanten; ++m) {
        QMap<QString, qint64> z;
        for (const Abschlussmeldung &a : p.abschluesse)
            if (a.art == QLatin1String("Z") && a.mandant == m)
                for (auto it = a.werte.begin(); it != a.werte.end(); ++it)
                    z[it.key()] += it.value();
        const QMap<QString, qint64> monat = monate(m, nullptr);
        QStringList abweichungen;
        // By total, VAT rate and payment kind: an invoice keeps the kind its Z counted.
        for (const QString &k : z.keys() + monat.keys())
            if (z.value(k) != monat.value(k) && !abweichungen.contains(k))
                abweichungen << k;
        for (const QString &k : abweichungen)
            b << Befund {
                {},
                QStringLiteral("Mandant %1, %2: Z-Abschlüsse zusammen %3, Monatsabschlüsse %4")
                    .arg(m)
                    .arg(k, geldtext(z.value(k)), geldtext(monat.value(k))),
                {}};
    }
    return b;
}

QVector<Befund> zahlungsbloecke_pruefen(const Tagesprotokoll &p)
{
    QVector<Abschlussmeldung> alle = p.abschluesse;
    for (int m = 1; m <= mandanten; ++m)
        monate(m, &alle);
    QVector<Befund> b;
    for (const Abschlussmeldung &a : alle) {
        qint64 bloecke = 0;
        for (const QString &k : zahlungsbloecke())
            bloecke += a.werte.value(k);
        if (bloecke != a.werte.value(QStringLiteral("gesamt")))
            b << Befund {
                {},
                QStringLiteral(
                    "%1-Abschluss %2 von Mandant %3: Zahlungsarten zusammen %4, gesamt %5")
                    .arg(a.art)
                    .arg(a.nr)
                    .arg(a.mandant)
                    .arg(geldtext(bloecke), geldtext(a.werte.value(QStringLiteral("gesamt")))),
                {}};
    }
    return b;
}

QVector<Befund> kassenbuch(const Tagesprotokoll &p)
{
    QVector<Befund> b;
    // The cash book is open in the month the day begins; a Z closing of the next month finds no
    // open month and books nothing into it.
    const QDate offen = p.kassenbuch_monat;
    for (int m = 1; m <= mandanten; ++m) {
        qint64 bar = 0;
        for (const Abschlussmeldung &a : p.abschluesse)
            if (a.art == QLatin1String("Z") && a.mandant == m && a.datum.year() == offen.year()
                && a.datum.month() == offen.month())
                bar += a.werte.value(QStringLiteral("BAR"));
        const qint64 kasse =
            zt(zeilen(QStringLiteral("SELECT SUM(Einnahme_in_Kasse) FROM Kassenbuch%1 "
                                     "WHERE Geschäftsvorfall = 'Verkauf Einnahme'")
                          .arg(m))
                   .value(0)
                   .value(0));
        if (kasse != bar)
            b << Befund {{},
                         QStringLiteral("Mandant %1: Kassenbuch nimmt %2 ein, bar bezahlt %3")
                             .arg(m)
                             .arg(geldtext(kasse), geldtext(bar)),
                         {}};
    }
    return b;
}

} // namespace

Bestaende bestaende_lesen()
{
    return artikelbestaende();
}

QString regelname(Regel r)
{
    switch (r) {
    case Regel::ganze_verkaeufe:
        return QStringLiteral("ganze Verkäufe");
    case Regel::doppeltes_total:
        return QStringLiteral("doppeltes TOTAL");
    case Regel::meldung_stimmt:
        return QStringLiteral("Meldung stimmt");
    case Regel::ohne_fehlschlag:
        return QStringLiteral("ohne Fehlschlag");
    case Regel::belegsumme:
        return QStringLiteral("Belegsumme");
    case Regel::preis_wie_gesetzt:
        return QStringLiteral("Preis wie gesetzt");
    case Regel::datum_der_uhr:
        return QStringLiteral("Datum der Uhr");
    case Regel::zeilenregel:
        return QStringLiteral("Zeilenregel");
    case Regel::mwst_je_satz:
        return QStringLiteral("MwSt je Satz");
    case Regel::keine_verkaufstabellen:
        return QStringLiteral("keine Verkaufstabellen");
    case Regel::nummern:
        return QStringLiteral("Nummern");
    case Regel::gemeldete_nummern:
        return QStringLiteral("gemeldete Nummern");
    case Regel::bestand:
        return QStringLiteral("Bestand");
    case Regel::lagerzeilen:
        return QStringLiteral("Lagerzeilen");
    case Regel::bestandsprotokoll:
        return QStringLiteral("Bestandsprotokoll");
    case Regel::seriennummern:
        return QStringLiteral("Seriennummern");
    case Regel::z_gegen_monat:
        return QStringLiteral("Z gegen Monat");
    case Regel::zahlungsbloecke:
        return QStringLiteral("Zahlungsblöcke");
    case Regel::kassenbuch:
        return QStringLiteral("Kassenbuch");
    case Regel::z_genau_einmal:
        return QStringLiteral("Z genau einmal");
    }
    return {};
}

const QVector<Regel> &alle_regeln()
{
    static const QVector<Regel> r = {
        Regel::ganze_verkaeufe, Regel::doppeltes_total,   Regel::meldung_stimmt,
        Regel::ohne_fehlschlag, Regel::belegsumme,        Regel::preis_wie_gesetzt,
        Regel::datum_der_uhr,   Regel::zeilenregel,       Regel::mwst_je_satz,
        Regel::nummern,         Regel::gemeldete_nummern, Regel::keine_verkaufstabellen,
        Regel::bestand,         Regel::lagerzeilen,       Regel::bestandsprotokoll,
        Regel::seriennummern,   Regel::z_gegen_monat,     Regel::zahlungsbloecke,
        Regel::kassenbuch,      Regel::z_genau_einmal};
    return r;
}

QVector<Befund> pruefen(Regel regel, const Tagesprotokoll &p, const Bestaende &start,
                        int ausgenommen)
{
    QVector<Befund> b;
    switch (regel) {
    case Regel::ganze_verkaeufe:
        b = ganze_verkaeufe(p);
        break;
    case Regel::doppeltes_total:
        b = doppeltes_total(p);
        break;
    case Regel::meldung_stimmt:
        b = meldung_stimmt(p);
        break;
    case Regel::ohne_fehlschlag:
        b = ohne_fehlschlag(p, ausgenommen);
        break;
    case Regel::belegsumme:
        b = belegsumme(p);
        break;
    case Regel::preis_wie_gesetzt:
        b = preis_wie_gesetzt();
        break;
    case Regel::datum_der_uhr:
        b = datum_der_uhr(p);
        break;
    case Regel::zeilenregel:
        b = zeilenregel(p);
        break;
    case Regel::mwst_je_satz:
        b = mwst_je_satz(p);
        break;
    case Regel::keine_verkaufstabellen:
        b = keine_verkaufstabellen();
        break;
    case Regel::nummern:
        b = nummern(p);
        break;
    case Regel::gemeldete_nummern:
        b = gemeldete_nummern(p);
        break;
    case Regel::bestand:
        b = bestand(p, start);
        break;
    case Regel::lagerzeilen:
        b = lagerzeilen(p);
        break;
    case Regel::bestandsprotokoll:
        b = bestandsprotokoll(start);
        break;
    case Regel::seriennummern:
        b = serien(p);
        break;
    case Regel::z_gegen_monat:
        b = z_gegen_monat(p);
        break;
    case Regel::zahlungsbloecke:
        b = zahlungsbloecke_pruefen(p);
        break;
    case Regel::kassenbuch:
        b = kassenbuch(p);
        break;
    case Regel::z_genau_einmal:
        for (int m = 1; m <= mandanten; ++m)
            for (const QStringList &fehler : {abschluss::pruefung::jede_rechnung_in_einem_z(m),
                                              abschluss::pruefung::belegnummern_einmal(m)})
                for (const QString &f : fehler)
                    b << Befund {{}, QStringLiteral("Mandant %1: %2").arg(m).arg(f), {}};
        break;
    }
    for (Befund &x : b)
        x.regel = regelname(regel);
    return b;
}

} // namespace geschaeftstag
