#pragma once

// The rich-text box of the windows (VB's RichTextBox): a QTextEdit that loads and saves RTF and
// plain text files and offers the members the windows use, under their VB names. Its document
// is our RTF reader's and writer's (rtf.h), so the files stay readable by WordPad-like programs.
//
// Text and positions. `Text` shows every paragraph end and every line break as CR LF; writing
// `Text` takes CR LF, a lone CR and a lone LF each as one paragraph end, so the CR or LF the
// windows append come back as CR LF. `SelStart`, `SelLength` and `SelText` count in the same
// characters as `Text` (a line end is two), so Mid(Text, SelStart + 1, SelLength) = SelText.
// Positions past the end are clamped; one inside a CR LF counts as the place before it.
//
// Formats of the selection. `SelBold` and the other switches read true only when the whole
// selection has the format (VB's Null, a mixed selection, reads false); without a selection they
// read and set the format of the text typed next. `SelFontName` reads "" and `SelFontSize` 0
// for a selection of mixed fonts or sizes, `SelAlignment` -1 for mixed paragraphs.
//
// Files. LoadFile and SaveFile throw FileError (VB's error number, a German description) when
// the file cannot be read or written; catch it where the window reports or skips the failure.
// A file loaded as RTF that is no RTF (plain text, an empty file) shows as plain text, as the
// windows expect of their documents; plain text files are read as UTF-8 when they are valid
// UTF-8 with a byte order mark or non-ASCII characters, else as Windows-1252, and written as
// Windows-1252 with CR LF.

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>
#include <stdexcept>

class QMimeData;
class QTextDocument;

namespace richtext {

// LoadFile/SaveFile kinds, VB's values.
enum FileKind { rtfRTF = 0, rtfText = 1 };

// SelAlignment values, VB's.
enum Alignment { rtfLeft = 0, rtfRight = 1, rtfCenter = 2 };

inline constexpr int errFileNotFound = 53; // VB: file not found
inline constexpr int errFileAccess = 75; // VB: path/file access error

// A file the box could not read or write. description() is German, for the window's message;
// the precise cause goes to the log.
class FileError : public std::runtime_error
{
public:
    FileError(int number, const QString &description);

    int number() const { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};

class RichTextBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichTextBox(QWidget *parent = nullptr);

    // Replaces the content with the file. Throws FileError.
    void LoadFile(const QString &path, FileKind kind = rtfRTF);
    // Writes the content (RTF, or the plain Text as Windows-1252), replacing the file only when
    // complete. Throws FileError.
    void SaveFile(const QString &path, FileKind kind = rtfRTF) const;

    // The whole text; writing it replaces the content by plain text in the box's font. Hides
    // QTextEdit::setText, which would guess at HTML.
    QString Text() const;
    void setText(const QString &text);
    // The whole content as RTF; writing text that is no RTF sets it as plain Text.
    QString TextRTF() const;
    void setTextRTF(const QString &rtf);

    int SelStart() const;
    void setSelStart(int start); // also empties the selection, as in VB
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    // Replaces the selection (or inserts at the caret) with plain text in the format of the
    // selection's first character.
    void setSelText(const QString &text);
    QString SelRTF() const;
    // Replaces the selection with an RTF document, its formats kept; text that is no RTF is
    // inserted as by setSelText.
    void setSelRTF(const QString &rtf);

    bool SelBold() const;
    void setSelBold(bool on);
    bool SelItalic() const;
    void setSelItalic(bool on);
    bool SelUnderline() const;
    void setSelUnderline(bool on);
    bool SelStrikeThru() const;
    void setSelStrikeThru(bool on);
    QString SelFontName() const;
    void setSelFontName(const QString &name);
    double SelFontSize() const;
    void setSelFontSize(double points); // sizes outside 1 to 1638 points change nothing
    int SelAlignment() const; // rtfLeft, rtfRight, rtfCenter (justified reads rtfLeft)
    void setSelAlignment(int alignment); // other values change nothing
    // Left indent of the selection's paragraphs in twips; -1 when they differ.
    int SelIndent() const;
    void setSelIndent(int twips);

    // The box's font (VB's Font.Name, Font.Size): setting it changes all text and the default.
    QString FontName() const;
    void setFontName(const QString &name);
    double FontSize() const;
    void setFontSize(double points);

    // Read-only for the user; selecting and copying still work. Code may still change the text.
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked);

    // Replaces every occurrence of `find` (case-sensitive, left to right; what was put in is not
    // searched again) by `value` as plain text in the format of the occurrence's first character,
    // so a placeholder such as "<<Rechnungs_Nr>>" keeps its look. Returns the number replaced.
    int replaceText(const QString &find, const QString &value);

protected:
    // The clipboard carries RTF both ways (WordPad and office programs read and offer it); other
    // rich formats are pasted as plain text.
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int textIndex(int position) const;
    int documentPosition(int index) const;
    QList<QTextCharFormat> selectedFormats() const;
    QTextCharFormat formatAt(int position) const;
    void insertDocument(const QTextDocument &part);
    QByteArray selectionRtf() const;
};

} // namespace richtext
