/*
 * Hands files and addresses to the desktop, works out folders and paths, copies files, counts line
 * ends and writes query rows as CSV. Opening goes through one replaceable opener, and a text
 * reaches it only after a scheme check or a test that the file exists. The exports meet in
 * csv_zeilen_exportieren, which asks for a name, creates the folder, calls the reader it was given
 * and writes the file last. The query exports supply a reader that turns a database error into an
 * empty optional, so a failed read ends before anything is written.
 */
#include "main/core/dateien.h"

#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/recordsource.h"
#include "platform/text/cp1252.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>
#include <functional>
#include <optional>
#include <stdexcept>

namespace Public {

namespace dateien_intern {

// The opener lives in a function-local static, made on first use, and is returned by reference so
// that dateioeffner_setzen can exchange it.
Oeffner &oeffner()
{
    static Oeffner o = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    return o;
}

// Addresses that may reach the desktop: web and mail addresses, or files that exist.
QUrl erlaubte_adresse(const QString &pfad)
{
    const QString text = pfad.trimmed();
    if (text.isEmpty())
        return {};
    // A text with a colon is tried as an address first, unless its leading "/" marks it as a path.
    // "C:/x.txt" parses with the scheme "c", which is not on the list, so it falls through to the
    // file test below.
    if (text.contains(QLatin1Char(':')) && !text.startsWith(QLatin1Char('/')))
        if (const QUrl url = adresse_mit_schema(text); url.isValid())
            return url;
    const QFileInfo datei(text);
    // exists() is true for folders too; csv_zeilen_exportieren relies on that to open the export
    // folder.
    if (datei.exists())
        return QUrl::fromLocalFile(datei.absoluteFilePath());
    return {};
}

// Counts CR LF, LF and lone CR as one line end each, over blocks read one after the other.
class Zeilenenden
{
public:
    // A CR is held back until the next character shows whether it belongs to a CR LF. With "a\r"
    // in one block and "\nb" in the next, the CR stays open and the LF counts once: 1. In "\r\r"
    // the second CR counts the first and stays open itself, and ende() adds it: 2.
    void lesen(const QByteArray &block)
    {
        for (const char c : block) {
            if (c == '\n') {
                ++anzahl_;
                crOffen_ = false;
            } else {
                if (crOffen_)
                    ++anzahl_;
                crOffen_ = c == '\r';
            }
        }
    }
    qint32 ende() const { return anzahl_ + (crOffen_ ? 1 : 0); }

private:
    qint32 anzahl_ = 0;
    // True while the last character read was a CR not yet counted; it must survive from one block
    // to the next.
    bool crOffen_ = false;
};

// A typed name stays a name in the export folder: no folder parts, no "." or "..".
bool dateiname_erlaubt(const QString &name)
{
    // A NUL could cut the name short in system calls. An empty name passes here, so the caller has
    // to turn it away itself.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0));
}

// Counted in UTF-16 units, without the ".csv" that the export appends.
constexpr int dateiname_hoechstlaenge = 80;

bool zeichen_im_dateinamen_erlaubt(QChar c)
{
    static const QString verboten = QStringLiteral("/\\:*?\"<>|");
    // Characters are judged one UTF-16 unit at a time, so one outside the basic plane, such as an
    // emoji, fails as two surrogates and becomes "__". Format characters are refused because they
    // are invisible and can change the order in which a name is displayed.
    return c.unicode() >= 0x20 && c.unicode() != 0x7f && !c.isNonCharacter() && !c.isSurrogate()
        && c.category() != QChar::Other_Format && !verboten.contains(c);
}

} // namespace dateien_intern

QUrl adresse_mit_schema(const QString &adresse)
{
    const QString text = adresse.trimmed();
    // A control character could end the address early in the program that gets it.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return {};
    // Strict mode rejects a malformed address instead of repairing it into something the caller
    // did not write.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString schema = url.scheme().toLower();
    // These schemes need a host: "http:/x" parses without one and is refused.
    const bool mit_rechner = schema == QLatin1String("http") || schema == QLatin1String("https")
        || schema == QLatin1String("ftp") || schema == QLatin1String("telnet");
    // Mail and telephone addresses have no host part, so the scheme alone decides.
    const bool ohne_rechner = schema == QLatin1String("mailto") || schema == QLatin1String("tel");
    if (mit_rechner && !url.host().isEmpty()
        && text.startsWith(schema + QStringLiteral("://"), Qt::CaseInsensitive))
        return url;
    if (ohne_rechner)
        return url;
    return {};
}

using namespace dateien_intern;

namespace {

// Signs, digits, "." and "," (and a trailing unit): a spreadsheet reads it as a number, never as
// a formula.
bool csv_zahl(const QString &text)
{
    // Only the set of characters and at least one digit are checked, not the grouping: "-12,50",
    // "+3 %" and "1.2.3" match, "-" and "-1+2" do not. \z is used because "$" would also accept a
    // line feed at the end.
    static const QRegularExpression zahl(
        QStringLiteral("\\A[+-]?[0-9.,]*[0-9][0-9.,]*(?: ?(?:€|%))?\\z"));
    return zahl.match(text).hasMatch();
}

bool csv_formelanfang(const QString &text)
{
    // The empty test must come first, since front() needs a character. "-12,50" begins like a
    // formula but is a number, so the result is false; "-A1" gives true.
    return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()) && !csv_zahl(text);
}

} // namespace

QString csv_feld(const QVariant &wert, CsvLeser leser)
{
    QString text = forms::RecordSource::displayText(wert);
    // The apostrophe goes in before the quoting so that it ends up inside the quotes, as the first
    // character of the cell: =A1;B1 becomes "'=A1;B1".
    if (leser == CsvLeser::tabelle && csv_formelanfang(text))
        text.prepend(QLatin1Char('\''));
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    // Inner quotes are doubled so that the reader does not take them for the end of the field: a"b
    // becomes "a""b".
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\""))
        + QLatin1Char('"');
}

std::optional<QString> sicherer_dateiname(const QString &eingabe)
{
    QString name;
    name.reserve(eingabe.size());
    // Replacing comes before trimming, so a "_" put in here stops the trimming: " ../Bericht: Mai.
    // " first becomes " .._Bericht_ Mai. " and in the end "_Bericht_ Mai".
    for (const QChar c : eingabe)
        name.append(zeichen_im_dateinamen_erlaubt(c) ? c : QLatin1Char('_'));
    // Leading dots would hide the file or, alone, name a folder; trailing dots and blanks are
    // dropped by other systems reading the share.
    const auto rand = [](QChar c) {
        return c == QLatin1Char('.') || c.isSpace();
    };
    while (!name.isEmpty() && rand(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && rand(name.back()))
        name.chop(1);
    name.truncate(dateiname_hoechstlaenge);
    // The cut can leave a blank or dot as the new last character, so the end is trimmed once more.
    while (!name.isEmpty() && rand(name.back()))
        name.chop(1);
    if (name.isEmpty() || name.count(QLatin1Char('_')) == name.size())
        return std::nullopt;
    return name;
}

Oeffner dateioeffner_setzen(Oeffner neu)
{
    // The previous opener is moved out and returned so that the caller can put it back later.
    // Setting an empty function switches opening off, because each use tests the opener before
    // calling it.
    Oeffner vorher = std::move(oeffner());
    oeffner() = std::move(neu);
    return vorher;
}

qint32 datei_mit_standardprogramm_oeffnen(const QString &pfad)
{
    const QUrl url = erlaubte_adresse(pfad);
    if (url.isValid() && oeffner())
        oeffner()(url);
    return 0;
}

bool adresse_oeffnen(const QUrl &adresse)
{
    // The address is checked again in its encoded form, as strict parsing expects. A refused
    // address never reaches the opener, because && stops before it.
    return adresse_mit_schema(adresse.toString(QUrl::FullyEncoded)).isValid() && oeffner()
        && oeffner()(adresse);
}

void datei_ausfuehren(const QString &pfad, QString &verb)
{
    if (verb.isEmpty())
        verb = QStringLiteral("Open");
    // Unlike datei_mit_standardprogramm_oeffnen, this takes the text as a path only, never as an
    // address; a missing file is passed over without a message.
    const QFileInfo datei(pfad);
    if (datei.exists() && oeffner())
        oeffner()(QUrl::fromLocalFile(datei.absoluteFilePath()));
}

double dateigroesse_ermitteln(const QString &pfad, const QString &einheit)
{
    const QFileInfo datei(pfad);
    if (pfad.isEmpty() || !datei.isFile())
        return 0;
    // Units are compared exactly, so "mb" gives 0. A file of 1572864 bytes gives 1.5 for "MB".
    double teiler = 0;
    if (einheit.isEmpty())
        teiler = 1;
    else if (einheit == QLatin1String("MB"))
        teiler = 1048576;
    else if (einheit == QLatin1String("GB"))
        teiler = 1073741824;
    else
        return 0;
    // A result of 0 does not prove that the file is missing: 1 MB asked for in "GB" is about 0.001
    // and rounds to 0.
    return text::roundCommercial(static_cast<double>(datei.size()) / teiler, 2);
}

bool ordner_existiert(const QString &pfad)
{
    return !pfad.isEmpty() && QFileInfo(pfad).isDir();
}

void verzeichnis_anlegen(const QString &pfad)
{
    // mkpath also succeeds when the folder is already there, so repeated calls do no harm.
    if (!pfad.isEmpty())
        QDir().mkpath(pfad);
}

QString ordner_von_datei(const QString &pfad)
{
    const QFileInfo datei(pfad);
    if (pfad.isEmpty() || !datei.isFile())
        return {};
    return datei.absolutePath() + QLatin1Char('/');
}

QString ordner_pfad_holen(qint32 kennung)
{
    switch (kennung) {
    case 0x1a: // application data
    case 0x1c: // local application data
    case 0x23: // common application data
        // All three identifiers share the user's own data folder; there is no separate common one
        // here.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case 0x05: // documents
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case 0x10: // desktop
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    default:
        return {};
    }
}

QString programm_datenpfad(const QString &datei)
{
    // No folder here is shared by all users and writable by each, and a hidden one would keep
    // the database where nobody looks for it (or backs it up): the user's documents folder.
    const QString ordner =
        QDir::cleanPath(ordner_pfad_holen(0x05) + QStringLiteral("/Korvalis Vexa Kontor"));
    QDir().mkpath(ordner);
    QString pfad = ordner + QLatin1Char('/') + datei;
    // A file name that begins with "/" would otherwise leave a double slash in the path.
    pfad.replace(QStringLiteral("//"), QStringLiteral("/"));
    return pfad;
}

void datei_kopieren(const QString &quelle, const QString &ziel)
{
    // The source is tested before the target is touched, so a missing source does not cost the
    // existing target.
    if (!QFileInfo(quelle).isFile()) {
        forms::MsgBox(QLatin1Char('"') + quelle + QStringLiteral("\" is not valid file name."),
                      forms::vbOKOnly);
        return;
    }
    // QFile::copy refuses to overwrite, so an existing target has to go first.
    if (QFileInfo::exists(ziel))
        QFile::remove(ziel);
    QFile::copy(quelle, ziel);
}

bool datei_ersetzen(const QString &quelle, const QString &ziel, QString *fehler)
{
    const auto scheitern = [fehler](const QString &grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    QFile von(quelle);
    if (!von.open(QIODevice::ReadOnly))
        return scheitern(QStringLiteral("%1: %2").arg(quelle, von.errorString()));
    // QSaveFile writes to a temporary file and drops it when destroyed without commit(). Each
    // early return below therefore leaves the old target untouched.
    QSaveFile nach(ziel);
    if (!nach.open(QIODevice::WriteOnly))
        return scheitern(QStringLiteral("%1: %2").arg(ziel, nach.errorString()));
    constexpr qint64 block = 1 << 16;
    while (!von.atEnd()) {
        const QByteArray teil = von.read(block);
        // read() returns an empty array both at the end and on failure; only error() tells the two
        // apart.
        if (teil.isEmpty() && von.error() != QFileDevice::NoError)
            return scheitern(QStringLiteral("%1: %2").arg(quelle, von.errorString()));
        if (nach.write(teil) != teil.size())
            return scheitern(QStringLiteral("%1: %2").arg(ziel, nach.errorString()));
    }
    // Only this step puts the new content in place of the target; it also fails when an earlier
    // write went wrong.
    if (!nach.commit())
        return scheitern(QStringLiteral("%1: %2").arg(ziel, nach.errorString()));
    return true;
}

bool dateien_kopieren(const QString &muster, const QString &quellordner, const QString &zielordner)
{
    const QDir quelle(quellordner);
    // Subfolders are left out. When nothing matches, the loop does not run and the result is true.
    for (const QString &name : quelle.entryList({muster}, QDir::Files)) {
        const QString ziel = QDir(zielordner).filePath(name);
        // Files copied before a failure stay in the target folder.
        if (QFileInfo::exists(ziel) && !QFile::remove(ziel))
            return false;
        if (!QFile::copy(quelle.filePath(name), ziel))
            return false;
    }
    return true;
}

qint32 zeilen_zaehlen(const QString &pfad, qint32 modus)
{
    if (pfad.isEmpty())
        return 0;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QString(QStringLiteral("Datei kann nicht gelesen werden: ") + pfad).toStdString());
    constexpr qint64 blockgroesse = 4096;
    // In mode 0 a file of exactly 1048576 bytes is already read in blocks.
    const bool ganz = modus == 1 || (modus == 0 && datei.size() < 1048576);
    Zeilenenden zaehler;
    if (ganz) {
        const QByteArray inhalt = datei.readAll();
        // An empty file gives -1 so that the caller's added 1 makes 0 lines, while "abc" gives 0
        // and so 1 line. Reading in blocks has no such case: there an empty file gives 0.
        if (inhalt.isEmpty())
            return -1;
        zaehler.lesen(inhalt);
    } else {
        while (!datei.atEnd())
            zaehler.lesen(datei.read(blockgroesse));
    }
    return zaehler.ende();
}

void export_fenster_abwarten()
{
    // The window is looked up afresh on each pass, since it may have been closed and deleted in
    // between.
    const auto exportfenster = []() -> QWidget * {
        for (QWidget *fenster : QApplication::topLevelWidgets()) {
            if (fenster->isVisible()
                && fenster->windowTitle().contains(QLatin1String("Exportieren")))
                return fenster;
        }
        return nullptr;
    };
    // Gives the window time to appear; if none is visible after this wait, the loop ends in its
    // first pass.
    warten(0.3F);
    while (true) {
        forms::DoEvents();
        QWidget *fenster = exportfenster();
        if (fenster) {
            fenster->raise();
            fenster->activateWindow();
        }
        warten(0.3F);
        // The pointer dates from before the wait and is only tested here, never dereferenced.
        if (!fenster)
            break;
    }
    warten(0.5F);
    forms::DoEvents();
    warten(0.5F);
}

void csv_zeilen_exportieren(const std::function<std::optional<QStringList>()> &lesen,
                            const QString &unterordner, const QString &vorschlag,
                            bool ordner_anbieten, const QString &arbeitsordner)
{
    // When nothing usable is left of the proposal, the box starts out empty.
    const QString name = forms::InputBox(QStringLiteral("Bitte geben Sie einen Namen an...\r\r"),
                                         QStringLiteral("Datei speichern"),
                                         sicherer_dateiname(vorschlag).value_or(QString()));
    // Must come before the name check, which lets an empty name pass: the file would be called
    // just ".csv".
    if (name.isEmpty())
        return;
    if (!dateiname_erlaubt(name)) {
        forms::MsgBox(QStringLiteral("Bitte geben Sie nur einen Dateinamen ohne Ordner an."),
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    const QString ordner =
        (arbeitsordner.isEmpty() ? Hauptfenster::Global_Arbeitspfad : arbeitsordner)
        + QStringLiteral("/data/") + unterordner + QStringLiteral("/export");
    const QString pfad = ordner + QLatin1Char('/') + name + QStringLiteral(".csv");
    // Created before the rows are read, so the folder remains even when no file is written.
    verzeichnis_anlegen(ordner);

    // All rows are gathered in memory before the file is touched; that is what keeps an older
    // export intact when reading fails.
    const std::optional<QStringList> zeilen = lesen();
    if (!zeilen) {
        forms::MsgBox(QStringLiteral("Die Daten konnten nicht gelesen werden. Die Datei ") + pfad
                          + QStringLiteral(" wurde nicht geschrieben."),
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    if (!text::writeCp1252Lines(pfad, *zeilen)) {
        forms::MsgBox(QStringLiteral("Die Datei ") + pfad
                          + QStringLiteral(" konnte nicht geschrieben werden."),
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    if (!ordner_anbieten) {
        forms::MsgBox(QStringLiteral("Die Daten wurden nach ") + pfad
                      + QStringLiteral(" exportiert."));
        return;
    }
    if (forms::MsgBox(QStringLiteral("Die Daten wurden nach ") + pfad
                          + QStringLiteral(" exportiert. Soll das Zielverzeichnis jetzt im "
                                           "Explorer geöffnet werden?"),
                      forms::vbYesNo)
        == forms::vbYes)
        datei_mit_standardprogramm_oeffnen(ordner);
}

QStringList csv_zeilen_aus(ado::Recordset &rs, int erste_spalte,
                           const std::function<QVariant(int, const QVariant &)> &umformen,
                           CsvLeser leser)
{
    QStringList zeilen;
    // Starts at the current row without moving to the first, and leaves the record set at its end,
    // so a second call returns no lines.
    while (!rs.Eof()) {
        QStringList felder;
        for (int i = erste_spalte; i < rs.FieldCount(); ++i) {
            const QVariant w = rs.Fields(i).Value();
            // `umformen` gets the column number of the record set, not one counted from
            // `erste_spalte`: with 2 as the first column, its first call receives 2.
            felder << csv_feld(umformen ? umformen(i, w) : w, leser);
        }
        zeilen << felder.join(QLatin1Char(';'));
        rs.MoveNext();
    }
    return zeilen;
}

void sql_als_csv_exportieren(const QString &sql, const QString &unterordner,
                             const QString &vorschlag)
{
    // The statement may hold Access date literals: MySQL gets them as the runners turn them.
    sql_als_csv_exportieren(ist_mysql() ? mysql_umschreiben(sql, false) : sql, {}, unterordner,
                            vorschlag);
}

namespace {

// Every row that `oeffnen` reads as a line, after a line of the field names when asked.
void zeilen_exportieren(const std::function<ado::Recordset()> &oeffnen, bool mit_namen,
                        const QString &unterordner, const QString &vorschlag)
{
    // The reader may capture by reference because csv_zeilen_exportieren calls it before
    // returning. It runs only after a valid name was entered, so a dismissed dialog costs no
    // query.
    csv_zeilen_exportieren(
        [&oeffnen, mit_namen, &unterordner]() -> std::optional<QStringList> {
            try {
                // Opening stands inside the try so that a failing statement is handled like a
                // failing read.
                ado::Recordset rs = oeffnen();
                QStringList zeilen;
                if (mit_namen) {
                    QStringList namen;
                    // Field names pass through csv_feld as well, since a name may hold a ";" or
                    // begin like a formula.
                    for (int i = 0; i < rs.FieldCount(); ++i)
                        namen << csv_feld(rs.Fields(i).Name());
                    zeilen << namen.join(QLatin1Char(';'));
                }
                // The set may not stand on its first row when it arrives; an empty one has no row
                // to move to.
                if (rs.RecordCount() > 0)
                    rs.MoveFirst();
                while (!rs.Eof()) {
                    QStringList felder;
                    for (int i = 0; i < rs.FieldCount(); ++i)
                        felder << csv_feld(rs.Fields(i).Value());
                    zeilen << felder.join(QLatin1Char(';'));
                    rs.MoveNext();
                }
                return zeilen;
            } catch (const ado::Error &e) {
                fehler_protokollieren(e.number,
                                      QStringLiteral("CSV-Export nach ") + unterordner
                                          + QStringLiteral(" nicht gelesen: ") + e.description,
                                      QStringLiteral("csv_exportieren"));
                // Not the same as an empty list: a query without rows counts as success and still
                // writes its file.
                return std::nullopt;
            }
        },
        unterordner, vorschlag, true);
}

} // namespace

void csv_exportieren(const std::function<ado::Recordset()> &oeffnen, const QString &unterordner,
                     const QString &vorschlag)
{
    zeilen_exportieren(oeffnen, true, unterordner, vorschlag);
}

void sql_als_csv_exportieren(const QString &sql, const QVariantList &werte,
                             const QString &unterordner, const QString &vorschlag)
{
    // Returns before the name dialog, so the user is not asked about an export that cannot happen.
    if (sql.isEmpty())
        return;
    // The statement goes out unchanged here; "#" literals for MySQL are turned only by the
    // overload without values.
    zeilen_exportieren(
        [&sql, &werte] {
            ado::Connection c;
            verbindung_oeffnen(c, true);
            return c.Execute(sql, werte);
        },
        false, unterordner, vorschlag);
}

} // namespace Public
