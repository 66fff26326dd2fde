/*
 * Sends report previews and immediate printing to one replaceable handler, which starts as the
 * print preview window; show and printNow forward to it, and setHandler or Recorder::install swap
 * in another. The preview window sets the printer up from the report's page size and orientation
 * with zero margins. It lets the dialog call Report::print whenever it needs pages, and adds a
 * toolbar action that writes the report to PDF.
 */
#include "ReportPreview.h"

#include "Messages.h"
#include "Report.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>

namespace ReportPreview {
namespace {

class PreviewWindow final : public Handler {
public:
    void preview(Report &report, QWidget *parent) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setPageLayout(QPageLayout(report.pageSize(), report.orientation(), QMarginsF(0, 0, 0, 0),
                                          QPageLayout::Millimeter));
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(report.title().isEmpty() ? QStringLiteral("Visualização de impressão") : report.title());
        // The dialog asks again on each repaint and the report draws its pages anew; capturing the
        // report by reference holds because exec blocks until the dialog closes.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&report](QPrinter *target) { report.print(*target); });
        // Only the first tool bar found gets the action; without one the preview still works, just
        // without saving to PDF.
        if (QToolBar *toolBar = dialog.findChild<QToolBar *>()) {
            QAction *savePdf = toolBar->addAction(dialog.style()->standardIcon(QStyle::SP_DialogSaveButton),
                                                  QStringLiteral("Salvar em PDF"));
            savePdf->setObjectName(QStringLiteral("acSalvarPdf"));
            QObject::connect(savePdf, &QAction::triggered, &dialog, [&report, &dialog] { saveAsPdf(report, &dialog); });
        }
        // The whole screen also where no window manager maximises windows.
        if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
            dialog.setGeometry(screen->availableGeometry());
        dialog.setWindowState(Qt::WindowMaximized);
        dialog.exec();
    }

private:
    static void saveAsPdf(Report &report, QWidget *parent)
    {
        QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar em PDF"), report.title(),
                                                    QStringLiteral("Documentos PDF (*.pdf)"));
        // An empty path means the user cancelled the file dialog.
        if (path.isEmpty())
            return;
        // "relatorio" becomes "relatorio.pdf", while "X.PDF" is kept as it is.
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QLatin1String(".pdf");
        QString error;
        if (!report.writePdf(path, &error))
            Messages::error(error);
    }
};

std::unique_ptr<Handler> &current()
{
    // Built on first use; returning the reference lets setHandler swap the handler in place.
    static std::unique_ptr<Handler> handler = previewWindow();
    return handler;
}

} // namespace

bool Handler::print(Report &report, QWidget *)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(report.pageSize(), report.orientation(), QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
    // An unusable printer and a failed print end in the same message and the same false.
    if (!printer.isValid() || !report.print(printer)) {
        Messages::error(QStringLiteral("Não foi possível imprimir \"%1\": verifique a impressora padrão.")
                            .arg(report.title().isEmpty() ? QStringLiteral("o relatório") : report.title()));
        return false;
    }
    return true;
}

void show(Report &report, QWidget *parent) { current()->preview(report, parent); }

bool printNow(Report &report, QWidget *parent) { return current()->print(report, parent); }

std::unique_ptr<Handler> previewWindow() { return std::make_unique<PreviewWindow>(); }

std::unique_ptr<Handler> setHandler(std::unique_ptr<Handler> handler)
{
    std::swap(current(), handler);
    return handler;
}

void Recorder::preview(Report &report, QWidget *) { m_previews.push_back({report.title(), report.pages()}); }

bool Recorder::print(Report &report, QWidget *)
{
    // Nothing reaches a printer, so recording counts as success.
    m_printed.push_back({report.title(), report.pages()});
    return true;
}

Recorder &Recorder::install()
{
    auto recorder = std::make_unique<Recorder>();
    // Taken before ownership moves; it stays valid until another handler replaces this recorder.
    Recorder &installed = *recorder;
    setHandler(std::move(recorder));
    return installed;
}

} // namespace ReportPreview
