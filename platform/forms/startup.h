#pragma once

// The look every window shares, whatever the desktop says: one font whose widths fit the twips
// layouts, and the German regional format in every date control. The program's main and the
// test main call setUpApplication() once, right after the QApplication exists.

#include <QFont>
#include <QString>

class QDateTimeEdit;
class QTranslator;

namespace forms {

// Liberation Sans has the widths of the Windows sans serif faces the layouts were drawn with.
inline const QString standardFontFamily = QStringLiteral("Liberation Sans");
// 8 pt at 96 dpi, as the original's dialogs, rounded to whole pixels as Windows did. Pixels, not
// points: the layouts are in pixels too, so a desktop with another dpi scales both alike.
constexpr int standardFontPixelSize = 11;
// The date format of the workstation's regional settings.
inline const QString germanDateFormat = QStringLiteral("dd.MM.yyyy");

QFont standardFont();

// Installs the font (loaded from the font files when fontconfig does not know it), maps the
// Windows dialog faces the windows may name onto it, wraps check box and option button captions
// as VB does (CaptionStyle), makes German the default locale and puts every date control on
// dd.MM.yyyy, and holds the time zone. False when the font is missing; that is logged.
bool setUpApplication();

// Puts Qt's own texts (file and print dialogs, standard buttons, shortcut names) into German from
// qtbase_de.qm in the folder (empty: Qt's translations folder, where Debian's
// qt6-translations-l10n puts it). The translator belongs to the application; nullptr, logged, when
// the file is missing or unreadable: the program runs on with those texts in English. The programs
// call it after setUpApplication().
QTranslator *installQtTranslations(const QString &folder = {});

// Holds the workstation's time zone for the run (TZ=:/etc/localtime when TZ is unset). Without TZ
// the C library looks at /etc/localtime again on every local-time conversion: one file-system
// call per date read from the database. setUpApplication() calls it.
void fixLocalTimeZone();

// A date control on the locale's short format shows dd.MM.yyyy (and with time dd.MM.yyyy HH:mm);
// a format the window chose itself stays. setUpApplication() applies this to every date control
// when it is polished; call it directly where the text is read before the control is shown.
void useGermanDateFormat(QDateTimeEdit *edit);

} // namespace forms
