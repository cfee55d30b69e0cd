#pragma once

// Shared by the rich-text tests: short descriptions of character and paragraph formats, so a
// table can say what a character should look like in one string.

#include "platform/richtext/richtextbox.h"

#include <QColor>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace richtexttest {

// Table rows print as their name.
template<class Case>
requires requires(const Case &c)
{
    c.name;
}
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// "Arial 10 b i u s sup fg=#ff0000 bg=#0000ff": family ("-" for the default), points, switches.
inline QString look(const QTextCharFormat &f)
{
    const QStringList families = f.fontFamilies().toStringList();
    QStringList parts = {families.isEmpty() ? QStringLiteral("-") : families.first(),
                         QString::number(f.fontPointSize())};
    if (f.fontWeight() > QFont::Medium)
        parts << QStringLiteral("b");
    if (f.fontItalic())
        parts << QStringLiteral("i");
    if (f.fontUnderline())
        parts << QStringLiteral("u");
    if (f.fontStrikeOut())
        parts << QStringLiteral("s");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("sup");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        parts << QStringLiteral("fg=") + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        parts << QStringLiteral("bg=") + f.background().color().name();
    return parts.join(u' ');
}

// The look of the first occurrence of `text` in the document.
inline QString lookOf(const QTextDocument &doc, const QString &text)
{
    const QTextCursor found = doc.find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return QStringLiteral("(nicht gefunden: ") + text + u')';
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(found.selectionStart() + 1);
    return look(c.charFormat());
}

// "c li=720 ri=360 fi=-360 sb=120 sa=240 tabs=L1440,R4320" of one paragraph, in twips.
inline QString paragraphLook(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    QStringList parts = {(a & Qt::AlignRight)         ? QStringLiteral("r")
                             : (a & Qt::AlignHCenter) ? QStringLiteral("c")
                             : (a & Qt::AlignJustify) ? QStringLiteral("j")
                                                      : QStringLiteral("l")};
    const auto twips = [](qreal px) {
        return QString::number(qRound(px * 15));
    };
    if (f.leftMargin() != 0)
        parts << QStringLiteral("li=") + twips(f.leftMargin());
    if (f.rightMargin() != 0)
        parts << QStringLiteral("ri=") + twips(f.rightMargin());
    if (f.textIndent() != 0)
        parts << QStringLiteral("fi=") + twips(f.textIndent());
    if (f.topMargin() != 0)
        parts << QStringLiteral("sb=") + twips(f.topMargin());
    if (f.bottomMargin() != 0)
        parts << QStringLiteral("sa=") + twips(f.bottomMargin());
    QStringList tabs;
    for (const QTextOption::Tab &tab : f.tabPositions()) {
        const char *kind = tab.type == QTextOption::RightTab ? "R"
            : tab.type == QTextOption::CenterTab             ? "C"
            : tab.type == QTextOption::DelimiterTab          ? "D"
                                                             : "L";
        tabs << QString::fromLatin1(kind) + twips(tab.position);
    }
    if (!tabs.isEmpty())
        parts << QStringLiteral("tabs=") + tabs.join(u',');
    return parts.join(u' ');
}

inline QString paragraphLook(const QTextDocument &doc, int number)
{
    return paragraphLook(doc.findBlockByNumber(number));
}

} // namespace richtexttest
