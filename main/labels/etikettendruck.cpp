#include "main/labels/etikettendruck.h"

#include "main/core/drucker.h"
#include "main/labels/etiketten_umgebung.h"
#include "platform/forms/forms.h"
#include "platform/printing/printer.h"

#include <QImage>
#include <QTextDocument>

namespace etiketten {

Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

double mm_zu_twips(double mm)
{
    return mm * 1440.0 / 25.4;
}

QString etikettendrucker_waehlen(const QString &name)
{
    if (name.isEmpty())
        return {};
    Public::drucker_setzen(name);
    return Public::aktueller_drucker();
}

void bild_drucken(const QString &drucker, const QImage &bild, double x_mm, double y_mm)
{
    printing::Printer p(drucker);
    p.PaintPicture(bild, mm_zu_twips(x_mm), mm_zu_twips(y_mm));
    p.EndDoc();
}

void text_drucken(const QString &drucker, const QTextDocument &seite, double x_mm)
{
    printing::Printer p(drucker);
    p.PrintDocument(seite, mm_zu_twips(x_mm), 0);
    p.EndDoc();
}

void druckfehler_melden(const QString &ursache, bool &gemeldet)
{
    qWarning("Etikettendruck: %s", qPrintable(ursache));
    if (gemeldet)
        return;
    gemeldet = true;
    forms::MsgBox(QStringLiteral("Der Druck konnte nicht ausgeführt werden."), forms::vbCritical,
                  QStringLiteral("Fehler beim Drucken"));
}

QString lesefehler_text(const QString &was, const QString &fehler)
{
    return was
        + QStringLiteral(" konnte nicht aus der Datenbank gelesen werden. Das Etikett wird nicht "
                         "gedruckt.\r\rFehler: ")
        + fehler;
}

void lesefehler_melden(const QString &was, const QString &fehler)
{
    forms::MsgBox(lesefehler_text(was, fehler), forms::vbExclamation,
                  QStringLiteral("Etikettendruck"));
}

} // namespace etiketten
