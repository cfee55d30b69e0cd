#include "main/core/fehlerprotokoll.h"

#include "main/core/email.h"
#include "main/core/internet.h"
#include "main/core/programmwerte.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/errors.h"
#include "platform/text/cp1252.h"
#include "platform/text/vb.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Public {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString heute()
{
    return text::dateText(QDate::currentDate());
}

void anhaengen(const QString &pfad, const QString &eintrag)
{
    if (pfad.isEmpty())
        return;
    QFile datei(pfad);
    if (datei.open(QIODevice::WriteOnly | QIODevice::Append))
        datei.write(text::toCp1252(eintrag));
}

// Index just past a quoted value that starts at `start` with `quote`; a doubled quote (or "}}"
// in ODBC braces) stays inside.
qsizetype hinterQuote(const QString &text, qsizetype start, QChar ende)
{
    qsizetype i = start + 1;
    while (i < text.size()) {
        if (text.at(i) == ende) {
            if (i + 1 < text.size() && text.at(i + 1) == ende) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return text.size();
}

// Secrets are recognised by name: the program's password columns (PW_Kasse, Progr_PW,
// Login_PW, SYNC_passwort, E_Mail_MAIL_PASSWORT, PASSWORT), the PWs table, settings keys such as
// txt_passwort, and connection-string keys (pwd, password, Database Password).
bool istGeheimnisName(const QString &wort)
{
    const QString w = wort.toLower();
    return w.contains(QLatin1String("passw")) || w.contains(QLatin1String("kennw"))
        || w.contains(QLatin1String("pwd")) || w == QLatin1String("pw") || w == QLatin1String("pws")
        || w.startsWith(QLatin1String("pw_")) || w.endsWith(QLatin1String("_pw"))
        || w.contains(QLatin1String("_pw_"));
}

bool istWortzeichen(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// An INSERT without a column list hides which value goes to which column.
const QRegularExpression &insertOhneSpaltenliste()
{
    static const QRegularExpression muster(
        QStringLiteral("\\bINSERT\\s+INTO\\s+(?:\\[[^\\]]*\\]|`[^`]*`|\"[^\"]*\"|[\\w.]++)"
                       "\\s*+(?!\\()"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return muster;
}

// scheme://user:password@host
const QRegularExpression &zugangInAdresse()
{
    static const QRegularExpression muster(
        QStringLiteral("[A-Za-z][A-Za-z0-9+.\\-]*://[^\\s/:@]*:([^\\s/@]*)@"));
    return muster;
}

// True when the text names a secret anywhere (also inside quotes, as a settings key does), holds
// an INSERT without a column list or a URL with a password.
bool beruehrtGeheimnis(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (!istWortzeichen(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype anfang = i;
        while (i < text.size() && istWortzeichen(text.at(i)))
            ++i;
        if (istGeheimnisName(text.mid(anfang, i - anfang)))
            return true;
    }
    return insertOhneSpaltenliste().match(text).hasMatch()
        || zugangInAdresse().match(text).hasMatch();
}

// The word that ends just before `ende`, or "".
QString wortDavor(const QString &text, qsizetype ende)
{
    qsizetype anfang = ende;
    while (anfang > 0 && istWortzeichen(text.at(anfang - 1)))
        --anfang;
    return text.mid(anfang, ende - anfang);
}

// Words after which a statement takes a value.
bool istWertwort(const QString &wort)
{
    static const QStringList woerter = {
        QStringLiteral("LIKE"),    QStringLiteral("IN"),     QStringLiteral("VALUES"),
        QStringLiteral("BETWEEN"), QStringLiteral("AND"),    QStringLiteral("OR"),
        QStringLiteral("NOT"),     QStringLiteral("SELECT"), QStringLiteral("THEN"),
        QStringLiteral("ELSE"),    QStringLiteral("WHEN"),   QStringLiteral("IS"),
        QStringLiteral("SET"),     QStringLiteral("WHERE"),  QStringLiteral("AS"),
        QStringLiteral("ON")};
    return woerter.contains(wort, Qt::CaseInsensitive);
}

// Whether the number at `start` stands where a statement takes a value: after an operator, a
// bracket, a comma or a word such as LIKE, IN or VALUES (not "Mandant 5" or "ODBC 5.1").
bool stehtAlsWert(const QString &text, qsizetype start)
{
    qsizetype i = start;
    while (i > 0 && text.at(i - 1).isSpace())
        --i;
    if (i == 0)
        return false;
    const QChar davor = text.at(i - 1);
    if (QStringLiteral("=<>!(,+-*/%").contains(davor))
        return true;
    return istWortzeichen(davor) && istWertwort(wortDavor(text, i));
}

// Whether the quote at `start` opens a literal. A quote inside a word is an apostrophe of a
// failure text ("doesn't") and must not turn the rest of the text inside out; prefixed literals
// (X'0A', N'text') and a literal right after a keyword (LIKE'x%') do open one.
bool oeffnetLiteral(const QString &text, qsizetype start)
{
    if (start == 0 || !istWortzeichen(text.at(start - 1)))
        return true;
    const QString wort = wortDavor(text, start);
    return wort.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0
        || wort.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0
        || wort.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 || istWertwort(wort);
}

// The end of the number at `start`: 0x1F, 12, 1.5, 2.5E-3.
qsizetype zahlEnde(const QString &text, qsizetype start)
{
    static const QRegularExpression zahl(
        QStringLiteral("0[xX][0-9A-Fa-f]+|[0-9][0-9.]*(?:[eE][+-]?[0-9]+)?"));
    const QRegularExpressionMatch treffer =
        zahl.match(text, start, QRegularExpression::NormalMatch,
                   QRegularExpression::AnchorAtOffsetMatchOption);
    return treffer.hasMatch() ? treffer.capturedEnd() : start + 1;
}

// A Jet date literal (#2024-01-31#, #01/31/2024 10:15#) at `start`; its end, or -1.
qsizetype datumsEnde(const QString &text, qsizetype start)
{
    for (qsizetype i = start + 1; i < text.size() && i - start <= 30; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('#'))
            return i > start + 1 ? i + 1 : -1;
        if (!c.isDigit() && !QStringLiteral("/:.- ").contains(c))
            return -1;
    }
    return -1;
}

// Every literal of the text becomes "***": quoted texts (the quotes stay), Jet dates and numbers
// in value positions. Names in [ ] and ` ` stay as they are.
QString literaleMaskieren(const QString &text)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if ((c == QLatin1Char('\'') || c == QLatin1Char('"')) && oeffnetLiteral(text, i)) {
            i = hinterQuote(text, i, c);
            ergebnis += c + QStringLiteral("***") + c;
            continue;
        }
        if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const qsizetype zu = text.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : c, i + 1);
            if (zu > 0) {
                ergebnis += text.mid(i, zu + 1 - i);
                i = zu + 1;
                continue;
            }
        }
        if (c == QLatin1Char('#')) {
            const qsizetype ende = datumsEnde(text, i);
            if (ende > 0) {
                ergebnis += QStringLiteral("#***#");
                i = ende;
                continue;
            }
        }
        if (c.isDigit()
            && (i == 0
                || (!istWortzeichen(text.at(i - 1)) && text.at(i - 1) != QLatin1Char('.')))) {
            const qsizetype ende = zahlEnde(text, i);
            ergebnis += stehtAlsWert(text, i) ? QStringLiteral("***") : text.mid(i, ende - i);
            i = ende;
            continue;
        }
        if (istWortzeichen(c)) {
            // A whole word, so that digits inside it ("daten001") are no number.
            const qsizetype anfang = i;
            while (i < text.size() && istWortzeichen(text.at(i)))
                ++i;
            ergebnis += text.mid(anfang, i - anfang);
            continue;
        }
        ergebnis += c;
        ++i;
    }
    return ergebnis;
}

// Whether the line of the key at `schluessel` reads as a connection string or a settings line: it
// holds a ";" outside quotes and braces, or the key starts it.
bool verbindungsZeile(const QString &text, qsizetype schluessel)
{
    qsizetype anfang = schluessel;
    while (anfang > 0 && text.at(anfang - 1) != QLatin1Char('\r')
           && text.at(anfang - 1) != QLatin1Char('\n'))
        --anfang;
    if (text.mid(anfang, schluessel - anfang).trimmed().isEmpty())
        return true;
    qsizetype i = anfang;
    while (i < text.size() && text.at(i) != QLatin1Char('\r') && text.at(i) != QLatin1Char('\n')) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = hinterQuote(text, i, c);
            continue;
        }
        if (c == QLatin1Char('{')) {
            i = hinterQuote(text, i, QLatin1Char('}'));
            continue;
        }
        if (c == QLatin1Char(';'))
            return true;
        ++i;
    }
    return false;
}

// The value after "key=" of a secret key: a braced ODBC value, the rest of a connection-string
// item (up to ";" or the line end), or in a statement the one value token. Bound parameters
// ("?"), NULL and values already masked stay.
QString schluesselwerteMaskieren(const QString &text)
{
    static const QRegularExpression schluessel(QStringLiteral("([\\w]+)\\s*=\\s*"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QString ergebnis = text;
    qsizetype ab = 0;
    QRegularExpressionMatch treffer;
    while ((treffer = schluessel.match(ergebnis, ab)).hasMatch()) {
        const qsizetype start = treffer.capturedEnd();
        ab = start;
        if (!istGeheimnisName(treffer.captured(1)) || start >= ergebnis.size())
            continue;
        const QChar erstes = ergebnis.at(start);
        if (erstes == QLatin1Char('\'') || erstes == QLatin1Char('"') || erstes == QLatin1Char('?')
            || erstes == QLatin1Char('*'))
            continue;
        qsizetype ende = start;
        QString maske = QStringLiteral("***");
        if (erstes == QLatin1Char('{')) {
            ende = hinterQuote(ergebnis, start, QLatin1Char('}'));
            maske = QStringLiteral("{***}");
        } else if (verbindungsZeile(ergebnis, treffer.capturedStart())) {
            while (ende < ergebnis.size() && ergebnis.at(ende) != QLatin1Char(';')
                   && ergebnis.at(ende) != QLatin1Char('\r')
                   && ergebnis.at(ende) != QLatin1Char('\n'))
                ++ende;
        } else {
            while (ende < ergebnis.size() && !ergebnis.at(ende).isSpace()
                   && !QStringLiteral(",);").contains(ergebnis.at(ende)))
                ++ende;
            // NULL, and a prefixed literal already masked (X'***', N'***'), stay.
            static const QRegularExpression bleibt(QStringLiteral("^(?:NULL|[A-Za-z]'\\*\\*\\*')$"),
                                                   QRegularExpression::CaseInsensitiveOption);
            if (bleibt.match(ergebnis.mid(start, ende - start)).hasMatch())
                continue;
        }
        if (ende == start)
            continue;
        ergebnis.replace(start, ende - start, maske);
        ab = start + maske.size();
    }
    return ergebnis;
}

QString adressZugaengeMaskieren(const QString &text)
{
    QString ergebnis = text;
    qsizetype ab = 0;
    QRegularExpressionMatch treffer;
    while ((treffer = zugangInAdresse().match(ergebnis, ab)).hasMatch()) {
        ergebnis.replace(treffer.capturedStart(1), treffer.capturedLength(1),
                         QStringLiteral("***"));
        ab = treffer.capturedStart(1) + 3;
    }
    return ergebnis;
}

// MariaDB quotes the rest of a failed statement without doubling its quotes: "... near
// 'a = 'x'' at line 1". No quote counting can read that, so the whole excerpt goes.
QString serverAuszugMaskieren(const QString &text)
{
    static const QRegularExpression auszug(QStringLiteral("\\bnear '(.*)' at line \\d+"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch treffer = auszug.match(text);
    if (!treffer.hasMatch())
        return text;
    return QString(text).replace(treffer.capturedStart(1), treffer.capturedLength(1),
                                 QStringLiteral("***"));
}

QString maskieren(const QString &text, bool beruehrt)
{
    if (!beruehrt)
        return text;
    return adressZugaengeMaskieren(
        schluesselwerteMaskieren(literaleMaskieren(serverAuszugMaskieren(text))));
}

QString fehlerfrage(qint64 nummer, const QString &text, const QString &modul)
{
    return QStringLiteral("Es ist ein undefinierter Programmfehler aufgetreten. ") + crlf + crlf
        + QStringLiteral("Modul: ") + modul + QLatin1Char('\r') + QStringLiteral("Fehlernummer: ")
        + QString::number(nummer) + crlf + crlf + text + crlf + crlf
        + QStringLiteral("Bei wiederholtem Fehler bitte den Support des Hersteller kontaktieren. "
                         "Soll die Fehlermeldung an den Hersteller gesendet werden?  ");
}

// Asks, sends the log to the support and moves it aside once it was sent.
void fehlerbericht_anbieten(qint64 nummer, const QString &text, const QString &modul)
{
    if (forms::MsgBox(fehlerfrage(nummer, text, modul), forms::vbYesNo,
                      QStringLiteral("Programmfehler im Modul: ") + modul)
        != forms::vbYes)
        return;

    const QString pfad = fehlerprotokoll_pfad();
    public2::Email email;
    email.versandart = 2;
    email.server = Support_Mail_Server;
    email.port = 25;
    email.authentifizierung = 1;
    email.benutzer = Support_Mail_User;
    email.passwort = Support_Mail_Passwort;
    email.ssl = 1;
    email.zeitlimit = 15;
    email.absender = Support_Mail_Absender;
    email.empfaenger =
        QString(Support_Mail_Empfaenger).replace(QLatin1Char(';'), QLatin1Char(',')).trimmed();
    email.betreff = QStringLiteral("Fehlerbericht vom ") + heute() + QStringLiteral("(Kunde: ")
        + Hauptfenster::lbl_Mandant + QLatin1Char(')');
    email.text = fehlerbericht_text();
    email.anhaenge = {pfad};
    const QString antwort = public2::email_senden(email);

    forms::MsgBox(antwort, forms::vbOKOnly | forms::vbInformation,
                  QStringLiteral("Rückmeldung senden"));
    if (antwort != public2::email_erfolgstext) {
        // Not sent: the log stays for the next report or a manual copy.
        if (!internet_verbunden()) {
            forms::MsgBox(QStringLiteral("Es konnte keine Internetverbindung hergestellt werden. "
                                         "Wenn Sie sich an den Support wenden, kopieren Sie bitte "
                                         "das Fehlerprotokoll (")
                              + pfad + QStringLiteral(") manuell."),
                          forms::vbOKOnly | forms::vbExclamation,
                          QStringLiteral("Keine Online Verbindung"));
        }
        return;
    }
    // Fails when a report was already sent today: the log then stays and grows.
    QFile::rename(pfad, pfad + QLatin1Char('_') + heute() + QStringLiteral(".old"));
}

} // namespace

QString fehlerprotokoll_pfad()
{
    if (Hauptfenster::Global_Arbeitspfad.isEmpty())
        return {};
    return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fehlerprotokoll.txt");
}

QString debug_protokoll_pfad(const QString &name)
{
    if (Hauptfenster::Global_Arbeitspfad.isEmpty() || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return {};
    return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/debug_") + name
        + QStringLiteral(".txt");
}

void fehler_protokollieren(qint64 nummer, const QString &text, const QString &modul,
                           const QString &fragen)
{
    try {
        const QString pfad = fehlerprotokoll_pfad();
        const QString maskiert = geheimnisse_maskieren(text);
        anhaengen(pfad,
                  crlf + heute() + QLatin1Char('[') + modul + QStringLiteral("] - Fehler NR.: ")
                      + QString::number(nummer) + crlf + maskiert + crlf + crlf + crlf);
        if (fragen != QLatin1String("ja") || pfad.isEmpty() || !QFileInfo::exists(pfad))
            return;
        fehlerbericht_anbieten(nummer, maskiert, modul);
    } catch (...) {
        // The error log must never become a failure of its own.
    }
}

void debug_protokoll_schreiben(const QString &name, const QString &text1, const QString &text2)
{
    const bool beruehrt = beruehrtGeheimnis(text1) || beruehrtGeheimnis(text2);
    anhaengen(debug_protokoll_pfad(name),
              crlf + heute() + QLatin1Char('[') + name + QStringLiteral("] - ")
                  + maskieren(text1, beruehrt) + crlf + crlf + maskieren(text2, beruehrt) + crlf);
}

QString geheimnisse_maskieren(const QString &text)
{
    return maskieren(text, beruehrtGeheimnis(text));
}

QString fehlerbericht_text()
{
    const QChar cr = QLatin1Char('\r');
    return QStringLiteral("Fehlerbericht vom ") + heute() + cr + cr + QStringLiteral("Name : ")
        + QStringLiteral("(Kunde: ") + Hauptfenster::lbl_Mandant + QLatin1Char(')') + cr
        + QStringLiteral("APL  : ") + Hauptfenster::lbl_computer_name + cr
        + QStringLiteral("MA   : ") + Hauptfenster::lbl_Mitarbeiter_Name + cr
        + QStringLiteral("PR_V : ") + QString::number(Versionsnummer) + cr
        + QStringLiteral("PR_N : ")
        + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + cr + cr
        + QStringLiteral("DB_P : ") + DB_Pfad + cr + cr + QStringLiteral("Data : ")
        + Hauptfenster::Global_Arbeitspfad + cr;
}

void fehlerprotokoll_fuer_fenster_einrichten()
{
    forms::setErrorSink([](const QString &modul, long nummer, const QString &text) {
        fehler_protokollieren(nummer, text, modul, QStringLiteral("nein"));
    });
}

} // namespace Public
