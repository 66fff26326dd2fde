#pragma once

#include "impressao/LayoutReciboA4.h"

// Receipt layout "3" (config.tiporel): as layout "0" with the date of each line, and the stay's
// own days and daily rate in the title.
class TfmRelRec3 : public LayoutReciboA4 {
    Q_OBJECT
public:
    // The back office prints a slightly taller summary than the front desk.
    static constexpr double alturaSumarioAdministracao = 80.7;
    static constexpr double alturaSumarioOperacao = 75.1;

    explicit TfmRelRec3(ReportDataSource *linhas = nullptr, ReportDataSource *config = nullptr,
                        double alturaSumario = alturaSumarioAdministracao, QObject *parent = nullptr);
};
