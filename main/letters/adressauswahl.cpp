#include "main/letters/adressauswahl.h"

#include "main/core/datenbank.h"
#include "platform/ado/connection.h"
#include "platform/ado/session.h"

#include <QDebug>

namespace adressauswahl {

namespace {

QStringList namen(std::initializer_list<const char *> l)
{
    QStringList ergebnis;
    for (const char *n : l)
        ergebnis << QString::fromLatin1(n);
    return ergebnis;
}

const QStringList spalten = {QStringLiteral("Name"), QStringLiteral("E_Mail")};

std::vector<Adresse> adressen_lesen(ado::Recordset &rs)
{
    std::vector<Adresse> ergebnis;
    for (; !rs.Eof(); rs.MoveNext()) {
        ergebnis.push_back({rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString()});
    }
    return ergebnis;
}

} // namespace

const QStringList &suchspalten()
{
    static const QStringList l = namen({"Ku_Nr", "Name", "E_Mail", "Ort", "Bundesland", "Land"});
    return l;
}

const QStringList &datumsarten()
{
    static const QStringList l = namen({"", "Geburtsdatum", "Kunde_seit_Dat", "timestamp1"});
    return l;
}

std::optional<artikel::Abfrage> suchabfrage(const kundensuche::Suchsteuerung &steuerung,
                                            schema::Datenbankart art)
{
    kundensuche::Suchsteuerung s = steuerung;
    if (!suchspalten().contains(s.Combo_suche_in_Spalte)
        || !datumsarten().contains(s.Combo_suche_nach_Datum)) {
        qWarning().noquote() << "Adressauswahl: keine Suche in" << s.Combo_suche_in_Spalte
                             << s.Combo_suche_nach_Datum;
        return std::nullopt;
    }
    s.sortier_spalte.clear();
    // A word of blanks is a word: it matches every value of the column that is not Null.
    if (!s.txt_Suchstring.isEmpty() && s.txt_Suchstring.trimmed().isEmpty())
        s.txt_Suchstring = QStringLiteral("%");
    const std::optional<kunden::Kundenauswahl> auswahl = kundensuche::kundensuche_auswahl(s, art);
    if (!auswahl)
        return std::nullopt;
    return auswahl->auswahl(spalten);
}

std::optional<std::vector<Adresse>> suchen(const kundensuche::Suchsteuerung &steuerung)
{
    const std::optional<artikel::Abfrage> abfrage =
        suchabfrage(steuerung, artikel::aktuelle_datenbankart());
    if (!abfrage)
        return std::nullopt;
    ado::Recordset rs = abfrage->oeffnen();
    return adressen_lesen(rs);
}

std::vector<Adresse> kunden_adressen(const QVector<qint64> &ids)
{
    if (ids.isEmpty())
        return {};
    const schema::Datenbankart art = artikel::aktuelle_datenbankart();
    ado::Recordset rs = kunden::kunden_nach_ids(ids, art)
                            .auswahl(QStringList {QStringLiteral("ID")} + spalten)
                            .oeffnen();
    // The list's order, not the statement's.
    QHash<qint64, Adresse> je_id;
    for (; !rs.Eof(); rs.MoveNext())
        je_id.insert(rs.Fields(0).Value().toLongLong(),
                     {rs.Fields(1).Value().toString(), rs.Fields(2).Value().toString()});
    std::vector<Adresse> ergebnis;
    for (qint64 id : ids) {
        const auto it = je_id.constFind(id);
        if (it != je_id.cend())
            ergebnis.push_back(*it);
    }
    return ergebnis;
}

bool nehmbar(const QString &mail)
{
    return mail.contains(QLatin1Char('@'));
}

QString verbinden(const std::vector<Adresse> &adressen)
{
    QStringList l;
    for (const Adresse &a : adressen)
        l << a.mail;
    return l.join(QLatin1Char(','));
}

Ablagelauf einzelmails_ablegen(int mandant_id, const std::vector<Adresse> &adressen,
                               const mailversand::Entwurf &entwurf,
                               const std::function<bool(int n, int gesamt)> &weiter)
{
    const int gesamt = int(adressen.size());
    Ablagelauf lauf;
    for (int n = 1; n <= gesamt; ++n) {
        if (weiter && !weiter(n, gesamt))
            break;
        const Adresse &a = adressen[size_t(n - 1)];
        if (!nehmbar(a.mail))
            continue;
        mailversand::Entwurf e = entwurf;
        e.an = a.mail;
        e.anhaenge.clear();
        try {
            mailversand::ablegen(mandant_id, e);
        } catch (const ado::Error &f) {
            lauf.fehler = f.description;
            break;
        }
        ++lauf.geschrieben;
    }
    return lauf;
}

} // namespace adressauswahl
