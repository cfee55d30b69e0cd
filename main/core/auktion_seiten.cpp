/*
 * Turns a member name, item number or search text into a page address and opens it in the browser.
 * The auktion_* functions pass their value to zeigen, which warns about an empty one; otherwise
 * adresse joins host, path and encoded value, and im_browser_oeffnen reports what went wrong. An
 * unusable host setting travels between these two as an empty QUrl.
 */
#include "main/core/auktion_seiten.h"

#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "platform/forms/dialogs.h"

#include <QRegularExpression>

namespace auktion {

namespace {

struct Seitenart
{
    Seite seite;
    const char *schluessel; // host setting
    const char *host; // built in
    const char *pfad; // path and query before the value
};

// Each path ends exactly where the value is appended, so a new entry must keep its query parameter
// last.
const Seitenart seitenarten[] = {
    {Seite::bewertungen, "Host_Bewertungen", "feedback.ebay.de",
     "/aw-cgi/eBayISAPI.dll?ViewFeedback&userid="},
    {Seite::nutzer_historie, "Host_Mitgliedsnamen", "contact.ebay.de",
     "/ws1/eBayISAPI.dll?ReturnUserIdHistory&requested="},
    {Seite::mich_seite, "Host_Mich_Seite", "members.ebay.de", "/aboutme/"},
    {Seite::andere_artikel, "Host_Angebote", "cgi6.ebay.de",
     "/ws/eBayISAPI.dll?ViewSellersOtherItems&userid="},
    {Seite::bewertung_abgeben, "Host_Bewertung_abgeben", "feedback.ebay.de",
     "/ws/eBayISAPI.dll?LeaveFeedbackShow&useridto="},
    {Seite::artikel, "Host_Artikel", "cgi.ebay.de",
     "/ws/eBayISAPI.dll?ViewItem&category=26844&item="},
    {Seite::suche, "Host_Suche", "shop.ebay.de", "/"},
};

const Seitenart &art(Seite seite)
{
    for (const Seitenart &a : seitenarten) {
        if (a.seite == seite)
            return a;
    }
    // Reached only by a page without a row in the table; a new Seite therefore needs its own row.
    return seitenarten[0];
}

void zeigen(Seite seite, const QString &wert, const QString &fehlt, const QString &artikel_nr = {})
{
    if (wert.isEmpty()) {
        forms::MsgBox(fehlt, forms::vbExclamation, QString());
        return;
    }
    im_browser_oeffnen(adresse(seite, wert, artikel_nr));
}

} // namespace

QString host(Seite seite)
{
    const Seitenart &a = art(seite);
    const QString gesetzt = Public::config_ini_lesen(QStringLiteral("Auktionsplattform"),
                                                     QString::fromLatin1(a.schluessel));
    return gesetzt.isEmpty() ? QString::fromLatin1(a.host) : gesetzt;
}

QUrl adresse(Seite seite, const QString &wert, const QString &artikel_nr)
{
    // A host setting that is no plain host name gives no address at all.
    const QString name = host(seite);
    // toAce turns a name with umlauts into its ASCII form and returns nothing for a name it cannot
    // convert. The characters tested next would end the host or start a port or user part.
    const QByteArray ace = QUrl::toAce(name);
    if (ace.isEmpty() || name.contains(QRegularExpression(QStringLiteral("[/?#@:\\\\\\s]"))))
        return {};
    QByteArray text = "https://" + ace + art(seite).pfad + QUrl::toPercentEncoding(wert);
    if (seite == Seite::bewertung_abgeben)
        text += "&item=" + QUrl::toPercentEncoding(artikel_nr);
    // The text is already encoded, so strict parsing takes it as it stands instead of repairing
    // it.
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

void im_browser_oeffnen(const QUrl &adresse)
{
    if (!adresse.isValid() || adresse.isEmpty())
        forms::MsgBox(host_ungueltig_text, forms::vbExclamation, QString());
    else if (!Public::adresse_oeffnen(adresse))
        forms::MsgBox(browser_fehlt_text + adresse.toString(QUrl::FullyEncoded),
                      forms::vbExclamation, QString());
}

void auktion_artikel_zeigen(const QString &artikel_nr)
{
    zeigen(Seite::artikel, artikel_nr, artikel_nr_fehlt_text);
}

void auktion_suche_starten(const QString &text)
{
    zeigen(Seite::suche, text, bezeichnung_fehlt_text);
}

void auktion_bewertungen_zeigen(const QString &mitglied)
{
    zeigen(Seite::bewertungen, mitglied, mitglied_fehlt_text);
}

void auktion_nutzer_historie_zeigen(const QString &mitglied)
{
    zeigen(Seite::nutzer_historie, mitglied, mitglied_fehlt_text);
}

void auktion_mich_seite_zeigen(const QString &mitglied)
{
    zeigen(Seite::mich_seite, mitglied, mitglied_fehlt_text);
}

void auktion_andere_artikel_zeigen(const QString &mitglied)
{
    zeigen(Seite::andere_artikel, mitglied, mitglied_fehlt_text);
}

void auktion_bewertung_abgeben(const QString &mitglied, const QString &artikel_nr)
{
    zeigen(Seite::bewertung_abgeben, mitglied, mitglied_fehlt_text, artikel_nr);
}

} // namespace auktion
