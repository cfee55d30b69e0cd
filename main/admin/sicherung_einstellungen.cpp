#include "main/admin/sicherung_einstellungen.h"

#include "main/admin/sicherungslauf.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace sicherung {

namespace {

const QString sektion = QStringLiteral("Datensicherung");

QString lesen(const QString &schluessel)
{
    return Public::config_ini_lesen(sektion, schluessel);
}

int zahl(const QString &schluessel)
{
    return int(text::Val(lesen(schluessel)));
}

void schreiben(const QString &schluessel, const QString &wert)
{
    Public::config_ini_schreiben(sektion, schluessel, wert);
}

QString schalter(bool an)
{
    return an ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

Einstellungen einstellungen_lesen()
{
    Einstellungen e;
    e.zielpfad = lesen(QStringLiteral("txt_zielpfad"));
    for (int i = 0; i < 7; ++i)
        e.tage[size_t(i)] = lesen(QStringLiteral("txt_zielpfad_Tag") + QString::number(i));
    e.je_wochentag = zahl(QStringLiteral("Check_Sicherungs_Verz_Wahl")) == 1;
    const QString methode_text = lesen(QStringLiteral("Check_Dasi_methode")).trimmed();
    const int methode = int(text::Val(methode_text));
    e.werkzeug = methode_text.isEmpty() ? vorgabe_werkzeug()
        : methode == 1                  ? Werkzeug::Kopie
        : methode == 2                  ? Werkzeug::SiebenZip
                                        : Werkzeug::Rar;
    e.automatisch = zahl(QStringLiteral("Check_autodasi")) == 1;
    for (int i = 0; i < 8; ++i)
        e.tagwahl[size_t(i)] =
            zahl(QStringLiteral("Option_dasi_abstand") + QString::number(i)) != 0;
    const int zeit = zahl(QStringLiteral("Option_dasi_zeit"));
    e.zeitpunkt = zeit >= 0 && zeit <= 2 ? zeit : 0;
    e.stunde = lesen(QStringLiteral("txt_Zeit_von_HH"));
    e.minute = lesen(QStringLiteral("txt_Zeit_von_MM"));
    e.nur_arbeitsplatz = zahl(QStringLiteral("Check_Auto_dasi_PC")) != 0;
    e.arbeitsplatz = lesen(QStringLiteral("txt_Suchstring_Arbeitsplatz"));
    return e;
}

void einstellungen_schreiben(Einstellungen &e)
{
    schreiben(QStringLiteral("txt_zielpfad"), e.zielpfad);
    for (int i = 0; i < 7; ++i)
        schreiben(QStringLiteral("txt_zielpfad_Tag") + QString::number(i), e.tage[size_t(i)]);
    schreiben(QStringLiteral("Check_Sicherungs_Verz_Wahl"), schalter(e.je_wochentag));
    schreiben(QStringLiteral("Check_Dasi_methode"), QString::number(int(e.werkzeug)));
    schreiben(QStringLiteral("Check_autodasi"), schalter(e.automatisch));
    if (std::none_of(e.tagwahl.begin(), e.tagwahl.end(), [](bool b) { return b; }))
        e.tagwahl[0] = true;
    for (int i = 0; i < 8; ++i)
        schreiben(QStringLiteral("Option_dasi_abstand") + QString::number(i),
                  schalter(e.tagwahl[size_t(i)]));
    schreiben(QStringLiteral("Option_dasi_zeit"), QString::number(e.zeitpunkt));
    schreiben(QStringLiteral("txt_Zeit_von_HH"), e.stunde);
    schreiben(QStringLiteral("txt_Zeit_von_MM"), e.minute);
    schreiben(QStringLiteral("Check_Auto_dasi_PC"), schalter(e.nur_arbeitsplatz));
    schreiben(QStringLiteral("txt_Suchstring_Arbeitsplatz"), e.arbeitsplatz);
}

QString fehlschlag_datei()
{
    return QDir(ini::programFolder()).filePath(QStringLiteral("datensicherung_fehlschlag.txt"));
}

QString gemerkter_fehlschlag()
{
    QFile f(fehlschlag_datei());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

void fehlschlag_merken(const QDate &am, const QString &statuszeile)
{
    QSaveFile f(fehlschlag_datei());
    if (!f.open(QIODevice::WriteOnly)
        || f.write((am.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(": ") + statuszeile
                    + QLatin1Char('\n'))
                       .toUtf8())
            < 0
        || !f.commit())
        Public::fehler_protokollieren(0,
                                      QStringLiteral("Der Fehlschlag der Datensicherung kann in ")
                                          + fehlschlag_datei()
                                          + QStringLiteral(" nicht vermerkt werden."),
                                      QStringLiteral("Datensicherung"));
}

void fehlschlag_loeschen()
{
    QFile::remove(fehlschlag_datei());
}

Werkzeug vorgabe_werkzeug()
{
    const QString ordner = ini::programFolder();
    if (!programm_finden(QStringLiteral("7zz"), ordner).isEmpty())
        return Werkzeug::SiebenZip;
    if (!programm_finden(QStringLiteral("rar"), ordner).isEmpty())
        return Werkzeug::Rar;
    return Werkzeug::Kopie;
}

bool sicherungstag(const Einstellungen &e, const QDate &heute)
{
    return e.tagwahl[0] || e.tagwahl[size_t(heute.dayOfWeek())];
}

bool automatisch_faellig(const Einstellungen &e, bool sicherungstag, const QString &rechner)
{
    return e.automatisch && sicherungstag && (!e.nur_arbeitsplatz || e.arbeitsplatz == rechner);
}

QString zielordner(const Einstellungen &e, int wochentag, const QString &arbeitspfad)
{
    if (e.je_wochentag)
        return e.tage[size_t(wochentag % 7)].trimmed();
    const QString ordner = e.zielpfad.trimmed();
    return ordner.isEmpty() ? arbeitspfad + QStringLiteral("/Datensicherung") : ordner;
}

QString wochentagname(int nummer)
{
    static const char *const namen[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                        "Freitag", "Samstag",  "Sonntag"};
    return nummer >= 1 && nummer <= 7 ? QString::fromLatin1(namen[nummer - 1]) : QString();
}

} // namespace sicherung
