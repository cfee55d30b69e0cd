#include "main/core/scanner_empfang.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <deque>

namespace Public {

namespace {

struct Wartender
{
    QString code;
    QPointer<forms::Form> fenster;
};

// Scans in the order they came, each handed over once nothing holds it.
std::deque<Wartender> &warteschlange()
{
    static std::deque<Wartender> w;
    return w;
}

bool in_arbeit = false; // a scan is being handled
bool nachholen_geplant = false;

QString verworfen_text(const QString &code)
{
    return QStringLiteral("Der gescannte Code ") + code
        + QStringLiteral(" wurde nicht übernommen, weil sein Fenster inzwischen geschlossen "
                         "wurde. Bitte scannen Sie ihn erneut.");
}

void uebergeben(const Wartender &w)
{
    auto *empfaenger = dynamic_cast<ScannerEmpfaenger *>(w.fenster.data());
    if (!empfaenger || !w.fenster->isLoaded()) {
        qWarning().noquote() << "Scannercode" << w.code
                             << "verworfen: sein Fenster wurde geschlossen, während er wartete";
        QApplication::beep();
        forms::MsgBox(verworfen_text(w.code), forms::vbExclamation);
        return;
    }
    QString kopie = w.code;
    try {
        empfaenger->serielle_scanner_daten_uebergabe(kopie);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Scannercode" << w.code << "in" << w.fenster->formName()
                             << "nicht verarbeitet:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Scannercode" << w.code << "in" << w.fenster->formName()
                             << "nicht verarbeitet";
    }
}

// Hands the waiting scans over one by one while no scan is being handled and no question,
// modal window or DoEvents is running: a scan never runs inside the code that waits there.
void nachholen()
{
    while (!in_arbeit && !forms::insideNestedLoop() && !warteschlange().empty()) {
        const Wartender w = warteschlange().front();
        warteschlange().pop_front();
        in_arbeit = true;
        const auto frei = qScopeGuard([] { in_arbeit = false; });
        uebergeben(w);
    }
}

// The last nested loop has ended, but the code that waited in it goes on: the waiting scans
// follow once it is done and the event loop runs again.
void nachholen_planen()
{
    if (nachholen_geplant || warteschlange().empty() || !QCoreApplication::instance())
        return;
    nachholen_geplant = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            nachholen_geplant = false;
            nachholen();
        },
        Qt::QueuedConnection);
}

} // namespace

bool scanner_code_zustellen(const QString &code, forms::Form *fenster)
{
    if (!dynamic_cast<ScannerEmpfaenger *>(fenster) || code.isEmpty())
        return false;
    static const bool angemeldet = [] {
        forms::setNestedLoopsEndedHandler(nachholen_planen);
        return true;
    }();
    Q_UNUSED(angemeldet);
    warteschlange().push_back({code, fenster});
    nachholen();
    return true;
}

QString artikel_benennen(const QString &nummer, const QString &bezeichnung, const QString &eingabe)
{
    QStringList teile;
    for (const QString &teil : {nummer.trimmed(), bezeichnung.trimmed()})
        if (!teil.isEmpty())
            teile << teil;
    return teile.isEmpty() ? eingabe.trimmed() : teile.join(QLatin1Char(' '));
}

} // namespace Public
