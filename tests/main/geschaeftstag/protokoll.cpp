#include "tests/main/geschaeftstag/protokoll.h"

namespace geschaeftstag {

using abschluss::Abschnitt;

QMap<QString, qint64> abschlusswerte(const abschluss::Ergebnis &e)
{
    const abschluss::Abschnittssummen &g = e[Abschnitt::Gesamt];
    QMap<QString, qint64> w;
    w[QStringLiteral("gesamt")] = g.gesamt.brutto.tenThousandths();
    w[QStringLiteral("mwst")] = g.gesamt.mwst.tenThousandths();
    w[QStringLiteral("brutto19")] = g.satz1.brutto.tenThousandths();
    w[QStringLiteral("mwst19")] = g.satz1.mwst.tenThousandths();
    w[QStringLiteral("brutto7")] = g.satz2.brutto.tenThousandths();
    w[QStringLiteral("mwst7")] = g.satz2.mwst.tenThousandths();
    w[QStringLiteral("brutto0")] = g.satz0.brutto.tenThousandths();
    w[QStringLiteral("bruttoX")] = g.andere.brutto.tenThousandths();
    const std::pair<const char *, Abschnitt> bloecke[] = {{"BAR", Abschnitt::Bar},
                                                          {"EC", Abschnitt::EC},
                                                          {"Kreditkarte", Abschnitt::Kreditkarte},
                                                          {"Paypal", Abschnitt::Paypal},
                                                          {"Ueberweisung", Abschnitt::Ueberweisung},
                                                          {"Kredit", Abschnitt::Kredit},
                                                          {"Rest", Abschnitt::Rest}};
    for (const auto &[name, a] : bloecke)
        w[QLatin1String(name)] = e[a].gesamt.brutto.tenThousandths();
    return w;
}

const QStringList &zahlungsbloecke()
{
    static const QStringList b = {QStringLiteral("BAR"),          QStringLiteral("EC"),
                                  QStringLiteral("Kreditkarte"),  QStringLiteral("Paypal"),
                                  QStringLiteral("Ueberweisung"), QStringLiteral("Kredit"),
                                  QStringLiteral("Rest")};
    return b;
}

namespace {

// "art:delta,art:delta" into `bestand`.
void bestand_lesen(const QString &text, QMap<qint32, qint64> &bestand)
{
    for (const QString &paar : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList t = paar.split(QLatin1Char(':'));
        if (t.size() == 2)
            bestand[t.at(0).toInt()] += t.at(1).toLongLong();
    }
}

} // namespace

Plan Tagesprotokoll::plan(const QString &tag) const
{
    Plan p = plaene.value(tag);
    const Plan weg = geloescht.value(tag);
    p.zeilen -= weg.zeilen;
    p.summe -= weg.summe;
    for (auto it = weg.bestand.begin(); it != weg.bestand.end(); ++it)
        p.bestand[it.key()] += it.value();
    return p;
}

void Tagesprotokoll::lesen(int arbeitsplatz, const QByteArray &ausgabe)
{
    QString letzter_vorgang;
    for (const QByteArray &roh : ausgabe.split('\n')) {
        const QString zeile = QString::fromUtf8(roh).trimmed();
        const QStringList w = zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        const QString &art = w.at(0);
        if (art == QLatin1String("vorgang")) {
            letzter_vorgang = zeile.mid(8);
            vorgaenge << letzter_vorgang;
        } else if (art == QLatin1String("plan") && w.size() >= 5) {
            Plan p;
            p.tag = w.at(1);
            p.mandant = w.at(2).toInt();
            p.zeilen = w.at(3).toInt();
            p.summe = w.at(4).toLongLong();
            bestand_lesen(w.mid(5).join(QString()), p.bestand);
            p.arbeitsplatz = arbeitsplatz;
            p.vorgang = letzter_vorgang;
            plaene.insert(p.tag, p);
        } else if (art == QLatin1String("datum") && w.size() >= 3) {
            plaene[w.at(1)].datum = QDate::fromString(w.at(2), Qt::ISODate);
        } else if (art == QLatin1String("serie") && w.size() >= 3) {
            plaene[w.at(1)].seriennummern << w.at(2);
        } else if (art == QLatin1String("gebucht") && w.size() >= 4) {
            // The first booking's number counts (a second TOTAL may report one of its own).
            if (!gebucht.contains(w.at(1)))
                gebucht.insert(w.at(1), w.at(3).toLongLong());
        } else if (art == QLatin1String("nochmal") && w.size() >= 2) {
            nochmal.insert(w.at(1));
        } else if (art == QLatin1String("nicht_gebucht") && w.size() >= 2) {
            nicht_gebucht.insert(w.at(1), w.mid(2).join(QLatin1Char(' ')));
            fehlschlaege[arbeitsplatz] << QStringLiteral("Verkauf ") + w.at(1);
        } else if (art == QLatin1String("abgelehnt") && w.size() >= 2) {
            nicht_gebucht.insert(w.at(1), w.mid(2).join(QLatin1Char(' ')));
        } else if (art == QLatin1String("unbekannt") && w.size() >= 2) {
            unbekannt.insert(w.at(1), w.mid(2).join(QLatin1Char(' ')));
            fehlschlaege[arbeitsplatz]
                << QStringLiteral("Verkauf %1, Ausgang unbekannt").arg(w.at(1));
        } else if (art == QLatin1String("geloescht") && w.size() >= 3) {
            Plan &weg = geloescht[w.at(1)];
            weg.zeilen += 1;
            weg.summe += w.at(2).toLongLong();
            bestand_lesen(w.mid(3).join(QString()), weg.bestand);
        } else if (art == QLatin1String("storniert") && w.size() >= 4) {
            stornos.append({w.at(1).toInt(), w.at(2).toLongLong(), w.at(3) == QLatin1String("1")});
        } else if (art == QLatin1String("gedruckt") && w.size() >= 4) {
            gedruckt.insert({w.at(1).toInt(), w.at(2).toLongLong()},
                            QDate::fromString(w.at(3), Qt::ISODate));
        } else if (art == QLatin1String("gezaehlt") && w.size() >= 3) {
            zaehlungen[w.at(1).toInt()] += w.at(2).toLongLong();
        } else if (art == QLatin1String("eingang") && w.size() >= 3) {
            eingaenge[w.at(1).toInt()] += w.at(2).toLongLong();
        } else if (art == QLatin1String("abschluss") && w.size() >= 5) {
            Abschlussmeldung a;
            a.art = w.at(1);
            a.mandant = w.at(2).toInt();
            a.nr = w.at(3).toLongLong();
            a.datum = QDate::fromString(w.value(4), Qt::ISODate);
            for (const QString &paar : w.mid(5)) {
                const qsizetype gleich = paar.indexOf(QLatin1Char('='));
                if (gleich > 0)
                    a.werte[paar.left(gleich)] = paar.mid(gleich + 1).toLongLong();
            }
            abschluesse << a;
        } else if (art == QLatin1String("fehlgeschlagen")) {
            fehlschlaege[arbeitsplatz] << zeile.mid(15);
        } else if (art == QLatin1String("meldung")) {
            meldungen[arbeitsplatz] << zeile.mid(8);
        } else if (art == QLatin1String("fehler")) {
            fehler << QStringLiteral("Arbeitsplatz %1: %2").arg(arbeitsplatz).arg(zeile.mid(7));
        }
    }
}

} // namespace geschaeftstag
