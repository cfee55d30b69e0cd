#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// The conversions between numbers, dates and text that the program relies on, each in one place.
// The workstation's regional format is German: decimal comma, dd.MM.yyyy, hh:mm:ss. Nothing here
// depends on the process locale.
namespace text {

// --- Reading numbers ---------------------------------------------------------------------------

// VB's Val: blanks, tabs and line feeds anywhere are ignored; then an optional sign, digits with
// at most one "." as decimal point and an optional exponent (E or D, optional sign, digits) are
// read up to the first other character. "&H" (hex) and "&O" (octal) read as VB's 16-bit or 32-bit
// integers ("&HFFFF" is -1). A text with no leading number reads as 0, "," ends the number
// ("2,5" reads as 2). A number beyond the double range reads as 0 (VB stopped with an overflow).
double Val(const QString &text);

// VB's CDbl under German regional settings: the whole text, blanks at both ends ignored, must be
// a number with "," as decimal comma and "." only as thousands separator in groups of three
// ("1.234,56" is 1234.56, "12,5" is 12.5, "1,5E3" is 1500). Anything else is no number:
// "abc", "", and also "1.00" (VB read that as 100; we refuse it rather than be off by 100).
std::optional<double> CDbl(const QString &text);

// VB's IsNumeric under German regional settings: true exactly when CDbl gives a number.
bool IsNumeric(const QString &text);

// VB's CInt (16-bit) and CLng (32-bit): rounds half to even (2.5 gives 2, 3.5 gives 4, -2.5
// gives -2); no value when the result is out of range (VB's overflow) or the text is no number
// (the text is read by CDbl).
std::optional<int> CInt(double value);
std::optional<int> CInt(const QString &text);
std::optional<qint32> CLng(double value);
std::optional<qint32> CLng(const QString &text);

// --- Numbers to text ---------------------------------------------------------------------------

// VB's CStr of a number in the German regional format: up to 15 significant digits, decimal
// comma, no thousands separator, no trailing zeros, exponent form from 1E+15 and below 1E-04
// (0.1 + 0.2 gives "0,3", 1e16 gives "1E+16", 0.00001 gives "1E-05"); zero is "0".
QString CStr(double value);

// The same with "." as the decimal point: the form in which numbers go into SQL statements and
// amount texts ("12.5", "0.3", "1E+16").
QString numberText(double value);

// VB's Format with the German patterns "0.00" / "##0.00" (grouping false) and "#,##0.00"
// (grouping true), for any number of decimals: rounds with roundCommercial, decimal comma,
// "." as thousands separator (1234.565 with 2 decimals and grouping gives "1.234,57").
// A value that rounds to zero shows without sign ("0,00", never "-0,00").
QString formatNumber(double value, int decimals, bool grouping);

// --- Rounding ----------------------------------------------------------------------------------

// The program's rounding of amounts: the value is first taken to 15 significant digits (so the
// binary noise of 2.675 or 1.005 does not decide), then rounded half away from zero to the given
// decimals (0..15): 0.125 gives 0.13, 2.675 gives 2.68, -0.125 gives -0.13, 1.005 gives 1.01.
double roundCommercial(double value, int decimals);

// --- Dates and times ---------------------------------------------------------------------------

// The date part that VB gives a time without date (30.12.1899).
QDate vbZeroDate();

QString dateText(const QDate &date); // "dd.MM.yyyy"
QString timeText(const QTime &time); // "hh:mm:ss", 24 hours

// VB's CStr of a date-time value: "dd.MM.yyyy hh:mm:ss"; the date alone at midnight; the time
// alone when the date is VB's zero date (30.12.1899). An invalid value gives "".
QString dateTimeText(const QDateTime &value);

// VB's CStr of a truth value on a German system.
QString boolText(bool value); // "Wahr" / "Falsch"

// VB's CDate of German text: "d.M.yyyy" or "d.M.yy" (yy 00-29 is 20yy, 30-99 is 19yy), each
// optionally followed by a blank and "h:mm" or "h:mm:ss"; a time alone (on VB's zero date); and
// the ISO forms "yyyy-MM-dd[ hh:mm[:ss]]" that databases hand back. Blanks at both ends are
// ignored. No value for anything else, impossible dates (31.02.2024) included. Local time.
std::optional<QDateTime> CDate(const QString &text);

// VB's IsDate: true exactly when CDate gives a value.
bool IsDate(const QString &text);

} // namespace text
