/*
 * Lays a report out over a copy of its data and brings the pages to a preview window, a printer, a
 * PDF file or an HTML file. Each of these runs through produce(), which builds the Paging, hands
 * page after page to a drawing callback and lets a time-out handler cancel between steps. The
 * preview alone keeps its Paging and paints single pages from it on demand; the other outputs lay
 * out afresh for their own paper. The report's own set-up runs once, at the first access that
 * needs it, so accessors call initialize() before they touch the layout.
 */
#include "platform/report/datareport.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"
#include "platform/forms/keys.h"
#include "platform/printing/printer.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QVBoxLayout>

namespace report {

namespace {

constexpr double twipsPerPixel = forms::twipsPerPixel;
const int zoomSteps[] = {50, 75, 100, 150, 200};

qint64 steadyMilliseconds()
{
    // One timer for the whole process, started at the first call. Only differences between two
    // readings mean anything.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// The paper of the preview and of exported files.
QSizeF a4Twips()
{
    // Portrait: 210 by 297 mm give about 11905.5 by 16837.8 twips.
    return QPageSize(QPageSize::A4).size(QPageSize::Millimeter) * (1440 / 25.4);
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

DataReport::DataReport(const Layout &layout, QWidget *parent)
    : forms::Form(parent)
    , cmd_Drucken(button(QStringLiteral("cmd_Drucken"), QStringLiteral("Drucken"), this))
    , cmd_Exportieren(
          button(QStringLiteral("cmd_Exportieren"), QStringLiteral("Exportieren"), this))
    , cmd_Seite_zurueck(button(QStringLiteral("cmd_Seite_zurueck"), QStringLiteral("<"), this))
    , cmd_Seite_vor(button(QStringLiteral("cmd_Seite_vor"), QStringLiteral(">"), this))
    , cbo_Zoom(new QComboBox(this))
    , lbl_Seite(new QLabel(this))
    , pic_Seite(new QLabel)
    , layout_(layout)
    , clock_(steadyMilliseconds)
    , scroll_(new QScrollArea(this))
{
    // Reports are windows of their own, never MDI children.
    setMdiChild(false);
    setKeyPreview(true);
    setObjectName(layout.name);
    setWindowTitle(layout.caption);

    cbo_Zoom->setObjectName(QStringLiteral("cbo_Zoom"));
    // The bare number goes in as item data, so previewZoom() need not parse the caption.
    for (const int zoom : zoomSteps)
        cbo_Zoom->addItem(QString::number(zoom) + QStringLiteral(" %"), zoom);
    // The third step, 100 %. Chosen before the signal is connected below, so it does not yet draw
    // a page.
    cbo_Zoom->setCurrentIndex(2);
    lbl_Seite->setObjectName(QStringLiteral("lbl_Seite"));
    pic_Seite->setObjectName(QStringLiteral("pic_Seite"));
    // The scroll area takes ownership, which is why pic_Seite was created without a parent.
    scroll_->setWidget(pic_Seite);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto *bar = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *> {
             cmd_Drucken, cmd_Exportieren, cmd_Seite_zurueck, lbl_Seite, cmd_Seite_vor, cbo_Zoom})
        bar->addWidget(w);
    bar->addStretch();
    auto *column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(scroll_);

    forms::onClick(cmd_Drucken, this, [this] { printFromPreview(); });
    forms::onClick(cmd_Exportieren, this, [this] { exportFromPreview(); });
    // May ask for a page before the first or, below, after the last; showPreviewPage() bounds the
    // index.
    forms::onClick(cmd_Seite_zurueck, this, [this] { showPreviewPage(previewPage_ - 1); });
    forms::onClick(cmd_Seite_vor, this, [this] { showPreviewPage(previewPage_ + 1); });
    forms::on(cbo_Zoom, &QComboBox::currentIndexChanged, this,
              [this] { showPreviewPage(previewPage_); });

    // Uses the layout as it was passed in; the report's set-up has not run yet and may still move
    // the window through the setters.
    setGeometry(forms::twipsRect(int(layout_.window.Left), int(layout_.window.Top),
                                 int(layout_.window.Width), int(layout_.window.Height)));
}

DataReport::~DataReport() = default;

void DataReport::initialize()
{
    if (initialized_)
        return;
    // Set first: the set-up touches the layout through the same members, and a set-up that
    // failed is not run again.
    initialized_ = true;
    DataReport_Initialize();
}

QString DataReport::Name() const
{
    // Does not start the set-up, unlike the other accessors.
    return layout_.name;
}

QString DataReport::Caption()
{
    initialize();
    return layout_.caption;
}

void DataReport::setCaption(const QString &caption)
{
    initialize();
    layout_.caption = caption;
    setWindowTitle(caption);
}

double DataReport::Left()
{
    initialize();
    // The stored twips, not the window's present place: moving the window by hand does not change
    // it.
    return layout_.window.Left;
}

void DataReport::setLeft(double twips)
{
    initialize();
    layout_.window.Left = twips;
    // The window goes to a whole pixel while the layout keeps the exact twips, so reading Left
    // back gives what was set.
    move(qRound(twips / twipsPerPixel), y());
}

double DataReport::Top()
{
    initialize();
    return layout_.window.Top;
}

void DataReport::setTop(double twips)
{
    initialize();
    layout_.window.Top = twips;
    move(x(), qRound(twips / twipsPerPixel));
}

double DataReport::Width()
{
    initialize();
    return layout_.window.Width;
}

void DataReport::setWidth(double twips)
{
    initialize();
    layout_.window.Width = twips;
    // The window keeps a usable size whatever the set-up computes.
    resize(qMax(200, qRound(twips / twipsPerPixel)), height());
}

double DataReport::Height()
{
    initialize();
    return layout_.window.Height;
}

void DataReport::setHeight(double twips)
{
    initialize();
    layout_.window.Height = twips;
    // Only the window is held to 150 pixels or more; Height() still returns the value given.
    resize(width(), qMax(150, qRound(twips / twipsPerPixel)));
}

Section &DataReport::Sections(const QString &name)
{
    // Runs first, so that what the caller changes in a section is not overwritten by the set-up.
    initialize();
    return layout_.Sections(name);
}

const Layout &DataReport::reportLayout()
{
    initialize();
    return layout_;
}

void DataReport::setDataSource(const ado::Recordset &recordset)
{
    initialize();
    // Checked before anything is replaced: after this error the earlier rows and preview are still
    // there.
    if (recordset.State() != ado::adStateOpen)
        throw Error(ado::hr::ObjectClosed,
                    QStringLiteral("Die Datenquelle des Berichts ") + layout_.name
                        + QStringLiteral(" ist geschlossen."));
    // Filled completely before it replaces rows_, so an error while reading leaves the old data in
    // place. Being a copy, it no longer needs the recordset.
    ado::ResultTable rows;
    rows.columns = recordset.columns();
    const qint64 count = recordset.RecordCount();
    rows.rows.reserve(count);
    for (qint64 r = 0; r < count; ++r) {
        QVector<QVariant> row;
        row.reserve(rows.columns.size());
        for (int c = 0; c < rows.columns.size(); ++c)
            row << recordset.value(r, c);
        rows.rows << row;
    }
    // The preview's pages refer to the rows they were laid out over.
    preview_.reset();
    rows_ = std::move(rows);
    // There is no paging at this point, so an open window turns empty and reads "Seite 0 von 0"
    // until Show() lays out again.
    if (isVisible())
        showPreviewPage(0);
}

void DataReport::setClock(Clock clock)
{
    // An empty function brings the default clock back. A clock must count milliseconds, as
    // produce() divides by 1000.
    clock_ = clock ? std::move(clock) : Clock(steadyMilliseconds);
}

int DataReport::pageCount() const
{
    // Pages of the last job that ran to its end; 0 while one is running and after a cancelled one.
    return lastPageCount_;
}

// Returns the finished paging, or null when the handler cancelled. An empty draw means layout
// only. Exceptions from draw pass through to the caller.
std::unique_ptr<Paging> DataReport::produce(int jobType, double portraitWidth,
                                            double portraitHeight,
                                            const std::function<void(const Paging &, int)> &draw)
{
    initialize();
    // A new number for each job, so a handler can tell one job from the next.
    const long cookie = nextCookie_++;
    const qint64 start = clock_();
    int reported = 0;
    // Every whole second is reported once, so a handler waiting for 30, 45 or 60 sees each.
    const auto checkpoint = [&]() {
        const qint64 elapsed = (clock_() - start) / 1000;
        // If the first check comes after 3.4 seconds, the handler is called with 1, 2 and 3 in a
        // row; a check at 3.9 seconds calls nothing. A cancel ends the loop at once, and the
        // remaining seconds go unreported.
        while (reported < elapsed) {
            ++reported;
            bool cancel = false;
            DataReport_ProcessingTimeout(reported, cancel, jobType, cookie);
            if (cancel)
                return false;
        }
        return true;
    };

    lastPageCount_ = 0;
    // Layout and drawing share one checkpoint, so the seconds run on from one to the other instead
    // of starting again.
    auto paging = std::make_unique<Paging>(
        layout_, rows_, PageSetup::fit(layout_, portraitWidth, portraitHeight), checkpoint);
    if (paging->cancelled())
        return nullptr;
    if (draw) {
        for (int page = 0; page < paging->pageCount(); ++page) {
            draw(*paging, page);
            // Also asked after the last page: a cancel there still drops the whole job.
            if (!checkpoint())
                return nullptr;
        }
    }
    lastPageCount_ = paging->pageCount();
    return paging;
}

bool DataReport::Show(forms::ShowMode mode)
{
    const QSizeF paper = a4Twips();
    auto paging = produce(rptAsyncPreview, paper.width(), paper.height(), {});
    if (!paging)
        return false;
    // Replaced only on success; a cancelled layout leaves the earlier preview usable.
    preview_ = std::move(paging);
    setWindowTitle(layout_.caption);
    showPreviewPage(0);
    forms::Form::Show(mode);
    return true;
}

bool DataReport::PrintReport(const QString &deviceName)
{
    initialize();
    // Throws PrintError when the printer does not exist, before any layout work is done.
    printing::Printer printer(deviceName);
    // The shorter side counts as the portrait width, whichever way the printer is set: a sheet
    // reported as 16838 by 11906 is passed on as 11906 by 16838.
    const double width = qMin(printer.PaperWidth(), printer.PaperHeight());
    const double height = qMax(printer.PaperWidth(), printer.PaperHeight());
    return output(printer, rptAsyncPrint, width, height);
}

bool DataReport::ExportReport(const QString &pdfPath)
{
    initialize();
    // Nothing is opened yet; the file is begun with the first page, and a cancelled export leaves
    // an existing one untouched.
    printing::Printer pdf = printing::Printer::pdfFile(pdfPath);
    const QSizeF paper = a4Twips();
    return output(pdf, rptAsyncExport, paper.width(), paper.height());
}

bool DataReport::ExportReportHTML(const QString &htmlPath)
{
    initialize();
    // Read once, so that all pages carry the same date even when the job runs past midnight.
    const QDate today = QDate::currentDate();
    QString body;
    const QSizeF paper = a4Twips();
    // The pages are gathered in memory and the file is opened only afterwards, so a cancel never
    // touches it.
    const auto paging =
        produce(rptAsyncExport, paper.width(), paper.height(),
                [&](const Paging &pages, int page) { body += pages.html(page, today); });
    if (!paging)
        return false;
    const QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>")
        + layout_.caption.toHtmlEscaped()
        + QStringLiteral("</title>\n<style>\n"
                         ".seite{position:relative;margin:0 auto 16px auto;background:#fff;"
                         "box-shadow:0 0 4px #888;overflow:hidden}\n"
                         ".bereich{position:absolute;overflow:hidden}\n"
                         ".bereich>*{position:absolute;margin:0;overflow:visible;"
                         "white-space:pre-wrap;line-height:1.15}\n"
                         "body{background:#ddd;margin:16px}\n</style>\n</head>\n<body>\n")
        + body + QStringLiteral("</body>\n</html>\n");
    QSaveFile file(htmlPath);
    // The first step that fails skips the rest; without a commit QSaveFile leaves an existing file
    // as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.commit())
        throw printing::PrintError(QStringLiteral("Die Datei ") + htmlPath
                                   + QStringLiteral(" konnte nicht geschrieben werden: ")
                                   + file.errorString());
    return true;
}

bool DataReport::output(printing::Printer &printer, int jobType, double portraitWidth,
                        double portraitHeight)
{
    const QDate today = QDate::currentDate();
    const auto paging =
        produce(jobType, portraitWidth, portraitHeight, [&](const Paging &pages, int page) {
            // The orientation is known only once the layout is done, and setOrientation() throws
            // while a job is open. It is therefore set on page 0, before paperPainter() opens the
            // job; each later page starts with NewPage().
            if (page == 0)
                printer.setOrientation(pages.setup().landscape ? printing::vbPRORLandscape
                                                               : printing::vbPRORPortrait);
            else
                printer.NewPage();
            pages.paint(printer.paperPainter(), page, today);
        });
    if (!paging) {
        // Has nothing to do when the cancel came during layout, as no page had opened the job. If
        // drawing throws instead, the caller's Printer discards the job when it is destroyed.
        printer.KillDoc();
        return false;
    }
    // Can still throw PrintError, since a PDF file is put in place only here.
    printer.EndDoc();
    return true;
}

int DataReport::previewZoom() const
{
    return cbo_Zoom->currentData().toInt();
}

void DataReport::showPreviewPage(int index)
{
    const int count = preview_ ? preview_->pageCount() : 0;
    // With 3 pages an index of 3 becomes 2 and -1 becomes 0. Without pages the inner qMax keeps
    // the upper bound at 0 and not -1.
    previewPage_ = qBound(0, index, qMax(0, count - 1));
    cmd_Seite_zurueck->setEnabled(previewPage_ > 0);
    cmd_Seite_vor->setEnabled(previewPage_ + 1 < count);
    lbl_Seite->setText(QStringLiteral("Seite ") + QString::number(count ? previewPage_ + 1 : 0)
                       + QStringLiteral(" von ") + QString::number(count));
    if (!count) {
        pic_Seite->clear();
        return;
    }
    // Pixels per twip: at 150 %, twipsPerPixel twips cover 1.5 pixels.
    const double scale = previewZoom() / 100.0 / twipsPerPixel;
    const PageSetup &paper = preview_->setup();
    QImage image(qRound(paper.paperWidth * scale), qRound(paper.paperHeight * scale),
                 QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is turned into a pixmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        preview_->paint(painter, previewPage_, QDate::currentDate());
    }
    pic_Seite->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not size its widget to the picture by itself, so a new zoom needs this.
    pic_Seite->resize(image.size());
}

void DataReport::printFromPreview()
{
    // An empty name means that no printer was chosen.
    const QString name = forms::dialogs().printer(printing::defaultPrinterName());
    if (name.isEmpty())
        return;
    try {
        // Lays the report out again for the chosen printer's paper, so page breaks can differ from
        // the preview. A cancelled job gives false and is passed over without a message.
        PrintReport(name);
    } catch (const printing::PrintError &error) {
        forms::MsgBox(error.description, forms::vbExclamation, QStringLiteral("Drucken"));
    }
}

void DataReport::exportFromPreview()
{
    QString path = forms::dialogs().saveFile({QStringLiteral("Exportieren"),
                                              QStringLiteral("PDF-Dateien (*.pdf)|*.pdf"), 1,
                                              QString(), layout_.name + QStringLiteral(".pdf")});
    if (path.isEmpty())
        return;
    // Done before the test for an existing file, so the question names the file that will really
    // be written: "Liste" becomes "Liste.pdf", while "Liste.PDF" stays.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (QFileInfo::exists(path)
        && forms::MsgBox(QStringLiteral("Die Datei ") + path
                             + QStringLiteral(" ist bereits vorhanden. Soll sie ersetzt werden?"),
                         forms::vbYesNo | forms::vbQuestion, QStringLiteral("Exportieren"))
            != forms::vbYes)
        return;
    try {
        ExportReport(path);
    } catch (const printing::PrintError &error) {
        forms::MsgBox(error.description, forms::vbExclamation, QStringLiteral("Exportieren"));
    }
}

void DataReport::Form_KeyDown(int &KeyCode, int Shift)
{
    // Only Escape without Shift, Ctrl or Alt closes the report; other keys go on unchanged.
    if (KeyCode != forms::vbKeyEscape || Shift != 0)
        return;
    KeyCode = 0;
    Unload(forms::vbFormControlMenu);
}

void DataReport::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    // Runs at each unload, whereas the set-up is not repeated: initialized_ stays set when the
    // report is shown again.
    DataReport_Terminate();
}

} // namespace report
