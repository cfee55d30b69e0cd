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

// The masked form of the value that starts at `start`; `ende` receives where it ends.
QString maskierterWert(const QString &text, qsizetype start, qsizetype &ende)
{
    QChar erstes = start < text.size() ? text.at(start) : QChar();
    if (erstes == QLatin1Char('\'') || erstes == QLatin1Char('"')) {
        ende = hinterQuote(text, start, erstes);
        return erstes + QStringLiteral("***") + erstes;
    }
    if (erstes == QLatin1Char('{')) {
        ende = hinterQuote(text, start, QLatin1Char('}'));
        return QStringLiteral("{***}");
    }
    ende = start;
    while (ende < text.size() && text.at(ende) != QLatin1Char(';')
           && text.at(ende) != QLatin1Char('\r') && text.at(ende) != QLatin1Char('\n'))
        ++ende;
    return QStringLiteral("***");
}

bool istGeheimnisName(const QString &name)
{
    static const QRegularExpression geheim(QStringLiteral("pwd|password|passwort|kennwort"),
                                           QRegularExpression::CaseInsensitiveOption);
    return geheim.match(name).hasMatch();
}

// The items of a bracketed list that starts at `start` (just after "("), split at the commas
// outside quotes and brackets: "a, 'b,c', f(1,2))" gives three.
QList<std::pair<qsizetype, qsizetype>> listenTeile(const QString &text, qsizetype start)
{
    QList<std::pair<qsizetype, qsizetype>> teile;
    int tiefe = 0;
    qsizetype teilStart = start;
    qsizetype i = start;
    while (i < text.size()) {
        QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = hinterQuote(text, i, c);
            continue;
        }
        if (c == QLatin1Char('('))
            ++tiefe;
        else if (c == QLatin1Char(')') && tiefe-- == 0)
            break;
        else if (c == QLatin1Char(',') && tiefe == 0) {
            teile.append({teilStart, i});
            teilStart = i + 1;
        }
        ++i;
    }
    teile.append({teilStart, i});
    return teile;
}

// INSERT INTO t (a, Passwort) VALUES ('x', 'geheim'): the values of secret columns.
QString insertWerteMaskieren(const QString &text)
{
    static const QRegularExpression insert(
        QStringLiteral("INSERT\\s+INTO\\s+[^(]*\\(([^)]*)\\)\\s*VALUES\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    QString ergebnis = text;
    qsizetype ab = 0;
    QRegularExpressionMatch treffer;
    while ((treffer = insert.match(ergebnis, ab)).hasMatch()) {
        const QStringList spalten = treffer.captured(1).split(QLatin1Char(','));
        const auto werte = listenTeile(ergebnis, treffer.capturedEnd());
        // From the back, so that the earlier positions stay valid.
        for (qsizetype n = std::min(werte.size(), spalten.size()) - 1; n >= 0; --n) {
            if (!istGeheimnisName(spalten.at(n)))
                continue;
            auto [von, bis] = werte.at(n);
            while (von < bis && ergebnis.at(von).isSpace())
                ++von;
            while (bis > von && ergebnis.at(bis - 1).isSpace())
                --bis;
            QChar q = von < bis ? ergebnis.at(von) : QChar();
            QString maske = (q == QLatin1Char('\'') || q == QLatin1Char('"'))
                ? q + QStringLiteral("***") + q
                : QStringLiteral("***");
            ergebnis.replace(von, bis - von, maske);
        }
        ab = treffer.capturedEnd();
    }
    return ergebnis;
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
        anhaengen(pfad,
                  crlf + heute() + QLatin1Char('[') + modul + QStringLiteral("] - Fehler NR.: ")
                      + QString::number(nummer) + crlf + text + crlf + crlf + crlf);
        if (fragen != QLatin1String("ja") || pfad.isEmpty() || !QFileInfo::exists(pfad))
            return;
        fehlerbericht_anbieten(nummer, text, modul);
    } catch (...) {
        // The error log must never become a failure of its own.
    }
}

void debug_protokoll_schreiben(const QString &name, const QString &text1, const QString &text2)
{
    anhaengen(debug_protokoll_pfad(name),
              crlf + heute() + QLatin1Char('[') + name + QStringLiteral("] - ") + text1 + crlf
                  + crlf + text2 + crlf);
}

QString geheimnisse_maskieren(const QString &text)
{
    static const QRegularExpression schluessel(
        QStringLiteral("[A-Za-z0-9_]*(?:pwd|password|passwort|kennwort)[A-Za-z0-9_]*\\s*=\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    QString ergebnis = insertWerteMaskieren(text);
    qsizetype ab = 0;
    QRegularExpressionMatch treffer;
    while ((treffer = schluessel.match(ergebnis, ab)).hasMatch()) {
        qsizetype start = treffer.capturedEnd();
        qsizetype ende = start;
        QString maske = maskierterWert(ergebnis, start, ende);
        ergebnis.replace(start, ende - start, maske);
        ab = start + maske.size();
    }
    return ergebnis;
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
