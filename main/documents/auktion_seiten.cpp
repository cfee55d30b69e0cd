/*
 * Turns an article number, a search text or a member name into a page address and opens it with
 * the system's standard program. The public functions differ only in address and warning text;
 * seite_oeffnen does the checking, encoding and opening for all of them.
 */
#include "main/documents/auktion_seiten.h"

#include "main/core/dateien.h"
#include "platform/forms/dialogs.h"

#include <QUrl>

namespace auktion {

namespace {

// The addresses are those the counter sale's buyer pages use.
void seite_oeffnen(const QString &wert, const QString &fehlt, const QString &adresse,
                   const QString &anhang = {})
{
    if (wert.isEmpty()) {
        forms::MsgBox(fehlt, forms::vbExclamation, QString());
        return;
    }
    // The encoded value is plain ASCII, so fromLatin1 loses nothing: "a&b ü" becomes
    // "a%26b%20%C3%BC". The appendix is added as it stands and must arrive already encoded.
    Public::datei_mit_standardprogramm_oeffnen(
        adresse + QString::fromLatin1(QUrl::toPercentEncoding(wert)) + anhang);
}

} // namespace

void auktion_artikel_zeigen(const QString &artikel_nr)
{
    seite_oeffnen(artikel_nr, artikel_nr_fehlt_text,
                  QStringLiteral("https://cgi.ebay.de/ws/eBayISAPI.dll?ViewItem&item="));
}

void auktion_suche_starten(const QString &text)
{
    // Here the text becomes part of the path, not a parameter; a slash in it turns into %2F and
    // starts no new path level.
    seite_oeffnen(text, bezeichnung_fehlt_text, QStringLiteral("https://shop.ebay.de/"));
}

void auktion_bewertungen_zeigen(const QString &mitglied)
{
    seite_oeffnen(
        mitglied, mitglied_fehlt_text,
        QStringLiteral("https://feedback.ebay.de/aw-cgi/eBayISAPI.dll?ViewFeedback&userid="));
}

void auktion_nutzer_historie_zeigen(const QString &mitglied)
{
    seite_oeffnen(
        mitglied, mitglied_fehlt_text,
        QStringLiteral("https://contact.ebay.de/ws1/eBayISAPI.dll?ReturnUserIdHistory&requested="));
}

void auktion_mich_seite_zeigen(const QString &mitglied)
{
    seite_oeffnen(mitglied, mitglied_fehlt_text,
                  QStringLiteral("https://members.ebay.de/aboutme/"));
}

void auktion_andere_artikel_zeigen(const QString &mitglied)
{
    seite_oeffnen(
        mitglied, mitglied_fehlt_text,
        QStringLiteral("https://cgi6.ebay.de/ws/eBayISAPI.dll?ViewSellersOtherItems&userid="));
}

void auktion_bewertung_abgeben(const QString &mitglied, const QString &artikel_nr)
{
    // Only the member name is tested for being empty. The article number is encoded here because
    // seite_oeffnen leaves the appendix alone.
    seite_oeffnen(
        mitglied, mitglied_fehlt_text,
        QStringLiteral("https://feedback.ebay.de/ws/eBayISAPI.dll?LeaveFeedbackShow&useridto="),
        QStringLiteral("&item=") + QString::fromLatin1(QUrl::toPercentEncoding(artikel_nr)));
}

} // namespace auktion
