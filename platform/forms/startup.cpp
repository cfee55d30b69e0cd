/*
 * Gives the process one font, one style, German formats and Qt's German texts. setUpApplication()
 * runs its steps in order: time zone, font files, substitutions, style, font, locale, then the
 * event filter that hands date controls to useGermanDateFormat() as they are polished, and last
 * the wait painting. A missing font changes only the return value and the log, since the later
 * steps still run. A QApplication must exist first, because fonts, style and filter depend on it.
 */
#include "platform/forms/startup.h"

#include "platform/forms/captionstyle.h"
#include "platform/forms/waitpainting.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <time.h>

namespace forms {

namespace {

// Where Debian's fonts-liberation2 (and the older fonts-liberation) put the files.
const char *const fontFolders[] = {"/usr/share/fonts/truetype/liberation2",
                                   "/usr/share/fonts/truetype/liberation"};
const char *const fontFiles[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                 "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"};

// Faces the windows of the original named; on Linux they would fall back to a much wider face.
const char *const windowsFaces[] = {
    "MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "Arial"};

// Whether the family is known afterwards decides, not the result of a single load: a folder with
// only some of the four files can be enough. The second folder is tried only when the first did
// not bring the family.
bool fontAvailable()
{
    if (QFontDatabase::hasFamily(standardFontFamily))
        return true;
    for (const char *folder : fontFolders) {
        for (const char *file : fontFiles) {
            const QString path =
                QDir(QString::fromLatin1(folder)).filePath(QString::fromLatin1(file));
            if (QFile::exists(path))
                QFontDatabase::addApplicationFont(path);
        }
        if (QFontDatabase::hasFamily(standardFontFamily))
            return true;
    }
    return false;
}

class DateFormatPolicy : public QObject
{
public:
    using QObject::QObject;

protected:
    // The filter sits on the application and so sees the events of all objects in its thread; the
    // cheap type test comes first. Returning false lets the control still handle its own polish
    // event.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *edit = qobject_cast<QDateTimeEdit *>(watched))
                useGermanDateFormat(edit);
        }
        return false;
    }
};

} // namespace

QFont standardFont()
{
    QFont font(standardFontFamily);
    font.setPixelSize(standardFontPixelSize);
    // Horizontal advances stay those of the font's design, whatever hinting the desktop asks for,
    // so a text measures on screen what it measures in the tests.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

void fixLocalTimeZone()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    // The leading colon makes the C library take the rest as a file name; tzset() then applies it
    // at once. A TZ that is already set wins.
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

bool setUpApplication()
{
    fixLocalTimeZone();
    const bool found = fontAvailable();
    if (!found)
        qCritical("Schrift \"%s\" fehlt (Debian-Paket fonts-liberation2): Beschriftungen werden "
                  "in einer Ersatzschrift gezeigt und können abgeschnitten sein.",
                  qUtf8Printable(standardFontFamily));
    for (const char *face : windowsFaces)
        QFont::insertSubstitution(QString::fromLatin1(face), standardFontFamily);
    // Check box and option button captions wrap within their box, as in VB.
    if (!qobject_cast<CaptionStyle *>(QApplication::style()))
        QApplication::setStyle(new CaptionStyle);
    QApplication::setFont(standardFont());

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The pointer turns null when the application object deletes its child, so a later
    // QApplication in the same process gets a filter of its own, while a repeated call for the
    // same one adds none.
    static QPointer<DateFormatPolicy> policy;
    if (!policy) {
        policy = new DateFormatPolicy(qApp);
        qApp->installEventFilter(policy);
    }
    installWaitPainting();
    return found;
}

QTranslator *installQtTranslations(const QString &folder)
{
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_de"), from)) {
        delete translator;
        qWarning("Qt-Übersetzung qtbase_de.qm fehlt in %s (Debian-Paket qt6-translations-l10n): "
                 "Datei- und Druckdialoge erscheinen englisch.",
                 qUtf8Printable(from));
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

// The control's own locale gives the formats to compare with: a German control on dd.MM.yy is
// switched to dd.MM.yyyy, while one on HH:mm matches neither and stays.
void useGermanDateFormat(QDateTimeEdit *edit)
{
    const QLocale locale = edit->locale();
    const QString format = edit->displayFormat();
    if (format == locale.dateFormat(QLocale::ShortFormat))
        edit->setDisplayFormat(germanDateFormat);
    else if (format == locale.dateTimeFormat(QLocale::ShortFormat))
        edit->setDisplayFormat(germanDateFormat + QStringLiteral(" HH:mm"));
}

} // namespace forms
