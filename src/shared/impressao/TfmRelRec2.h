#pragma once

#include "impressao/LayoutRecibo.h"

// Receipt layout "1" (config.tiporel): values only, printed on pre-printed receipt forms of
// 136 x 235 mm; the settings' footer lines at the bottom of every page.
class TfmRelRec2 : public LayoutRecibo {
    Q_OBJECT
public:
    explicit TfmRelRec2(ReportDataSource *linhas = nullptr, ReportDataSource *config = nullptr,
                        QObject *parent = nullptr);

    ReportLabel *qrSubTotal = nullptr;
};
