#include "main/customers/kundenkennwort.h"

#include "main/core/geheimnisse.h"
#include "main/core/verbindung.h"
#include "main/people/kennwort_hash.h"
#include "platform/ado/recordset.h"

namespace kunden {

namespace {

QString login_pw_lesen(ado::Connection &v, qint64 id)
{
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT Login_PW FROM Kunden WHERE ID = ?"), {id});
    return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
}

} // namespace

std::optional<QVariant> kennwort_speicherform(ado::Connection &verbindung, qint64 id, bool neu,
                                              const QString &box)
{
    const QString alt = neu ? QString() : login_pw_lesen(verbindung, id);
    // A hash of an older version cannot be encrypted: it stays until a password is typed.
    if (box.isEmpty() && people::ist_kennwort_hash(alt))
        return std::nullopt;
    const std::optional<QString> wert =
        Public::Geheimnisspeicher::programm().speicherform(box, neu, alt);
    if (!wert)
        return std::nullopt;
    return QVariant(*wert);
}

Kennwortanzeige kennwort_anzeigen(qint64 id)
{
    Kennwortanzeige a;
    QString wert;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        wert = login_pw_lesen(v, id);
    } catch (const ado::Error &e) {
        a.meldung = QStringLiteral("Das Login Kennwort konnte nicht gelesen werden.\r\rFehler: ")
            + e.description;
        return a;
    }
    if (people::ist_kennwort_hash(wert)) {
        a.meldung = kennwort_nur_pruefwert_text;
        return a;
    }
    const Public::Geheimnisspeicher speicher = Public::Geheimnisspeicher::programm();
    const Public::Geheimnis g = speicher.lesen(wert);
    if (!g.lesbar()) {
        a.meldung = Public::geheimnis_meldung(g, speicher);
        return a;
    }
    if (g.text.isEmpty()) {
        a.meldung = kein_kennwort_text;
        return a;
    }
    a.gezeigt = true;
    a.text = g.text;
    return a;
}

} // namespace kunden
