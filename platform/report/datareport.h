#pragma once

// VB's DataReport: a report object made from a designer's stored layout, which adapts its layout
// in DataReport_Initialize, takes a record set as its data source and is previewed (modal or
// not), printed on a named printer or exported to PDF.
//
// A designer derives from DataReport, passes its layout to the constructor and overrides the
// events it answers:
//
//     class DataReport_Liste : public report::DataReport
//     {
//     public:
//         DataReport_Liste() : DataReport(layout()) {}
//         static report::Layout layout();   // the sections and controls, as tables
//     protected:
//         void DataReport_Initialize() override;   // the set-up
//         void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType,
//                                           long Cookie) override;
//     };
//
//     auto *liste = forms::instance<DataReport_Liste>();    // a default instance, as in VB
//     liste->Sections("Kopf").Controls("Titel").setCaption("...");  // Initialize ran first
//     liste->setDataSource(recordset);
//     liste->Show(forms::vbModal);
//
// Initialize runs once, at the first touch of the report's layout, data source or output (not
// in the constructor, where the designer's overrides are not there yet); an error it throws
// goes to the code that made that touch, and what it set before stays set. Terminate runs when
// the report is unloaded. A report that is shown lives on the heap, as every form does.

#include "platform/ado/recordset.h"
#include "platform/forms/form.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace printing {
class Printer;
}

namespace report {

// The kind of job ProcessingTimeout reports, with VB's numbers.
enum JobType : int { rptAsyncPreview = 0, rptAsyncPrint = 1, rptAsyncExport = 2 };

class DataReport : public forms::Form
{
    Q_OBJECT

public:
    explicit DataReport(const Layout &layout, QWidget *parent = nullptr);
    ~DataReport() override;

    // The designer's name (DataReport_Angebot_001).
    QString Name() const;
    // The preview window's caption.
    QString Caption();
    void setCaption(const QString &caption);
    // The preview window's place and size in twips.
    double Left();
    void setLeft(double twips);
    double Top();
    void setTop(double twips);
    double Width();
    void setWidth(double twips);
    double Height();
    void setHeight(double twips);

    // A section by name; error 9 (report::Error) when the layout has none.
    Section &Sections(const QString &name);
    // The layout as the report has it now (after Initialize and the caller's changes).
    const Layout &reportLayout();

    // The rows to print: a copy of the record set's rows, taken now (the record set may be
    // closed afterwards). A closed record set is error 3704.
    void setDataSource(const ado::Recordset &recordset);

    // Produces the report and shows it in the preview window; modal: returns when the window is
    // closed. False when the job was cancelled in ProcessingTimeout: nothing is shown then.
    bool Show(forms::ShowMode mode = forms::vbModeless);
    // Prints all pages on the printer of that device name ("" is the system's default printer),
    // without a dialog. False when the job was cancelled: nothing is printed then. A printer
    // that is not installed or refuses the job throws printing::PrintError.
    bool PrintReport(const QString &deviceName = {});
    // Writes all pages to a PDF file, replacing one of that name. False when the job was
    // cancelled: the file is then neither written nor changed. A file that cannot be written
    // throws printing::PrintError.
    bool ExportReport(const QString &pdfPath);
    // The same as one HTML file (UTF-8, pictures embedded), replacing one of that name; VB's
    // export in the built-in HTML format. Throws printing::PrintError when it cannot be written.
    bool ExportReportHTML(const QString &htmlPath);

    // The pages of the last produced job (preview, print or export).
    int pageCount() const;

    // The clock ProcessingTimeout counts seconds with, in milliseconds (tests give their own,
    // so no test waits real seconds).
    using Clock = std::function<qint64()>;
    void setClock(Clock clock);

    // The preview window's controls, named for tests.
    QPushButton *cmd_Drucken;
    QPushButton *cmd_Exportieren;
    QPushButton *cmd_Seite_zurueck;
    QPushButton *cmd_Seite_vor;
    QComboBox *cbo_Zoom;
    QLabel *lbl_Seite;
    QLabel *pic_Seite;
    // The page the preview shows (0-based) and its zoom in per cent.
    int previewPage() const { return previewPage_; }
    int previewZoom() const;

protected:
    virtual void DataReport_Initialize() { }
    virtual void DataReport_Terminate() { }
    // Raised once for every whole second the job has run, with that number of seconds, while
    // the report is produced, printed or exported; setting Cancel stops the job.
    virtual void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie)
    {
        Q_UNUSED(Seconds);
        Q_UNUSED(Cancel);
        Q_UNUSED(JobType);
        Q_UNUSED(Cookie);
    }

    void Form_Unload(bool &cancel) override;
    // Escape closes the preview, as the close button does.
    void Form_KeyDown(int &KeyCode, int Shift) override;

private:
    void initialize();
    // Lays the pages out on paper of that size and hands each to draw, raising
    // ProcessingTimeout on the way; null when the job was cancelled.
    std::unique_ptr<Paging> produce(int jobType, double portraitWidth, double portraitHeight,
                                    const std::function<void(const Paging &, int)> &draw);
    bool output(printing::Printer &printer, int jobType, double portraitWidth,
                double portraitHeight);
    void showPreviewPage(int index);
    void printFromPreview();
    void exportFromPreview();

    Layout layout_;
    ado::ResultTable rows_;
    std::unique_ptr<Paging> preview_; // the pages the preview window shows
    int lastPageCount_ = 0;
    Clock clock_;
    bool initialized_ = false;
    long nextCookie_ = 1;
    int previewPage_ = 0;
    QScrollArea *scroll_;
};

} // namespace report
