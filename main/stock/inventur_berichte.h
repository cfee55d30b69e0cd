#pragma once

// The three reports of the stock count: the difference list, the list of counted articles that
// are not in stock, and the stock list. All three share the header (company logo and address,
// inventory number and status) and the placing of their preview window and logo each time it
// becomes active.

#include "platform/report/datareport.h"

class Inventurbericht : public report::DataReport
{
    Q_OBJECT

public:
    explicit Inventurbericht(const report::Layout &layout);

    // Logo from the company's picture file, the company's address line, the inventory number as
    // typed and the inventory's status as stored. A part that cannot be filled keeps its design.
    void kopf_fuellen(const QString &inventur_nr_text, qint64 inventur);

protected:
    void DataReport_Initialize() override { }
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
    // Window at 0, 0, 12825 twips wide, 1900 twips lower than the main window; logo placed.
    void Form_Activate() override;
};

class datareport_Inventur_Ergebnis_001 : public Inventurbericht
{
    Q_OBJECT

public:
    datareport_Inventur_Ergebnis_001();
    static report::Layout layout();
};

// "datareport_Inventur_Ergebni_zuviel_gezählt_001"
class datareport_Inventur_Ergebni_zuviel_gezaehlt_001 : public Inventurbericht
{
    Q_OBJECT

public:
    datareport_Inventur_Ergebni_zuviel_gezaehlt_001();
    static report::Layout layout();
};

class datareport_Inventur_Lagerliste_001 : public Inventurbericht
{
    Q_OBJECT

public:
    datareport_Inventur_Lagerliste_001();
    static report::Layout layout();
};
