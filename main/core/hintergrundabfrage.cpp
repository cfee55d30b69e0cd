#include "main/core/hintergrundabfrage.h"

#include "platform/forms/dialogs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

namespace Public {

// One read: what the thread made, handed over after the thread finished.
struct Hintergrundabfrage::Lauf
{
    Leser lesen;
    Empfang empfang;
    Verbindungsziel ziel;
    std::shared_ptr<ado::CancelToken> abbruch = std::make_shared<ado::CancelToken>();
    ado::Recordset zeilen;
    QString fehler;
    bool verworfen = false;
};

Hintergrundabfrage::Hintergrundabfrage(QObject *parent)
    : QObject(parent)
{ }

Hintergrundabfrage::~Hintergrundabfrage()
{
    // Waited for here in any case, so stopped at once.
    if (lauf_) {
        lauf_->verworfen = true;
        lauf_->abbruch->cancel();
        lauf_.reset();
    }
    for (QThread *t : std::as_const(threads_)) {
        t->wait();
        delete t;
    }
}

void Hintergrundabfrage::starten(Leser lesen, Empfang empfang)
{
    verwerfen();
    auto lauf = std::make_shared<Lauf>();
    lauf->lesen = std::move(lesen);
    lauf->empfang = std::move(empfang);
    lauf->ziel = verbindungsziel();
    lauf_ = lauf;
    const bool gleich_wieder = zuletzt_.isValid() && zuletzt_.elapsed() < pause_ms;
    zuletzt_.start();
    if (!gleich_wieder) {
        beginnen(lauf);
        return;
    }
    QTimer::singleShot(pause_ms, this, [this, lauf] {
        if (!lauf->verworfen)
            beginnen(lauf);
    });
}

void Hintergrundabfrage::beginnen(const std::shared_ptr<Lauf> &lauf)
{
    QThread *t = QThread::create([lauf] {
        try {
            const ado::CancelScope scope(lauf->abbruch);
            ado::Connection verbindung;
            verbindung_oeffnen(verbindung, lauf->ziel, true);
            lauf->zeilen = lauf->lesen(verbindung);
        } catch (const ado::Error &e) {
            lauf->fehler = e.description;
        } catch (const std::exception &e) {
            lauf->fehler = QString::fromLocal8Bit(e.what());
        }
        if (lauf->abbruch->cancelled()) {
            // Dropped: what it read or why it failed goes nowhere.
            qInfo().noquote() << "Hintergrundabfrage abgebrochen";
            lauf->zeilen = {};
            lauf->fehler.clear();
        }
        // The thread's sessions close with it.
        ado::pool::releaseIdle();
    });
    threads_ << t;
    // Queued to this object's thread; gone with this object.
    connect(t, &QThread::finished, this, [this, t, lauf] {
        threads_.removeOne(t);
        t->deleteLater();
        if (lauf->verworfen)
            return;
        if (lauf_ == lauf)
            lauf_.reset();
        if (!lauf->fehler.isEmpty())
            qWarning().noquote() << "Hintergrundabfrage:" << lauf->fehler;
        lauf->empfang(lauf->zeilen, lauf->fehler);
    });
    t->start();
}

void Hintergrundabfrage::verwerfen()
{
    if (!lauf_)
        return;
    lauf_->verworfen = true;
    // Stopping a statement on the server takes a connection of its own: not in the window's
    // thread, so a new search typed while the last one still reads does not wait for it.
    QThreadPool::globalInstance()->start([abbruch = lauf_->abbruch] { abbruch->cancel(); });
    lauf_.reset();
}

bool Hintergrundabfrage::laeuft() const
{
    return lauf_ != nullptr;
}

void Hintergrundabfrage::abwarten()
{
    const forms::NestedLoop ereignisse;
    while (laeuft())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

} // namespace Public
