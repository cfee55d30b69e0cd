#include "main/closing/kassenbon_nachdruck.h"

#include "main/core/betraege.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/richtext/rtf.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QFile>
#include <QTextDocument>

namespace nachdruck {

namespace {

const QString modul = QStringLiteral("Journal");

QString betrag_text(const QVariant &wert)
{
    const std::optional<text::Currency> c = text::Currency::fromVariant(wert);
    return Public::betrag_formatieren(c ? c->toText() : QString());
}

QString datum_text(const QVariant &wert)
{
    const QDate d = wert.typeId() == QMetaType::QDate ? wert.toDate() : wert.toDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString zeit_text(const QVariant &wert)
{
    const QTime t = wert.typeId() == QMetaType::QTime ? wert.toTime() : wert.toDateTime().time();
    return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss")) : QString();
}

// A read that fails leaves its values empty; the receipt is rendered without them.
std::optional<ado::Recordset> abfragen(ado::Connection &v, const QString &sql,
                                       const QVariantList &werte)
{
    try {
        return v.Execute(sql, werte);
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, modul);
        return std::nullopt;
    }
}

QString feld(const ado::Recordset &rs, const char *name)
{
    const QVariant w = rs.Fields(QString::fromLatin1(name)).Value();
    return w.isNull() ? QString() : w.toString();
}

} // namespace

QString menge_text(const QVariant &menge)
{
    const std::optional<text::Currency> c = text::Currency::fromVariant(menge);
    return c ? c->toText() : QStringLiteral("0");
}

QString bon_zeile(const Posten &p, const QString &waehrung)
{
    QString bezeichnung = p.bezeichnung.left(25);
    bezeichnung = Public::umlaute_ersetzen(bezeichnung).left(24);
    const QString menge = menge_text(p.menge);
    const QString vorzeichenform = menge.startsWith(QLatin1Char('-')) ? menge : u' ' + menge;
    const QString einzel = betrag_text(p.vk_brutto);
    // A fractional quantity is wider than the field: one blank still parts it from the text.
    QString zeile = menge
        + QString(std::max<qsizetype>(1, 4 - vorzeichenform.left(4).size()), QLatin1Char(' '))
        + bezeichnung.leftJustified(24, QLatin1Char(' '))
        + QString(std::max<qsizetype>(0, 8 - einzel.left(8).size()), QLatin1Char(' '))
        + betrag_text(p.vk_gesamt);
    const std::optional<double> satz = text::numericValue(p.mwst_satz);
    zeile += QStringLiteral("\r (MwSt.(") + text::CStr(satz.value_or(0)) + QStringLiteral("%): ")
        + betrag_text(p.mwst) + u' ' + waehrung + u' ';
    if (text::Currency::fromVariant(p.menge).value_or(text::Currency())
        > text::Currency::fromTenThousandths(text::Currency::Scale))
        zeile += menge + u'x' + einzel + u' ' + waehrung;
    return zeile + u')';
}

Bon lesen(int mandant, const QString &rechnung_nr, const QString &kunde_id, const QString &waehrung)
{
    const qint64 nr = static_cast<qint64>(text::Val(rechnung_nr));
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    Bon bon;
    QString datum, zeit, art, verkaeufer;
    text::Currency summe, mwst;
    if (auto rs =
            abfragen(v,
                     QStringLiteral("SELECT Verkauf.Menge, Verkauf.Artikel_Bezeichnung, "
                                    "Verkauf.VK_brutto, Verkauf.VK_GESAMT, Verkauf.MwST_Satz, "
                                    "Verkauf.MwST, Verkauf.Verkauf_Datum, Verkauf.Verkauf_Zeit, "
                                    "Verkauf.Verkauf_Art, Verkauf.Mitarbeiter_ID FROM Verkauf "
                                    "WHERE Verkauf.Rechnung_Nr = ? AND Verkauf.Mandant_ID = ? "
                                    "ORDER BY Verkauf.ID"),
                     {nr, mandant})) {
        qint64 mitarbeiter = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            Posten p;
            p.menge = rs->Fields(0).Value();
            p.bezeichnung = rs->Fields(1).Value().toString();
            p.vk_brutto = rs->Fields(2).Value();
            p.vk_gesamt = rs->Fields(3).Value();
            p.mwst_satz = rs->Fields(4).Value();
            p.mwst = rs->Fields(5).Value();
            bon.zeilen << bon_zeile(p, waehrung);
            // The totals are those stored with the sale, not prices times quantities again.
            summe += text::Currency::fromVariant(p.vk_gesamt).value_or(text::Currency());
            mwst += text::Currency::fromVariant(p.mwst).value_or(text::Currency());
            datum = datum_text(rs->Fields(6).Value());
            zeit = zeit_text(rs->Fields(7).Value());
            art = rs->Fields(8).Value().toString();
            if (mitarbeiter == 0)
                mitarbeiter = rs->Fields(9).Value().toLongLong();
        }
        if (mitarbeiter != 0) {
            if (auto m = abfragen(v, QStringLiteral("SELECT Name FROM Mitarbeiter WHERE ID = ?"),
                                  {mitarbeiter});
                m && !m->Eof())
                verkaeufer = feld(*m, "Name");
        }
    }
    const QString summen_text = bon.zeilen.isEmpty() ? QStringLiteral("0.00 ") : QString();
    QString kreditnummer, zahlart, gegeben = QStringLiteral("0.00"),
                                   wechselgeld = QStringLiteral("0.00"), kreditsumme;
    if (auto rs = abfragen(v,
                           QStringLiteral("SELECT Kreditnummer, Zahlung_Art, Zahlung_gegeben, "
                                          "Zahlung_Wechselgeld FROM Rechnung WHERE Rechnung_Nr = "
                                          "? AND Mandant_ID = ? ORDER BY ID"),
                           {nr, mandant});
        rs && !rs->Eof()) {
        if (!rs->Fields(0).Value().isNull())
            kreditnummer = QStringLiteral("Kreditnummer: ") + rs->Fields(0).Value().toString();
        zahlart = feld(*rs, "Zahlung_Art");
        if (!rs->Fields(2).Value().isNull())
            gegeben = betrag_text(rs->Fields(2).Value());
        if (!rs->Fields(3).Value().isNull())
            wechselgeld = betrag_text(rs->Fields(3).Value());
    }
    if (auto rs = abfragen(v,
                           QStringLiteral("SELECT SUM(Kreditsumme) FROM Rechnung WHERE "
                                          "Rechnung_Nr = ? AND Mandant_ID = ?"),
                           {nr, mandant});
        rs && !rs->Eof()) {
        const text::Currency k =
            text::Currency::fromVariant(rs->Fields(0).Value()).value_or(text::Currency());
        if (k != text::Currency())
            kreditsumme = QStringLiteral("Kredit Summe: ") + betrag_text(k.toVariant());
    }
    QString firma[7];
    if (auto rs = abfragen(v,
                           QStringLiteral("SELECT Name, Strasse, Ort, Bild1, Name2, Tel1, E_Mail "
                                          "FROM Mandanten WHERE ID = ?"),
                           {mandant});
        rs && !rs->Eof())
        for (int i = 0; i < 7; ++i)
            firma[i] =
                rs->Fields(i).Value().isNull() ? QString() : rs->Fields(i).Value().toString();
    bon.werte = {
        {QStringLiteral("K_Absender_Name"), firma[0]},
        {QStringLiteral("K_Absender_Strasse"), firma[1]},
        {QStringLiteral("K_Absender_ort"), firma[2]},
        {QStringLiteral("K_Absender_Bild"), firma[3]},
        {QStringLiteral("K_Absender_name2"), firma[4]},
        {QStringLiteral("K_Absender_Tel1"), firma[5]},
        {QStringLiteral("K_Absender_E_Mail"), firma[6]},
        {QStringLiteral("Mitarbeiter"), verkaeufer},
        {QStringLiteral("Rechnungs_Nr"), rechnung_nr},
        {QStringLiteral("TOTAL_Summe"),
         summen_text.isEmpty() ? betrag_text(summe.toVariant()) : summen_text},
        {QStringLiteral("Verkauf_Datum"), datum},
        {QStringLiteral("Verkauf_Zeit"), zeit},
        {QStringLiteral("Verkauf_Art"), art},
        {QStringLiteral("MwSt_Gesamt"),
         summen_text.isEmpty() ? betrag_text(mwst.toVariant()) : summen_text},
        {QStringLiteral("WAEHRUNG_NAME"), waehrung},
        {QStringLiteral("KREDIT_Summe"), kreditsumme},
        {QStringLiteral("KREDIT_Nummer"), kreditnummer},
        {QStringLiteral("ZAHLUNG_art"), zahlart},
        {QStringLiteral("ZAHLUNG_gegeben"), gegeben},
        {QStringLiteral("ZAHLUNG_Wechselgeld"), wechselgeld},
    };
    QString kunde[5];
    if (auto rs = abfragen(v,
                           QStringLiteral("SELECT Name, Anrede, Strasse, Plz, Ort FROM Kunden "
                                          "WHERE ID = ?"),
                           {static_cast<qint64>(text::Val(kunde_id))});
        rs && !rs->Eof())
        for (int i = 0; i < 5; ++i)
            kunde[i] =
                rs->Fields(i).Value().isNull() ? QString() : rs->Fields(i).Value().toString();
    bon.kunde = {
        {QStringLiteral("K_kunde_Name"), kunde[0]},    {QStringLiteral("K_kunde_Anrede"), kunde[1]},
        {QStringLiteral("K_kunde_Strasse"), kunde[2]}, {QStringLiteral("K_kunde_Plz"), kunde[3]},
        {QStringLiteral("K_kunde_Ort"), kunde[4]},
    };
    return bon;
}

std::optional<Vorlage> vorlage_laden(const QString &arbeitspfad, const QString &name)
{
    const QString basis =
        arbeitspfad + QStringLiteral("/data/Druckformulare/kassenbon_Formular_") + name;
    Vorlage vorlage;
    const std::pair<const char *, QString *> teile[] = {{"_HEADER.rtf", &vorlage.kopf},
                                                        {"_MAIN.rtf", &vorlage.mitte},
                                                        {"_FOOTER.rtf", &vorlage.fuss}};
    for (const auto &[endung, text] : teile) {
        QFile f(basis + QString::fromLatin1(endung));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray inhalt = f.readAll();
        QTextDocument dokument;
        if (richtext::readRtfBytes(inhalt, dokument))
            *text = dokument.toPlainText();
        else
            *text = QString::fromUtf8(inhalt);
    }
    return vorlage;
}

QString bon_text(const Bon &bon, const Vorlage &vorlage)
{
    const auto ersetzen = [](QString text, const Werte &werte) {
        for (const auto &[name, wert] : werte)
            text.replace(QStringLiteral("<<") + name + QStringLiteral(">>"), wert);
        return text;
    };
    QString kopf = ersetzen(ersetzen(vorlage.kopf, bon.werte), bon.kunde);
    QString mitte = vorlage.mitte;
    for (const QString &zeile : bon.zeilen)
        mitte += zeile + QStringLiteral("\r\n");
    mitte.remove(QStringLiteral("<<Menge_Artikel_Bezeichnung_VK_brutto>>"));
    mitte.replace(QStringLiteral("<<WAEHRUNG_NAME>>"),
                  bon.zeilen.isEmpty() ? QString() : bon.zeilen.last());
    const QString fuss = ersetzen(vorlage.fuss, bon.werte);
    const QString ende = QStringLiteral("\r\n");
    return kopie_vermerk + ende + kopf + ende + mitte + ende + fuss + ende;
}

} // namespace nachdruck
