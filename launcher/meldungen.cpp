/*
 * Shows the launcher's messages and questions in modal Qt boxes, each text passing through zeilen
 * first.
 */
#include "launcher/meldungen.h"

#include <QMessageBox>

namespace neulader {

namespace {

QString zeilen(const QString &text)
{
    // Each CR is replaced on its own, so a CR LF pair would give two line breaks.
    QString t = text;
    return t.replace(QChar(13), QChar(10));
}

} // namespace

void QtMeldungen::zeigen(Art art, const QString &titel, const QString &text)
{
    QMessageBox box(m_eltern);
    box.setWindowTitle(titel);
    box.setText(zeilen(text));
    box.setIcon(art == Art::Information    ? QMessageBox::Information
                    : art == Art::Kritisch ? QMessageBox::Critical
                                           : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtMeldungen::wiederholen(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), zeilen(text),
                    QMessageBox::Retry | QMessageBox::Cancel, m_eltern);
    // Closing the box with Escape counts as Cancel and gives false; in jaNein it counts as No.
    return box.exec() == QMessageBox::Retry;
}

bool QtMeldungen::jaNein(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), zeilen(text),
                    QMessageBox::Yes | QMessageBox::No, m_eltern);
    return box.exec() == QMessageBox::Yes;
}

} // namespace neulader
