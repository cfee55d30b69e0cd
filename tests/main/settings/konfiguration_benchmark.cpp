// The settings window's traffic with config.ini: its load reads about 200 keys, its save writes
// about 170 keys and one print-form section of 70 keys, on a file with the 15 form sections
// (about 58 KB). "raw" is one read of the file, and one read plus one replacement.

#include "main/settings/druckformular.h"
#include "platform/ini/ini.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A config.ini as a shop's file looks after some years: the program keys and every form section.
QString datei_anlegen(const QTemporaryDir &ordner)
{
    // The path lies inside the caller's QTemporaryDir, whose destructor deletes the folder, so the
    // caller must keep ordner alive for as long as it uses the returned path.
    const QString pfad = ordner.filePath(QStringLiteral("config.ini"));
    ini::Batch b(pfad);
    // Odd numbers go to Programmeinstellungen and even ones to Kasse, 85 keys each: Schluessel_3
    // lands in the first section, Schluessel_4 in the second.
    for (int i = 0; i < 170; ++i)
        b.set(i % 2 ? QStringLiteral("Programmeinstellungen") : QStringLiteral("Kasse"),
              QStringLiteral("Schluessel_%1").arg(i), QStringLiteral("Wert %1").arg(i));
    for (const QString &formular : druckform::formulare()) {
        druckform::Layout l;
        for (auto &t : l.fuss)
            t = QStringLiteral("Bankverbindung: Musterbank, IBAN DE00 1234 5678 9012 3456 78, "
                               "BIC MUSTDEFFXXX, Geschäftsführer: Anna Huber");
        for (auto &t : l.kopf)
            t = QStringLiteral(
                "vielen Dank für Ihre Bestellung. Vereinbarungsgemäß erlaube ich mir "
                "folgende Leistungen in Rechnung zu stellen.");
        // The numbers differ per column, so column 2 becomes "Titel 2", "Feld_2", 1000, 480.
        for (int i = 0; i < druckform::spalten; ++i)
            l.spalte[std::size_t(i)] = {QStringLiteral("Titel %1").arg(i),
                                        QStringLiteral("Feld_%1").arg(i), 500 * i, 480};
        druckform::schreiben(b, formular, l);
    }
    b.commit();
    return pfad;
}

void BM_LadenRaw(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = datei_anlegen(ordner);
    // The file is built before the loop, so its cost stays out of the measured time.
    for (auto _ : state) {
        QFile f(pfad);
        f.open(QIODevice::ReadOnly);
        // Without this the compiler could treat the unused result as dead and drop work that is to
        // be measured.
        benchmark::DoNotOptimize(f.readAll());
    }
}
BENCHMARK(BM_LadenRaw)->Name("konfiguration_laden/raw")->Unit(benchmark::kMillisecond);

void BM_Laden(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = datei_anlegen(ordner);
    for (auto _ : state) {
        // Built anew in each round, so the time covers constructing the snapshot as well as the
        // lookups.
        const ini::Snapshot s(pfad);
        // The section holds the odd numbers below 170, so the lookups mix keys that are present
        // with keys that are absent.
        for (int i = 0; i < 200; ++i)
            benchmark::DoNotOptimize(s.value(QStringLiteral("Programmeinstellungen"),
                                             QStringLiteral("Schluessel_%1").arg(i)));
    }
}
BENCHMARK(BM_Laden)->Name("konfiguration_laden/vexa")->Unit(benchmark::kMillisecond);

void BM_SpeichernRaw(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = datei_anlegen(ordner);
    for (auto _ : state) {
        QFile f(pfad);
        f.open(QIODevice::ReadOnly);
        const QByteArray inhalt = f.readAll();
        // Closed before the replacement, since some platforms refuse to rename onto a file that is
        // still open.
        f.close();
        // QSaveFile writes to a temporary file and puts it in place of the target on commit, so
        // the old content stands until then.
        QSaveFile ziel(pfad);
        ziel.open(QIODevice::WriteOnly);
        ziel.write(inhalt);
        ziel.commit();
    }
}
BENCHMARK(BM_SpeichernRaw)->Name("konfiguration_speichern/raw")->Unit(benchmark::kMillisecond);

void BM_Speichern(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = datei_anlegen(ordner);
    int runde = 0;
    for (auto _ : state) {
        ini::Batch b(pfad);
        // The round number becomes the value of the 170 keys and of one head line, so each save
        // carries values that differ from those in the file.
        ++runde;
        for (int i = 0; i < 170; ++i)
            b.set(i % 2 ? QStringLiteral("Programmeinstellungen") : QStringLiteral("Kasse"),
                  QStringLiteral("Schluessel_%1").arg(i), QString::number(runde));
        druckform::Layout l;
        l.kopf[1] = QString::number(runde);
        druckform::schreiben(b, QStringLiteral("Rechnung_001"), l);
        b.commit();
    }
}
BENCHMARK(BM_Speichern)->Name("konfiguration_speichern/vexa")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
