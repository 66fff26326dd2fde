#pragma once

#include "ReportCanvas.h"

#include <QString>
#include <QVector>
#include <memory>
#include <vector>

class Report;
class QWidget;

// Where Report::preview goes: the modal print preview window (zoom, pages, print, save as PDF),
// or, in tests and headless runs, a recorder of the previewed pages.
namespace ReportPreview {

class Handler {
public:
    virtual ~Handler() = default;
    virtual void preview(Report &report, QWidget *parent) = 0;
};

void show(Report &report, QWidget *parent = nullptr);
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
    const std::vector<Preview> &previews() const { return m_previews; }
    void clear() { m_previews.clear(); }

    // Installs a new recorder as the handler and returns it.
    static Recorder &install();

private:
    std::vector<Preview> m_previews;
};

} // namespace ReportPreview
