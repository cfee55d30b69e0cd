#include "tests/main/geschaeftstag/arbeitsgang.h"

#include "main/articles/seriennummern.h"
#include "main/closing/abschluss_berechnung.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/preisfindung.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/rechnung_ausgabe.h"
#include "main/documents/rechnung_posten.h"
#include "main/documents/rechnung_storno.h"
#include "main/documents/zahlung_buchung.h"
#include "main/purchasing/bestellung_daten.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "main/stock/inventur_daten.h"
#include "main/till/kasse_bedienung.h"
#include "main/till/kasse_buchung.h"
#include "main/till/kasse_verkauf.h"
#include "platform/text/currency.h"
#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/laden.h"
#include "tests/main/geschaeftstag/protokoll.h"
#include "tests/support/helferprozess.h"

#include <QMap>
#include <random>

namespace geschaeftstag {

namespace {

using helferprozess::helfer_ausgeben;
using text::Currency;

Currency geld(const QString &text)
{
    return Currency::fromText(text).value();
}

// A customer of the shop: the walk-in customer most of the time.
qint64 kunde_waehlen(std::mt19937_64 &z)
{
    static QVector<qint64> ids;
    if (ids.isEmpty())
        for (const char *nr : {"1000", "1001", "1002"})
            ids << Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Ku_NR = ")
                                             + QLatin1String(nr))
                       .toLongLong();
    const int w = int(z() % 10);
    return ids.at(w < 6 ? 0 : (w < 8 ? 1 : 2));
}

class Arbeitsplatz
{
public:
    explicit Arbeitsplatz(const Arbeitsplatzauftrag &a)
        : a_(a)
        , z_(a.seed * 1000003ULL + std::uint64_t(a.nummer))
    {
        for (int i = 0; i < sortiment().size(); ++i)
            ids_ << artikel_id(i);
    }

    bool laufen()
    {
        belege::ausgabe_setzen([](const belege::Belegsorte &, const belege::Ausgabeauftrag &) {
            return true; // the document counts as printed
        });
        for (int i = 0; i < a_.vorgaenge && ok_; ++i) {
            uhr_ = a_.uhr_beginn.addSecs(qint64(i) * a_.sekunden_je_vorgang);
            const QDateTime fest = uhr_;
            uhr::setzen([fest] { return fest; });
            vorgang_ = i;
            const int w = int(z_() % 100);
            const int mandant = int(z_() % mandanten) + 1;
            try {
                // The first workstation counts stock once at midday, at random moments besides.
                if (a_.nummer == 1 && i == a_.vorgaenge / 2)
                    zaehlen();
                vorgang(w, mandant);
            } catch (const ado::Error &e) {
                fehler(QStringLiteral("Datenbankfehler: ") + e.description);
            }
        }
        return ok_;
    }

private:
    void vorgang(int w, int mandant)
    {
        if (w < 38)
            kassenverkauf(mandant);
        else if (w < 58)
            thekenverkauf(mandant);
        else if (w < 62 && a_.nummer == 1)
            zaehlen();
        else if (w < 62)
            drucken(mandant);
        else if (w < 66 && a_.abschluesse)
            journal_loeschen(mandant);
        else if (w < 66)
            drucken(mandant);
        else if (w < 74)
            zahlen(mandant);
        else if (w < 80 && a_.abschluesse)
            stornieren(mandant);
        else if (w < 86 && a_.abschluesse)
            wareneingang();
        else if (w < 93)
            x_abschluss(mandant);
        else if (a_.abschluesse)
            z_abschluss(mandant);
        else
            kassenverkauf(mandant);
    }

    void beginnen(const QString &beschreibung)
    {
        helfer_ausgeben(QStringLiteral("vorgang %1 %2 %3 %4")
                            .arg(a_.nummer)
                            .arg(vorgang_)
                            .arg(uhr_.toString(Qt::ISODate), beschreibung));
    }
    // A booking the program reported as failed (nothing changed): the day goes on.
    void fehlgeschlagen(const QString &was)
    {
        helfer_ausgeben(QStringLiteral("fehlgeschlagen ") + was);
    }
    void fehler(const QString &text)
    {
        helfer_ausgeben(QStringLiteral("fehler ") + text);
        ok_ = false;
    }
    QString neues_tag()
    {
        return QStringLiteral("T%1-%2-%3").arg(a_.seed).arg(a_.nummer).arg(vorgang_);
    }

    // A sale the program did not report as booked: "unbekannt" when it said it could not tell
    // (no claim that nothing was stored), else "nicht_gebucht".
    static void ausgang_melden(const QString &tag, bool unbekannt, const QString &meldung)
    {
        helfer_ausgeben(
            QStringLiteral("%1 %2 %3")
                .arg(unbekannt ? QStringLiteral("unbekannt") : QStringLiteral("nicht_gebucht"), tag,
                     meldung));
    }

    int wuerfel(int n) { return int(z_() % std::uint64_t(n)); }

    QString menge_fuer(const Artikelvorlage &art, bool rueckgabe)
    {
        static const char *gewichte[] = {"0.375", "1.25", "0.5", "2.125", "0.062"};
        QString m = art.gewogen ? QString::fromLatin1(gewichte[wuerfel(5)])
                                : QString::number(wuerfel(4) + 1);
        if (rueckgabe)
            m.prepend(QLatin1Char('-'));
        return m;
    }

    // Stock effect of `menge` (in pieces) of article index `i`: the article, and a bundle's parts.
    void bestand_planen(QMap<qint32, qint64> &plan, int i, Currency stueck)
    {
        const Artikelvorlage &art = sortiment().at(i);
        if (art.ohne_bestand)
            return;
        plan[ids_.at(i)] -= stueck.tenThousandths();
        if (art.bundle_aus) {
            plan[ids_.at(i - 3)] -= (stueck * 2).tenThousandths();
            plan[ids_.at(i + 1)] -= stueck.tenThousandths();
        }
    }

    QString serie_ziehen(qint32 artikel)
    {
        const QStringList frei = spalte(QStringLiteral("SELECT SN FROM Artikel_EINZELNE_SN WHERE "
                                                       "ARTIKEL_ID = ? ORDER BY SN"),
                                        {artikel});
        return frei.isEmpty() ? QString()
                              : frei.at(wuerfel(int(std::min<qsizetype>(frei.size(), 20))));
    }

    void plan_ausgeben(const QString &tag, int mandant, int zeilen, Currency summe,
                       const QMap<qint32, qint64> &bestand)
    {
        QStringList b;
        for (auto it = bestand.begin(); it != bestand.end(); ++it)
            b << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        helfer_ausgeben(QStringLiteral("plan %1 %2 %3 %4 %5")
                            .arg(tag)
                            .arg(mandant)
                            .arg(zeilen)
                            .arg(summe.tenThousandths())
                            .arg(b.join(QLatin1Char(','))));
        helfer_ausgeben(QStringLiteral("datum %1 %2").arg(tag, uhr_.date().toString(Qt::ISODate)));
    }

    // --- The till ------------------------------------------------------------------------------

    void kassenverkauf(int mandant)
    {
        const QString tag = neues_tag();
        kasse::Verkauf v;
        v.neu();
        v.einstellungen.pfand_beruecksichtigen = true;
        QMap<qint32, qint64> bestand;
        QStringList beschreibung, serien;
        const int n = 1 + wuerfel(5);
        for (int k = 0; k < n; ++k) {
            const bool frei = wuerfel(12) == 0;
            if (frei) {
                v.feld[kasse::f_Bezeichnung] = QStringLiteral("Reparatur");
                v.feld[kasse::f_VK_brutto] = QStringLiteral("15.00");
                v.feld[kasse::f_MwSt] = QStringLiteral("19");
                v.feld[kasse::f_Hinweis2] = tag;
                v.felder_berechnen(kasse::f_VK_brutto);
                v.uebernehmen();
                beschreibung << QStringLiteral("frei");
                continue;
            }
            const int i = wuerfel(int(sortiment().size()));
            const Artikelvorlage &art = sortiment().at(i);
            const bool rueckgabe = wuerfel(10) == 0 && !art.seriennummern;
            QString menge = art.seriennummern ? QStringLiteral("1") : menge_fuer(art, rueckgabe);
            v.feld[kasse::f_Menge] = menge;
            v.feld[kasse::f_Bezeichnung] = QString::fromUtf8(art.name);
            v.feld[kasse::f_VK_brutto] = QString::fromLatin1(art.brutto);
            v.feld[kasse::f_MwSt] = QString::fromLatin1(art.satz);
            v.feld[kasse::f_Hinweis2] = tag;
            v.ARTIKEL_ID = QString::number(ids_.at(i));
            v.bruttoGrundpreis = QString::fromLatin1(art.brutto);
            v.Lager = art.lager2_bestand && wuerfel(2) ? lager2 : lager1;
            if (art.seriennummern) {
                const QString sn = serie_ziehen(ids_.at(i));
                if (sn.isEmpty())
                    continue;
                v.feld[kasse::f_SN] = sn;
                serien << sn;
            }
            // As the till's article lookup: every article sets its deposit, none for most.
            v.Pfand_Bezeichnung = art.pfand ? QStringLiteral("Pfand") : QString();
            v.Pfand_brutto = art.pfand ? QString::fromLatin1(art.pfand) : QStringLiteral("0");
            v.Pfand_MwST_Satz = art.pfand ? QStringLiteral("19") : QStringLiteral("0");
            v.Pfandrueckgabe = art.pfand && rueckgabe;
            v.felder_berechnen(kasse::f_VK_brutto);
            Currency stueck = geld(menge);
            if (art.vpe && wuerfel(2)) {
                const Currency vb = geld(QString::fromLatin1(art.vpe_brutto));
                const double faktor = 1 + kasse::zahl(QString::fromLatin1(art.satz)) / 100;
                v.einheit_waehlen(
                    QStringLiteral("Kiste"),
                    {kasse::Einheit {QStringLiteral("Kiste"),
                                     posten::Dezimal::ganz(QString::fromLatin1(art.vpe).toInt()),
                                     vb.dividedBy(faktor, 2), vb, Currency()}});
                stueck = stueck * qint64(QString::fromLatin1(art.vpe).toInt());
                menge += QStringLiteral("xKiste");
            }
            const bool rabatt = !rueckgabe && wuerfel(6) == 0;
            v.rabatt = kasse::Rabatt();
            if (rabatt) {
                v.rabatt.pro_artikel = true;
                v.rabatt.prozent = wuerfel(2);
                v.rabatt.wert = v.rabatt.prozent ? QStringLiteral("10") : QStringLiteral("0.50");
                v.rabatt.einheit = v.rabatt.prozent ? QStringLiteral("%") : QStringLiteral("€");
            }
            const int zeile = int(v.zeilen().size()) + 1; // the article's line, 1-based
            if (v.uebernehmen() != kasse::Uebernahme::uebernommen) {
                fehler(QStringLiteral("Zeile nicht übernommen: ") + QString::fromUtf8(art.name));
                return;
            }
            // Now and then the cashier changes the quantity in the grid afterwards.
            if (!rabatt && !rueckgabe && !art.pfand && !art.seriennummern && !art.gewogen
                && menge == QLatin1String("1") && wuerfel(4) == 0) {
                menge = QString::number(2 + wuerfel(3));
                kasse::zeile_bearbeiten(v, zeile, kasse::sp_Menge, menge, zellpreise());
                if (v.werte().at(zeile - 1).menge != kasse::eingabe_lesen(menge)) {
                    fehler(QStringLiteral("Menge nicht geändert: ") + QString::fromUtf8(art.name));
                    return;
                }
                stueck = geld(menge);
                menge += QStringLiteral("(geändert)");
            }
            bestand_planen(bestand, i, stueck);
            beschreibung << QStringLiteral("%1x%2%3").arg(
                menge, QString::fromUtf8(art.name), rabatt ? QStringLiteral("-Rabatt") : QString());
        }
        if (v.zeilen().isEmpty())
            return;

        kasse::Buchung b;
        b.zeilen = v.zeilen();
        b.werte = v.werte();
        b.mwst_auf_gesamtpreis = v.einstellungen.mwst_auf_gesamtpreis;
        b.mandant = mandant;
        b.kunde = kunde_waehlen(z_);
        b.mitarbeiter = 1;
        b.arbeitsplatz = Hauptfenster::lbl_computer_name;
        b.datum = uhr_.date();
        b.zeit = uhr_.time();
        b.preise_merken = true;
        b.bestandspflege = true;
        b.zahlung.summe = v.summe();
        static const char *arten[] = {"BAR", "BAR", "BAR", "EC", "Kreditkarte", "Kredit"};
        b.zahlung.art = QString::fromLatin1(arten[wuerfel(6)]);
        b.zahlung.gegeben = b.zahlung.summe;
        if (b.zahlung.art == QLatin1String("BAR") && b.zahlung.summe > Currency())
            b.zahlung.gegeben = (b.zahlung.summe + geld(QStringLiteral("4.99"))).rounded(0);
        if (b.zahlung.art == QLatin1String("Kredit")) {
            b.zahlung.gegeben = Currency();
            b.zahlung.kreditsumme = -b.zahlung.summe;
        }
        b.zahlung.wechselgeld = b.zahlung.gegeben - b.zahlung.summe;
        b.schluessel = Public::buchungsschluessel_neu();
        beginnen(QStringLiteral("kasse %1 m%2 %3 %4")
                     .arg(tag)
                     .arg(mandant)
                     .arg(b.zahlung.art, beschreibung.join(QLatin1Char(','))));
        plan_ausgeben(tag, mandant, int(b.zeilen.size()), b.zahlung.summe, bestand);
        for (const QString &sn : serien)
            helfer_ausgeben(QStringLiteral("serie %1 %2").arg(tag, sn));
        for (int versuch = 0;; ++versuch) {
            const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
            if (e.gebucht) {
                helfer_ausgeben(
                    QStringLiteral("gebucht %1 %2 %3").arg(tag).arg(mandant).arg(e.rechnung_nr));
                // Now and then TOTAL comes twice (a double click, a key held down).
                if (wuerfel(10) == 0) {
                    helfer_ausgeben(QStringLiteral("nochmal ") + tag);
                    const kasse::Buchungsergebnis n = kasse::verkauf_buchen(b);
                    if (n.gebucht)
                        helfer_ausgeben(QStringLiteral("gebucht %1 %2 %3")
                                            .arg(tag)
                                            .arg(mandant)
                                            .arg(n.rechnung_nr));
                }
                return;
            }
            // Another till sold one of its serial numbers first: the program refuses the sale,
            // as it must.
            for (const QString &sn : serien)
                if (e.meldung == artikel::sn_nicht_im_bestand_text(sn)) {
                    helfer_ausgeben(QStringLiteral("abgelehnt %1 %2").arg(tag, e.meldung));
                    return;
                }
            ausgang_melden(tag, e.ausgang_unbekannt, e.meldung);
            if (!a_.nach_verlust_wiederholen || versuch >= 1)
                return;
        }
    }

    // The price finding of a line whose quantity changed, as the till window does it.
    static kasse::Zellpreise zellpreise()
    {
        kasse::Zellpreise p;
        p.preis_finden = [](const kasse::Zeile &z,
                            const QString &menge) -> std::optional<kasse::Preisfund> {
            if (kasse::zahl(z[kasse::sp_Artikel_ID]) <= 0)
                return std::nullopt;
            Public::Preis_Auswahl_netto.clear();
            Public::Preis_Auswahl_brutto.clear();
            Public::Preis_Auswahl_VPE.clear();
            Public::artikel_preise_ermitteln(menge, z[kasse::sp_VPE], z[kasse::sp_netto],
                                             z[kasse::sp_brutto], QString(), QStringLiteral("0"),
                                             z[kasse::sp_Artikel_ID]);
            return kasse::Preisfund {Public::Preis_Auswahl_netto, Public::Preis_Auswahl_brutto,
                                     Public::Preis_Auswahl_VPE};
        };
        return p;
    }

    // --- The counter sale ----------------------------------------------------------------------

    void thekenverkauf(int mandant)
    {
        const QString tag = neues_tag();
        const std::optional<QString> tabelle = verkauf::tmp_tabelle_anlegen();
        if (!tabelle) {
            fehler(QStringLiteral("keine Verkaufstabelle"));
            return;
        }
        verkauf::Verkaufsstand stand;
        QMap<qint32, qint64> bestand;
        QStringList beschreibung;
        Currency summe;
        int zeilen = 0;
        const int n = 1 + wuerfel(4);
        for (int k = 0; k < n; ++k) {
            const int i = wuerfel(int(sortiment().size()));
            const Artikelvorlage &art = sortiment().at(i);
            if (art.seriennummern)
                continue;
            const QString menge = menge_fuer(art, false);
            const Currency brutto = geld(QString::fromLatin1(art.brutto));
            const Currency satz = geld(QString::fromLatin1(art.satz));
            const Currency gesamt = (brutto * geld(menge).toDouble()).rounded(2);
            const Currency netto_gesamt = gesamt.dividedBy(1 + satz.toDouble() / 100, 2);
            verkauf::Zeileneingabe e;
            e.menge = menge;
            e.bezeichnung = QString::fromUtf8(art.name);
            e.artikel_nr = QStringLiteral("A-") + e.bezeichnung;
            e.vk_brutto = brutto.toText();
            e.vk = brutto.dividedBy(1 + satz.toDouble() / 100, 2).toText();
            e.mwst_satz = satz.toText();
            e.vk_gesamt = gesamt.toText();
            e.vk_gesamt_netto = netto_gesamt.toText();
            e.hinweis2 = tag;
            e.lagerort = art.lager2_bestand && wuerfel(2) ? lager2 : lager1;
            e.artikel_id = ids_.at(i);
            const verkauf::Zeilenergebnis r = verkauf::zeile_erfassen(*tabelle, e, stand);
            if (r.ausgang != verkauf::Zeilenergebnis::Ausgang::geschrieben) {
                // The program has told the cashier (a "meldung" line); the sale is given up.
                verkauf::tmp_tabelle_loeschen(*tabelle);
                return;
            }
            ++zeilen;
            summe += gesamt;
            bestand_planen(bestand, i, geld(menge));
            beschreibung << menge + QLatin1Char('x') + e.bezeichnung;
        }
        if (zeilen == 0) {
            verkauf::tmp_tabelle_loeschen(*tabelle);
            return;
        }
        verkauf::Verkaufsabschluss a;
        a.tmp_tabelle = *tabelle;
        a.kunden_id = kunde_waehlen(z_);
        a.mandant = mandant;
        a.mitarbeiter = 1;
        a.arbeitsplatz = Hauptfenster::lbl_computer_name;
        a.bestandspflege = true;
        const bool erstellt = wuerfel(2);
        a.rechnung_status = erstellt ? QStringLiteral("ERSTELLT") : QStringLiteral("OFFEN");
        a.lieferschein_status = a.rechnung_status;
        a.zahlung_status =
            erstellt && wuerfel(2) ? QStringLiteral("GEBUCHT") : QStringLiteral("OFFEN");
        static const char *arten[] = {"Überweisung", "BAR", "EC"};
        a.zahlung_art = QString::fromUtf8(arten[wuerfel(3)]);
        a.zahlungsziel = uhr_.date().addDays(14);
        a.schluessel = Public::buchungsschluessel_neu();
        beginnen(QStringLiteral("theke %1 m%2 %3 %4 %5")
                     .arg(tag)
                     .arg(mandant)
                     .arg(a.rechnung_status, a.zahlung_art, beschreibung.join(QLatin1Char(','))));
        plan_ausgeben(tag, mandant, zeilen, summe, bestand);
        for (int versuch = 0;; ++versuch) {
            const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
            if (e.ausgang == verkauf::Abschlussergebnis::Ausgang::gebucht) {
                helfer_ausgeben(
                    QStringLiteral("gebucht %1 %2 %3").arg(tag).arg(mandant).arg(e.rechnung_nr));
                if (wuerfel(8) == 0) {
                    helfer_ausgeben(QStringLiteral("nochmal ") + tag);
                    verkauf::verkauf_abschliessen(a);
                }
                return;
            }
            ausgang_melden(tag, e.meldung == Public::buchung_ausgang_unbekannt_text, e.meldung);
            if (!a_.nach_verlust_wiederholen || versuch >= 1)
                break;
        }
        verkauf::tmp_tabelle_loeschen(*tabelle);
    }

    // --- Documents -----------------------------------------------------------------------------

    // An invoice of the company in `status` (and not cancelled), chosen at random; 0 for none.
    qint64 rechnung_waehlen(int mandant, const QString &bedingung)
    {
        const QStringList nr = spalte(QStringLiteral("SELECT Rechnung_Nr FROM Rechnung WHERE "
                                                     "Mandant_ID = ? AND ")
                                          + bedingung + QStringLiteral(" ORDER BY Rechnung_Nr"),
                                      {mandant});
        return nr.isEmpty() ? 0 : nr.at(wuerfel(int(nr.size()))).toLongLong();
    }

    void drucken(int mandant)
    {
        const qint64 nr = rechnung_waehlen(mandant, QStringLiteral("Status = 'OFFEN'"));
        if (nr == 0)
            return;
        beginnen(QStringLiteral("drucken m%1 R%2").arg(mandant).arg(nr));
        belege::Ausgabeauftrag a;
        a.nummer = nr;
        a.status = QStringLiteral("OFFEN");
        a.formular = QStringLiteral("Standard");
        a.aktion = QStringLiteral("Drucken");
        if (belege::beleg_ausgeben_buchen(belege::rechnungen(), a, mandant).gebucht)
            helfer_ausgeben(QStringLiteral("gedruckt %1 %2 %3")
                                .arg(mandant)
                                .arg(nr)
                                .arg(uhr_.date().toString(Qt::ISODate)));
    }

    // A line deleted in the counter sale's journal: a line of an open invoice of the day that
    // keeps another line (so the sale stays findable by its tag).
    void journal_loeschen(int mandant)
    {
        const QVector<QVariantList> kandidaten =
            zeilen(QStringLiteral("SELECT v.ID, v.Rechnung_Nr, v.Artikel_Hinweis2, v.ART_ID, "
                                  "v.Menge, v.VK_GESAMT FROM Verkauf v, Rechnung r WHERE "
                                  "r.Mandant_ID = v.Mandant_ID AND r.Rechnung_Nr = v.Rechnung_Nr "
                                  "AND r.Status = 'OFFEN' AND v.Mandant_ID = ? AND "
                                  "v.Artikel_Hinweis2 LIKE 'T%' AND (SELECT COUNT(*) FROM Verkauf "
                                  "w WHERE w.Mandant_ID = v.Mandant_ID AND w.Rechnung_Nr = "
                                  "v.Rechnung_Nr) > 1 ORDER BY v.ID"),
                   {mandant});
        if (kandidaten.isEmpty())
            return;
        const QVariantList &k = kandidaten.at(wuerfel(int(kandidaten.size())));
        const qint64 nr = k.at(1).toLongLong();
        beginnen(QStringLiteral("journal m%1 R%2 Zeile %3")
                     .arg(mandant)
                     .arg(nr)
                     .arg(k.at(0).toLongLong()));
        const belege::Postenergebnis e =
            belege::verkaufszeile_loeschen(belege::rechnungen(), nr, mandant, k.at(0).toLongLong());
        if (e.art == belege::Postenergebnis::Art::fehlgeschlagen) {
            fehlgeschlagen(QStringLiteral("Journal R%1").arg(nr));
            return;
        }
        if (!e.ok())
            return; // printed or deleted meanwhile
        // Its goods go back: the plan of the line with the opposite sign.
        QMap<qint32, qint64> zurueck;
        const int i = int(ids_.indexOf(k.at(3).toInt()));
        if (i >= 0)
            bestand_planen(zurueck, i, -Currency::fromVariant(k.at(4)).value());
        QStringList b;
        for (auto it = zurueck.begin(); it != zurueck.end(); ++it)
            b << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        helfer_ausgeben(QStringLiteral("geloescht %1 %2 %3")
                            .arg(k.at(2).toString())
                            .arg(Currency::fromVariant(k.at(5)).value().tenThousandths())
                            .arg(b.join(QLatin1Char(','))));
    }

    void zahlen(int mandant)
    {
        const qint64 nr = rechnung_waehlen(mandant, QStringLiteral("Zahlung_Status = 'OFFEN'"));
        if (nr == 0)
            return;
        static const char *arten[] = {"BAR", "Überweisung", "EC", "Paypal"};
        const QString art = QString::fromUtf8(arten[wuerfel(4)]);
        beginnen(QStringLiteral("zahlung m%1 R%2 %3").arg(mandant).arg(nr).arg(art));
        belege::Zahlungsbuchung b;
        b.nummer = nr;
        b.zahlung_art = art;
        b.zahlung_art_bestaetigt = art;
        b.versandart = QStringLiteral("Standard");
        belege::Buchungsausgang e = belege::zahlung_buchen(b, mandant);
        if (e == belege::Buchungsausgang::zahlungsart_abgerechnet) {
            // As the cashier told so: booked again under the kind the Z closing counted.
            b.zahlung_art = belege::zahlungsvorlage_lesen(nr, mandant).zahlung_art;
            e = belege::zahlung_buchen(b, mandant);
        }
        if (e == belege::Buchungsausgang::fehlgeschlagen)
            fehlgeschlagen(QStringLiteral("Zahlung R%1").arg(nr));
    }

    void stornieren(int mandant)
    {
        const qint64 nr = rechnung_waehlen(mandant,
                                           QStringLiteral("Zahlung_Status <> 'STORNIERT' AND "
                                                          "Rechnung_Nr IN (SELECT Rechnung_Nr FROM "
                                                          "Verkauf WHERE Verkauf.Mandant_ID = "
                                                          "Rechnung.Mandant_ID AND Art_ID > 0)"));
        if (nr == 0)
            return;
        const bool zurueck = wuerfel(3) != 0;
        beginnen(QStringLiteral("storno m%1 R%2 %3").arg(mandant).arg(nr).arg(zurueck));
        belege::Stornoauftrag s;
        s.nummer = nr;
        s.mandant = mandant;
        s.bestand_zurueck = zurueck;
        s.mitarbeiter_id = 1;
        const belege::Stornoergebnis e = belege::rechnung_stornieren(s);
        if (e.art == belege::Stornoergebnis::Art::storniert
            || e.art == belege::Stornoergebnis::Art::war_offen)
            helfer_ausgeben(
                QStringLiteral("storniert %1 %2 %3").arg(mandant).arg(nr).arg(int(zurueck)));
        else if (e.art == belege::Stornoergebnis::Art::fehlgeschlagen)
            fehlgeschlagen(QStringLiteral("Storno R%1").arg(nr));
    }

    void wareneingang()
    {
        const QStringList zeilen = spalte(QStringLiteral("SELECT ID FROM Bestellung WHERE STATUS = "
                                                         "'GESENDET' ORDER BY ID"));
        if (zeilen.isEmpty())
            return;
        const qint64 zeile = zeilen.at(wuerfel(int(zeilen.size()))).toLongLong();
        const qint32 artikel =
            Public::Datenbank_Abfrage(
                QStringLiteral("SELECT Artikel_ID FROM Bestellung WHERE ID = ?"), {zeile})
                .toInt();
        const int menge = 1 + wuerfel(15);
        beginnen(QStringLiteral("eingang Z%1 A%2 %3").arg(zeile).arg(artikel).arg(menge));
        bestellung::Eingangsbuchung b;
        b.zeilen_id = zeile;
        b.menge = posten::Dezimal::ganz(menge);
        b.ek = geld(QStringLiteral("1.5"));
        b.lager = lager1;
        b.schluessel = Public::buchungsschluessel_neu();
        const bestellung::Eingangsergebnis e = bestellung::wareneingang_buchen(b);
        if (e.art == bestellung::Eingangsergebnis::Art::gebucht)
            helfer_ausgeben(
                QStringLiteral("eingang %1 %2").arg(artikel).arg(qint64(menge) * Currency::Scale));
        else if (e.art == bestellung::Eingangsergebnis::Art::fehlgeschlagen)
            fehlgeschlagen(QStringLiteral("Wareneingang Z%1").arg(zeile));
    }

    // --- Stock count ---------------------------------------------------------------------------

    // A whole stock count of one or two articles (one inventory open at a time, so one
    // workstation only): counted a few pieces off, processed, corrected, closed. A correction
    // books only while the stock is still the processed one; the booked change is reported.
    void zaehlen()
    {
        if (inventur::offene_inventur() != 0)
            return;
        beginnen(QStringLiteral("inventur"));
        inventur::Listenangaben l;
        l.mitarbeiter1 = QStringLiteral("Anna");
        const inventur::Schritt s = inventur::inventur_beginnen(l);
        if (!s.ok()) {
            fehlgeschlagen(QStringLiteral("Inventur beginnen: ") + s.meldung);
            return;
        }
        QVector<qint64> gezaehlt;
        QVector<int> mit_bestand;
        for (int i = 0; i < sortiment().size(); ++i)
            if (!sortiment().at(i).ohne_bestand)
                mit_bestand << i;
        for (int k = 0, n = 2 + wuerfel(2); k < n; ++k) {
            const int i = mit_bestand.takeAt(wuerfel(int(mit_bestand.size())));
            const QVariantList a = zeilen(QStringLiteral("SELECT Bestand, EAN, Artikel_Nr FROM "
                                                         "Artikel WHERE ID = ?"),
                                          {ids_.at(i)})
                                       .value(0);
            const int abweichung = wuerfel(2) ? -1 - wuerfel(3) : 1 + wuerfel(3);
            inventur::Zaehlzeile z;
            z.liste_nr = s.liste;
            z.artikel_id = ids_.at(i);
            z.ean = a.value(1).toString();
            z.artikel_nr = a.value(2).toString();
            z.menge = (Currency::fromVariant(a.value(0)).value_or(Currency())
                       + Currency::fromTenThousandths(qint64(abweichung) * Currency::Scale))
                          .toDouble();
            if (!inventur::zaehlzeile_schreiben(z).ok()) {
                fehlgeschlagen(QStringLiteral("Zählzeile %1").arg(ids_.at(i)));
                return;
            }
            gezaehlt << ids_.at(i);
        }
        inventur::Auswahl auswahl;
        auswahl.nur_lagerartikel = false;
        const inventur::Filter filter = inventur::filter_bilden(auswahl);
        if (!inventur::zaehlliste_abschliessen(s.liste).ok()
            || inventur::zaehllisten_verarbeiten(s.inventur, filter).art
                != inventur::Verarbeitung::Art::verarbeitet) {
            fehlgeschlagen(QStringLiteral("Inventur %1 verarbeiten").arg(s.inventur));
            return;
        }
        for (const qint64 id : gezaehlt) {
            const posten::Dezimal differenz = posten::Dezimal::aus_currency(
                Currency::fromVariant(zeilen(QStringLiteral("SELECT Differenz FROM ")
                                                 + inventur::ergebnistabelle(s.inventur)
                                                 + QStringLiteral(" WHERE Art_Id = ?"),
                                             {id})
                                          .value(0)
                                          .value(0))
                    .value_or(Currency()));
            const inventur::Korrektur k =
                inventur::korrigieren(s.inventur, id, differenz, QStringLiteral("Zählung"), true,
                                      Public::buchungsschluessel_neu());
            if (k.art == inventur::Korrektur::Art::gebucht)
                helfer_ausgeben(
                    QStringLiteral("gezaehlt %1 %2")
                        .arg(id)
                        .arg((k.bestand_neu.als_currency() - k.bestand_alt.als_currency())
                                 .tenThousandths()));
            else if (k.art != inventur::Korrektur::Art::bestand_geaendert)
                fehlgeschlagen(QStringLiteral("Korrektur Artikel %1: %2").arg(id).arg(k.meldung));
        }
        if (!inventur::inventur_abschliessen(filter).ok())
            fehlgeschlagen(QStringLiteral("Inventur %1 abschließen").arg(s.inventur));
    }

    // --- Closings ------------------------------------------------------------------------------

    void melden(const QString &art, int mandant, qint64 nr, const abschluss::Ergebnis &e)
    {
        QStringList w;
        const QMap<QString, qint64> werte = abschlusswerte(e);
        for (auto it = werte.begin(); it != werte.end(); ++it)
            w << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        helfer_ausgeben(QStringLiteral("abschluss %1 %2 %3 %4 %5")
                            .arg(art)
                            .arg(mandant)
                            .arg(nr)
                            .arg(uhr_.date().toString(Qt::ISODate), w.join(QLatin1Char(' '))));
    }

    void x_abschluss(int mandant)
    {
        beginnen(QStringLiteral("X m%1").arg(mandant));
        try {
            melden(QStringLiteral("X"), mandant, 0, abschluss::x_abschluss(mandant, {}));
        } catch (const ado::Error &e) {
            fehlgeschlagen(QStringLiteral("X-Abschluss: ") + e.description);
        }
    }

    void z_abschluss(int mandant)
    {
        beginnen(QStringLiteral("Z m%1").arg(mandant));
        abschluss::ZAuftrag a;
        a.mandant = mandant;
        a.kassenbuch = true;
        a.ordner = abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad);
        const abschluss::ZErgebnis e = abschluss::z_abschluss(a);
        if (e.stand == abschluss::ZErgebnis::gespeichert)
            melden(QStringLiteral("Z"), mandant, e.ergebnis.zbon_nr, e.ergebnis);
        else if (e.stand == abschluss::ZErgebnis::fehlgeschlagen)
            fehlgeschlagen(QStringLiteral("Z-Abschluss: ") + e.meldung);
    }

    const Arbeitsplatzauftrag a_;
    std::mt19937_64 z_;
    QVector<qint32> ids_;
    QDateTime uhr_;
    int vorgang_ = 0;
    bool ok_ = true;
};

} // namespace

bool arbeitsplatz_laufen_lassen(const Arbeitsplatzauftrag &auftrag)
{
    Arbeitsplatz a(auftrag);
    return a.laufen();
}

} // namespace geschaeftstag
