/*
 * Moves values between the page's plain fields and a control through Qt's meta-object system,
 * without a cast to a widget class. seiteLaden reads through lesen and converts with wahrheit,
 * zahl or eintragZeigen; seiteAnwenden goes the opposite way through schreiben, zahlAnwenden and
 * eintragAnwenden. A failed read travels as an invalid QVariant and then an empty optional, and
 * the step that receives it changes nothing.
 */
#include "controls/progressbar/eigenschaftsseite.h"

#include "platform/text/vb.h"

#include <QMetaProperty>
#include <QVariant>
#include <optional>

namespace farbleiste {

namespace {

QObject *ersteAuswahl(const QList<QObject *> &auswahl)
{
    return auswahl.isEmpty() ? nullptr : auswahl.first();
}

// Only declared properties: setting an unknown name on a QObject would silently add one.
QMetaProperty eigenschaft(const QObject *control, const char *name)
{
    // metaObject() is virtual, so the lookup covers the object's real class and its bases.
    const QMetaObject *meta = control->metaObject();
    const int index = meta->indexOfProperty(name);
    return index < 0 ? QMetaProperty() : meta->property(index);
}

QVariant lesen(QObject *control, const char *name)
{
    // An unknown name yields a default QMetaProperty, which is neither readable nor writable; the
    // test below covers that case as well.
    const QMetaProperty p = eigenschaft(control, name);
    return p.isReadable() ? p.read(control) : QVariant();
}

void schreiben(QObject *control, const char *name, const QVariant &wert)
{
    const QMetaProperty p = eigenschaft(control, name);
    if (p.isWritable())
        p.write(control, wert);
}

std::optional<bool> wahrheit(const QVariant &v)
{
    // Without this test toBool() would turn an unreadable property into false and untick the box.
    if (!v.isValid() || !v.canConvert<bool>())
        return std::nullopt;
    return v.toBool();
}

std::optional<int> zahl(const QVariant &v)
{
    bool ok = false;
    // toInt() returns 0 on failure, so ok is what tells a real 0 from a value that is no number.
    const int i = v.toInt(&ok);
    return ok ? std::optional<int>(i) : std::nullopt;
}

void eintragZeigen(QString &feld, const QList<Listeneintrag> &eintraege, const QVariant &v)
{
    const auto wert = zahl(v);
    if (!wert)
        return;
    // Styling 3, for example, has no entry: the loop runs out and the field keeps its text.
    for (const Listeneintrag &e : eintraege)
        if (e.wert == *wert) {
            feld = e.text;
            return;
        }
}

void eintragAnwenden(QObject *control, const char *name, const QList<Listeneintrag> &eintraege,
                     const QString &feld)
{
    // The number comes from the entry, not from its position: "4 - User" sits at index 3 but
    // writes 4. An empty field matches no entry and writes nothing.
    for (const Listeneintrag &e : eintraege)
        if (e.text == feld) {
            schreiben(control, name, e.wert);
            return;
        }
}

void zahlAnwenden(QObject *control, const char *name, const QString &feld)
{
    if (const auto wert = text::CLng(feld))
        schreiben(control, name, int(*wert));
}

} // namespace

const QList<Listeneintrag> &stylingEintraege()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<Listeneintrag> eintraege {
        {QStringLiteral("0 - Normal"), 0},   {QStringLiteral("1 - GreenRed"), 1},
        {QStringLiteral("2 - RedGreen"), 2}, {QStringLiteral("4 - User"), 4},
        {QStringLiteral("5 - Picture"), 5},
    };
    return eintraege;
}

const QList<Listeneintrag> &userStyleEintraege()
{
    static const QList<Listeneintrag> eintraege {
        {QStringLiteral("0 - Horizontal"), 0},
        {QStringLiteral("1 - Vertical"), 1},
    };
    return eintraege;
}

void seiteLaden(Seitenfelder &felder, const QList<QObject *> &auswahl)
{
    QObject *control = ersteAuswahl(auswahl);
    // With nothing selected the fields keep what they held before.
    if (!control)
        return;
    if (const auto an = wahrheit(lesen(control, "Percentage")))
        felder.percentage = *an;
    if (const auto an = wahrheit(lesen(control, "Enabled")))
        felder.enabled = *an;
    if (const auto wert = zahl(lesen(control, "Value")))
        felder.value = QString::number(*wert);
    if (const auto wert = zahl(lesen(control, "MAX")))
        felder.max = QString::number(*wert);
    eintragZeigen(felder.styling, stylingEintraege(), lesen(control, "Styling"));
    eintragZeigen(felder.userStyle, userStyleEintraege(), lesen(control, "UserStyle"));
}

void seiteAnwenden(const Seitenfelder &felder, const QList<QObject *> &auswahl)
{
    QObject *control = ersteAuswahl(auswahl);
    if (!control)
        return;
    schreiben(control, "Percentage", felder.percentage);
    schreiben(control, "Enabled", felder.enabled);
    zahlAnwenden(control, "Value", felder.value);
    zahlAnwenden(control, "MAX", felder.max);
    eintragAnwenden(control, "Styling", stylingEintraege(), felder.styling);
    eintragAnwenden(control, "UserStyle", userStyleEintraege(), felder.userStyle);
}

} // namespace farbleiste
