#pragma once

#include "ReportCanvas.h"

#include <QString>
#include <QVector>
#include <memory>
#include <vector>

class Report;
class QWidget;

// Where Report::preview goes: the modal print preview window (zoom, pages, print, save as PDF),
// or, in tests and headless runs, a recorder of the previewed pages. Printing at once, without
// a preview, goes through the same handler.
namespace ReportPreview {

class Handler {
public:
    virtual ~Handler() = default;
    virtual void preview(Report &report, QWidget *parent) = 0;
    // The workstation's default printer; false (after the error box) when nothing could be printed.
    virtual bool print(Report &report, QWidget *parent);
};

void show(Report &report, QWidget *parent = nullptr);
// Prints the report at once on the default printer.
bool printNow(Report &report, QWidget *parent = nullptr);
// The print preview window, the handler a program starts with.
std::unique_ptr<Handler> previewWindow();
// Replaces the handler; returns the previous one.
std::unique_ptr<Handler> setHandler(std::unique_ptr<Handler> handler);

// Keeps the title and the pages of each report it is asked to preview, and shows nothing.
class Recorder final : public Handler {
public:
    struct Preview {
        QString title;
        QVector<ReportPage> pages;
    };
    void preview(Report &report, QWidget *parent) override;
    bool print(Report &report, QWidget *parent) override;
    const std::vector<Preview> &previews() const { return m_previews; }
    // The reports printed at once, recorded the same way.
    const std::vector<Preview> &printed() const { return m_printed; }
    void clear() { m_previews.clear(); m_printed.clear(); }

    // Installs a new recorder as the handler and returns it.
    static Recorder &install();

private:
    std::vector<Preview> m_previews;
    std::vector<Preview> m_printed;
};

} // namespace ReportPreview
