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
    const double anzahl = zahl(menge);
    const double satz = zahl(feld[f_MwSt]);
    const double faktor = 1 + satz / 100;
    if (index == f_Menge || index == f_VK_brutto) {
        const double brutto = zahl(feld[f_VK_brutto]);
        feld[f_VK] = brutto == 0 || faktor == 0 ? QString() : betrag(brutto / faktor);
    } else if (index == f_VK || index == f_MwSt) {
        const double netto = zahl(feld[f_VK]);
        feld[f_VK_brutto] = netto == 0 ? QString() : betrag(netto * faktor);
    }
    const double netto = zahl(feld[f_VK]);
    feld[f_Gesamt_netto] = betrag(anzahl * netto);
    if (einstellungen.mwst_auf_gesamtpreis)
        feld[f_Gesamt] = betrag(netto * anzahl * faktor);
    else
        feld[f_Gesamt] = betrag(anzahl * zahl(feld[f_VK_brutto]));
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
    const QString L = betrag(zahl(G) * zahl(feld[f_Menge]));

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
    z[sp_Menge] = feld[f_Menge];
    z[sp_VPE] = vpe_text;
    z[sp_netto] = betrag(feld[f_VK]);
    z[sp_brutto] = betrag(feld[f_VK_brutto]);
    z[sp_Gesamt] = betrag(feld[f_Gesamt]);
    z[sp_MwSt] = betrag(feld[f_MwSt]);
    z[sp_Verkaufsart] = Verkaufsart;
    z[sp_Artikel_ID] = ARTIKEL_ID;
    z[sp_Gesamt_netto] = betrag(feld[f_Gesamt_netto]);
    z[sp_Lager] = Lager;
    z[sp_EK] = betrag(feld[f_EK]);
    z[sp_Versand] = betrag(feld[f_Versandkosten]);
    z[sp_VPE_Menge] = zahltext(VPE_Menge);
    z[sp_SN] = feld[f_SN];
    z[sp_Einheit] = feld[f_Einheit];
    z[sp_Hinweis1] = feld[f_Hinweis1];
    z[sp_Hinweis2] = feld[f_Hinweis2];
    z[sp_Int_Art_Art] = feld[f_Int_Art_Art];
    zeilen_.append(z);

    const auto gesamt = text::Currency::fromDouble(runden2(zahl(feld[f_Gesamt])));
    if (gesamt)
        summe_ += *gesamt;
    return true;
}

void Verkauf::zeile_loeschen(int zeile)
{
    if (zeile < 1 || zeile > zeilen_.size())
        return;
    const auto gesamt = text::Currency::fromDouble(zahl(zeilen_.at(zeile - 1)[sp_Gesamt]));
    if (gesamt)
        summe_ -= *gesamt;
    zeilen_.removeAt(zeile - 1);
}

void Verkauf::zeile_ersetzen(int zeile, const Zeile &neu)
{
    if (zeile < 1 || zeile > zeilen_.size())
        return;
    const auto alt = text::Currency::fromDouble(runden2(zahl(zeilen_.at(zeile - 1)[sp_Gesamt])));
    const auto jetzt = text::Currency::fromDouble(runden2(zahl(neu[sp_Gesamt])));
    if (alt)
        summe_ -= *alt;
    if (jetzt)
        summe_ += *jetzt;
    zeilen_[zeile - 1] = neu;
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
