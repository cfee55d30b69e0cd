/*
 * Resolves a typed or scanned identifier to one article's ID, name and VAT rate. artikel_waehlen
 * leaves the choice to the registered search if there is one; otherwise it asks for an identifier
 * and passes it to artikel_finden, which opens its own connection for each lookup. A database
 * error is logged and then looks to the caller like an unknown article.
 */
#include "main/articles/artikelwahl.h"

#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/engine.h"
#include "platform/ado/recordset.h"
#include "platform/forms/dialogs.h"

#include <QtGlobal>
#include <limits>

namespace artikel {

namespace {

Artikelsuche &registrierte_suche()
{
    // Starts empty, which artikel_waehlen takes as no search registered.
    static Artikelsuche suche;
    return suche;
}

} // namespace

void artikelsuche_registrieren(Artikelsuche suche)
{
    registrierte_suche() = std::move(suche);
}

std::optional<Artikelwahl> artikel_finden(const QString &kennung, Suchart art)
{
    const QString k = kennung.trimmed();
    if (k.isEmpty())
        return std::nullopt;
    bool zahl = false;
    // zahl stays false for letters and for numbers beyond 64 bits, which rules out the ID lookup
    // below.
    const qint64 id = k.toLongLong(&zahl);
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset r;
        // Both queries share this column order because the fields are read by position. If several
        // articles carry the same code, the lowest ID wins.
        const QString spalten =
            QStringLiteral("SELECT ID, Artikel_Bezeichnung, MwSt_Satz FROM Artikel WHERE ");
        // A scanned or typed code first; a short number that is no code is an ID.
        r.Open(spalten + QStringLiteral("Artikel_Nr = ? OR EAN = ? ORDER BY ID"), v, {k, k});
        // The upper bound keeps the ID within the 32 bits of Artikelwahl::id.
        if (r.Eof() && art == Suchart::code_oder_id && zahl && id > 0
            && id <= std::numeric_limits<qint32>::max()) {
            r = ado::Recordset();
            r.Open(spalten + QStringLiteral("ID = ?"), v, QVariantList {id});
        }
        if (r.Eof())
            return std::nullopt;
        Artikelwahl w;
        w.id = r.Fields(0).Value().toInt();
        w.bezeichnung = r.Fields(1).Value().toString();
        // A rate delivered as "19,5" is handed on as "19.5".
        w.mwst_satz = r.Fields(2).Value().toString().replace(QLatin1Char(','), QLatin1Char('.'));
        return w;
    } catch (const ado::Error &e) {
        qWarning("Artikelauswahl: %s", qPrintable(e.description));
        return std::nullopt;
    }
}

QString artikel_nicht_gefunden_text(const QString &kennung)
{
    return QStringLiteral("Es wurde kein Artikel mit der ID, Artikelnummer oder EAN \"%1\" "
                          "gefunden.")
        .arg(kennung.trimmed());
}

std::optional<Artikelwahl> artikel_waehlen(const QString &aufrufer)
{
    if (registrierte_suche())
        return registrierte_suche()(aufrufer);
    const QString kennung = forms::InputBox(artikelwahl_frage, artikelwahl_titel);
    // A blank entry ends without a message; the warning is for entries that led to no article.
    if (kennung.trimmed().isEmpty())
        return std::nullopt;
    auto w = artikel_finden(kennung);
    if (!w)
        forms::MsgBox(artikel_nicht_gefunden_text(kennung), forms::vbExclamation,
                      artikelwahl_titel);
    return w;
}

} // namespace artikel
