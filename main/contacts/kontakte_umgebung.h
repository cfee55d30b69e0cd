#pragma once

// What the contacts windows read of the main program, set by the shell at start.

#include "platform/ado/recordset.h"
#include "platform/capi/capi.h"

#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace kontakte {

struct Umgebung
{
    // The folder of the current skin's pictures, ending with "/" ("" before the log-in).
    std::function<QString()> skin;
    // The caller of an incoming call to the main window, which looks the customer up.
    std::function<void(const QString &anrufer)> anrufer_melden;
    // modul_pw_pruefen of a right ("PW_Kundenverwaltung").
    std::function<bool(const QString &recht)> recht_pruefen;
    // The customer window, searched by the first telephone number.
    std::function<void(const QString &nummer)> kunde_nach_telefon_zeigen;
    // The logged-on operator's employee ID (0 for nobody).
    std::function<qint64()> bediener_id;
    // The customer search for a caller window, shown modally; a search column and text when
    // given.
    std::function<void(const QString &aufrufer, const QString &spalte, const QString &text)>
        kundensuche_zeigen;
    // The letter editor with its template files, writing for the customer (0: none).
    std::function<void(qint64 kunde)> texteditor_zeigen;
    // The customer window on the customer with this ID (0: a new customer), its boxes (by the
    // customer window's index) then written with these texts.
    std::function<void(qint64 id, const QMap<int, QString> &felder)> kunde_bearbeiten;
    // The main window's task-bar button of a window, added and removed.
    std::function<void(const QString &fenster)> taskmanager, task_kill;
    // The CAPI interface of this workstation; nullptr when there is none.
    std::function<std::unique_ptr<capi::Schnittstelle>()> capi_oeffnen = capi::libcapi20_oeffnen;
};
Umgebung &umgebung();

// The rows of a list query on the configured kind; nothing when it fails (logged for the window).
std::optional<ado::Recordset> liste_oeffnen(const QString &sql, const QVariantList &werte,
                                            const QString &fenster);

} // namespace kontakte
