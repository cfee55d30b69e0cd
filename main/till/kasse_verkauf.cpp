#include "main/till/kasse_verkauf.h"

#include "main/core/betraege.h"
#include "platform/forms/forms.h"
#include "platform/text/vb.h"

#include <cmath>

namespace kasse {

namespace {

const QString leer_preis = QStringLiteral("0.00");

QString betrag(const QString &text)
{
    return Public::betrag_formatieren(text);
}

// Blanks before a display value so that it ends at the display's right edge; none when it does
// not fit.
QString fuellung(qsizetype anzahl)
{
    return QString(std::max<qsizetype>(0, anzahl), QLatin1Char(' '));
}

} // namespace

QString betrag(double wert)
{
    return Public::betrag_formatieren(runden2(wert));
}

double zahl(const QString &text)
{
    return text::Val(Public::komma_zu_punkt(text));
}

double runden2(double wert)
{
    // Cents, with the noise of the binary fraction taken off first.
    const double cent = std::round(wert * 100.0 * 1e6) / 1e6;
    double ganz = std::floor(cent);
    const double rest = cent - ganz;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(ganz, 2.0) != 0))
        ganz += 1;
    return ganz / 100.0 + 0.0;
}

QString zahltext(double wert)
{
    QString t = QString::number(wert, 'f', 4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString betrag(text::Currency wert)
{
    return wert.rounded(2).toGermanText(2, false).replace(QLatin1Char(','), QLatin1Char('.'));
}

posten::Dezimal dezimal(const QString &text)
{
    if (const auto d = posten::Dezimal::lesen(text.trimmed()))
        return *d;
    return posten::Dezimal::aus_double(zahl(text)).value_or(posten::Dezimal());
}

text::Currency geld(const QString &text)
{
    if (const auto c = text::Currency::fromText(Public::komma_zu_punkt(text)))
        return *c;
    return text::Currency::fromDouble(zahl(text)).value_or(text::Currency());
}

void zahlen_eintragen(Zeile &z, const posten::Zeile &w, bool mwst_auf_gesamtpreis)
{
    const posten::Summen s = w.summen(mwst_auf_gesamtpreis);
    // The price as set shows every decimal it has; the other side shows cents.
    const QString gesetzt = Public::betrag_formatieren(w.preis.toText());
    const bool brutto = w.basis == posten::Basis::brutto;
    z[sp_Menge] = w.menge.text();
    z[sp_netto] = brutto ? betrag(w.einzel_netto()) : gesetzt;
    z[sp_brutto] = brutto ? gesetzt : betrag(w.einzel_brutto());
    z[sp_Gesamt] = betrag(s.brutto);
    z[sp_Gesamt_netto] = betrag(s.netto);
    z[sp_MwSt] = Public::betrag_formatieren(w.satz.text());
    z[sp_VPE_Menge] = w.vpe_menge.text();
}

posten::Belegsummen Verkauf::belegsummen() const
{
    return posten::beleg_rechnen(werte_, einstellungen.mwst_auf_gesamtpreis);
}

void Verkauf::summe_neu()
{
    summe_ = belegsummen().gesamt.brutto;
}

posten::Zeile Verkauf::eingabewert() const
{
    posten::Zeile w;
    w.menge = feld[f_Menge].trimmed().isEmpty() ? posten::Dezimal::ganz(1) : dezimal(feld[f_Menge]);
    w.basis = basis_;
    w.preis = geld(feld[basis_ == posten::Basis::brutto ? f_VK_brutto : f_VK]);
    w.satz = dezimal(feld[f_MwSt]);
    w.vpe_menge = posten::Dezimal::aus_double(VPE_Menge).value_or(posten::Dezimal::ganz(1));
    return w;
}

Anzeige zahlungsanzeige(const text::Currency &gegeben, const text::Currency &zurueck)
{
    Anzeige a;
    a.text1 = QStringLiteral("Gegeben:");
    a.wert1 = gegeben.rounded(2).toGermanText(2, false);
    a.text2 = QStringLiteral("Zurück:");
    a.wert2 = zurueck.rounded(2).toGermanText(2, false);
    a.zeile1 = QStringLiteral("Gegeben: ") + fuellung(11 - a.wert1.size()) + a.wert1;
    a.zeile2 = QStringLiteral("Zurück: ") + fuellung(12 - a.wert2.size()) + a.wert2;
    return a;
}

QString Verkauf::summe_text() const
{
    return Public::punkt_zu_komma(Public::betrag_formatieren(summe_.toDouble()));
}

QString Verkauf::bonuspunkte() const
{
    if (!einstellungen.bonuspunkte || einstellungen.umsatz_pro_bonuspunkt == 0)
        return QStringLiteral("0");
    return text::CStr(summe_.toDouble() / einstellungen.umsatz_pro_bonuspunkt);
}

void Verkauf::neu()
{
    zeilen_.clear();
    werte_.clear();
    summe_ = {};
    VPE_Menge = 1;
    feld[f_Menge] = QStringLiteral("1");
    feld[f_SN].clear();
    feld[f_Versandkosten] = QStringLiteral("0");
    feld[f_Bild].clear();
    feld[f_Kunde_Bild].clear();
    Bestand.clear();
}

void Verkauf::felder_berechnen(int index)
{
    QString &menge = feld[f_Menge];
    if (menge.trimmed().isEmpty())
        menge = QStringLiteral("1");
    // The side the index names is the price as set; the other unit price is shown in cents.
    if (index == f_Menge || index == f_VK_brutto || index == f_VK || index == f_MwSt) {
        const bool brutto = index == f_Menge || index == f_VK_brutto;
        basis_ = brutto ? posten::Basis::brutto : posten::Basis::netto;
        const posten::Zeile w = eingabewert();
        QString &andere = feld[brutto ? f_VK : f_VK_brutto];
        if (w.preis == text::Currency() || w.satz <= -posten::Dezimal::ganz(100))
            andere.clear();
        else
            andere = betrag(brutto ? w.einzel_netto() : w.einzel_brutto());
    }
    const posten::Summen s = eingabewert().summen(einstellungen.mwst_auf_gesamtpreis);
    feld[f_Gesamt_netto] = betrag(s.netto);
    feld[f_Gesamt] = betrag(s.brutto);
}

void Verkauf::artikelfelder_leeren()
{
    for (int i : {f_EAN, f_Artikel_Nr, f_Bezeichnung, f_VK, f_MwSt, f_VK_brutto, f_Gesamt_netto,
                  f_SN, f_EK, f_Gesamt, f_Bild, f_Einheit, f_Versandkosten, f_Hinweis1, f_Hinweis2})
        feld[i].clear();
    feld[f_MwSt] = erster_mwst_satz;
    ARTIKEL_ID.clear();
    Bestand.clear();
    VPE_Menge = 1;
    basis_ = posten::Basis::brutto;
}

bool Verkauf::hat_position() const
{
    const QString &netto = feld[f_VK];
    return !feld[f_Bezeichnung].isEmpty() || !(netto.isEmpty() || netto == leer_preis);
}

Uebernahme Verkauf::uebernehmen()
{
    // An article whose price choice was cancelled keeps both prices empty: it is not sold at 0.
    if (zahl(ARTIKEL_ID) > 0 && feld[f_VK].trimmed().isEmpty()
        && feld[f_VK_brutto].trimmed().isEmpty())
        return Uebernahme::preis_fehlt;
    felder_berechnen(f_VK_brutto);
    if (!hat_position())
        return Uebernahme::nichts;
    position_abschliessen();
    feld[f_Menge] = QStringLiteral("1");
    artikelfelder_leeren();
    vpe_liste = {stueck};
    vpe_text = stueck;
    vpe_tooltip.clear();
    vpe_sichtbar = false;
    return Uebernahme::uebernommen;
}

void Verkauf::position_abschliessen()
{
    const QString G = feld[f_VK_brutto];
    const QString N = feld[f_VK];
    const QString V = feld[f_MwSt];
    QString L = betrag(eingabewert().summen(einstellungen.mwst_auf_gesamtpreis).brutto);

    QString D;
    if (rabatt.pro_artikel && !rabatt.wert.isEmpty() && rabatt.wert != QLatin1String("0")) {
        rabatt.wert.replace(QLatin1Char(','), QLatin1Char('.'));
        QString brutto = G, netto = N, null = QStringLiteral("0"), null2 = null;
        if (!rabatt.prozent)
            D = Public::rabatt_betrag_berechnen(
                QStringLiteral("BRUTTO"), QStringLiteral("FESTBETRAG"), rabatt.wert, null, null2);
        else if (rabatt.auf_brutto)
            D = Public::rabatt_betrag_berechnen(QStringLiteral("BRUTTO"), QStringLiteral("PROZENT"),
                                                rabatt.wert, brutto, null);
        else
            D = Public::rabatt_betrag_berechnen(QStringLiteral("NETTO"), QStringLiteral("PROZENT"),
                                                rabatt.wert, null, netto);
    }
    const bool rabattzeile = !D.isEmpty() && D != leer_preis
        && !feld[f_Bezeichnung].startsWith(QStringLiteral("Rückgabe ")) && hat_position();
    const double vpe_der_zeile = VPE_Menge;

    zeile_schreiben();
    artikelfelder_leeren();
    QString T;
    if (rabattzeile) {
        T = QStringLiteral("-") + rabatt.wert + QLatin1Char(' ') + rabatt.einheit;
        feld[f_MwSt] = V;
        feld[f_Bezeichnung] =
            QStringLiteral("Rabatt ") + rabatt.wert + QLatin1Char(' ') + rabatt.einheit;
        const QString minus = QStringLiteral("-") + D;
        if (rabatt.auf_brutto) {
            feld[f_VK_brutto] = minus;
            feld[f_Gesamt] = minus;
            felder_berechnen(f_VK_brutto);
            felder_berechnen(f_Gesamt);
        } else {
            feld[f_VK] = minus;
            feld[f_Gesamt_netto] = minus;
            felder_berechnen(f_VK);
            felder_berechnen(f_Gesamt_netto);
        }
        zeile_schreiben();
        artikelfelder_leeren();
    }

    if (kundendisplay) {
        // German amounts on both lines, as the total shows them.
        L = Public::punkt_zu_komma(L);
        T = Public::punkt_zu_komma(T);
        const QString S = summe_text();
        Anzeige a;
        a.text1 = QStringLiteral("Preis:");
        a.wert1 = T.isEmpty() ? L : L + QLatin1Char(' ') + T;
        a.text2 = QStringLiteral("Gesamt:");
        a.wert2 = S;
        if (T.isEmpty())
            a.zeile1 = QStringLiteral("Preis: ") + fuellung(13 - L.size()) + L;
        else
            a.zeile1 = QStringLiteral("Preis: ") + fuellung(12 - L.size() - T.size()) + L
                + QLatin1Char(' ') + T;
        a.zeile2 = QStringLiteral("Gesamt: ") + fuellung(12 - S.size()) + S + QLatin1Char(' ');
        kundendisplay(a);
    }

    if (einstellungen.pfand_beruecksichtigen && !Pfandrueckgabe && !Pfand_Bezeichnung.isEmpty()) {
        double P = zahl(Pfand_brutto);
        if (vpe_der_zeile != 0)
            P *= vpe_der_zeile;
        Pfand_brutto = betrag(P);
        artikelfelder_leeren();
        feld[f_MwSt] = Pfand_MwST_Satz;
        feld[f_Bezeichnung] = Pfand_Bezeichnung;
        feld[f_VK_brutto] = Pfand_brutto;
        feld[f_Gesamt] = Pfand_brutto;
        felder_berechnen(f_VK_brutto);
        felder_berechnen(f_Gesamt);
        zeile_schreiben();
        artikelfelder_leeren();
        Pfand_Bezeichnung.clear();
        Pfand_brutto = QStringLiteral("0");
        Pfand_MwST_Satz = QStringLiteral("0");
    }
    Pfandrueckgabe = false;
}

bool Verkauf::zeile_schreiben()
{
    const QString &netto = feld[f_VK];
    if (feld[f_Bezeichnung].isEmpty() && (netto.isEmpty() || netto == leer_preis))
        return false;
    // No text of the line carries an apostrophe into later statements.
    for (QString &f : feld)
        f.replace(QLatin1Char('\''), QChar(0x00B4));
    feld[f_Menge] = Public::komma_zu_punkt(feld[f_Menge]);
    if (vpe_text.isEmpty())
        vpe_text = stueck;
    if (feld[f_EK].isEmpty())
        feld[f_EK] = leer_preis;

    Zeile z;
    z[sp_Artikel] = feld[f_Bezeichnung];
    z[sp_EAN] = feld[f_EAN];
    z[sp_Artikel_Nr] = feld[f_Artikel_Nr];
    z[sp_VPE] = vpe_text;
    z[sp_Verkaufsart] = Verkaufsart;
    z[sp_Artikel_ID] = ARTIKEL_ID;
    z[sp_Lager] = Lager;
    z[sp_EK] = betrag(feld[f_EK]);
    z[sp_Versand] = betrag(feld[f_Versandkosten]);
    z[sp_SN] = feld[f_SN];
    z[sp_Einheit] = feld[f_Einheit];
    z[sp_Hinweis1] = feld[f_Hinweis1];
    z[sp_Hinweis2] = feld[f_Hinweis2];
    z[sp_Int_Art_Art] = feld[f_Int_Art_Art];
    const posten::Zeile w = eingabewert();
    zahlen_eintragen(z, w, einstellungen.mwst_auf_gesamtpreis);
    zeilen_.append(z);
    werte_.append(w);
    summe_neu();
    return true;
}

void Verkauf::zeile_loeschen(int zeile)
{
    if (zeile < 1 || zeile > zeilen_.size())
        return;
    zeilen_.removeAt(zeile - 1);
    werte_.removeAt(zeile - 1);
    summe_neu();
}

void Verkauf::zeile_ersetzen(int zeile, const Zeile &neu)
{
    if (zeile < 1 || zeile > zeilen_.size())
        return;
    zeile_ersetzen(zeile, neu, werte_.at(zeile - 1));
}

void Verkauf::zeile_ersetzen(int zeile, const Zeile &neu, const posten::Zeile &wert)
{
    if (zeile < 1 || zeile > zeilen_.size())
        return;
    zeilen_[zeile - 1] = neu;
    zahlen_eintragen(zeilen_[zeile - 1], wert, einstellungen.mwst_auf_gesamtpreis);
    werte_[zeile - 1] = wert;
    summe_neu();
}

bool Verkauf::einheit_waehlen(const QString &name, const QVector<Einheit> &einheiten)
{
    vpe_text = name;
    if (name == stueck) {
        vpe_tooltip.clear();
        VPE_Menge = 1;
        if (zahl(bruttoGrundpreis) > 0) {
            feld[f_VK_brutto] = bruttoGrundpreis;
            felder_berechnen(f_VK_brutto);
        } else {
            feld[f_VK] = nettoGrundpreis;
            felder_berechnen(f_VK);
        }
        return true;
    }

    // The unit of exactly that name: a name that another unit's name contains does not count.
    double netto = 0, brutto = 0, mehrpreis = 0;
    for (const Einheit &e : einheiten) {
        if (e.name == name) {
            VPE_Menge = e.menge;
            netto = runden2(e.vk);
            brutto = runden2(e.vk_brutto);
            mehrpreis = runden2(e.mehrpreis);
            break;
        }
    }
    if (VPE_Menge == 0) {
        forms::MsgBox(QStringLiteral("Die beim Artikel hinterlegte Menge der Verpackungseinheit "
                                     "ist 0. Bitte korrigieren Sie diese Angabe in der "
                                     "Artikelverwaltung bei diesem Artikel bevor Sie diese VPE "
                                     "verwenden."),
                      forms::vbExclamation, QString());
        return false;
    }
    if (brutto > 0) {
        feld[f_VK_brutto] = betrag(mehrpreis + runden2(VPE_Menge * brutto));
        felder_berechnen(f_VK_brutto);
    } else if (netto > 0) {
        feld[f_VK] = betrag(mehrpreis + runden2(VPE_Menge * netto));
        felder_berechnen(f_VK);
    } else if (zahl(bruttoGrundpreis) > 0) {
        feld[f_VK_brutto] = zahltext(VPE_Menge * zahl(bruttoGrundpreis));
        felder_berechnen(f_VK_brutto);
    } else {
        feld[f_VK] = zahltext(VPE_Menge * zahl(nettoGrundpreis));
        felder_berechnen(f_VK);
    }

    QString preistext;
    if (brutto > 0)
        preistext = QStringLiteral("Hinterlegter Grundpreis (Brutto) pro Stück für diese "
                                   "Verpackungseinheit: ")
            + text::CStr(brutto);
    else if (netto > 0)
        preistext =
            QStringLiteral("Hinterlegter Grundpreis pro Stück für diese Verpackungseinheit: ")
            + text::CStr(netto);
    if (!preistext.isEmpty() && mehrpreis > 0)
        preistext +=
            QStringLiteral("(zuzügl. Mehrpreis:") + text::CStr(mehrpreis) + QStringLiteral(")");
    vpe_tooltip = QStringLiteral("1 ") + name + QStringLiteral("=") + text::CStr(VPE_Menge)
        + QStringLiteral(" Stück. ") + preistext;
    return true;
}

} // namespace kasse
