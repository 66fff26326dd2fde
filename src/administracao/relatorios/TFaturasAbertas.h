#pragma once

#include "relatorios/LayoutLista.h"

#include <optional>

class QWidget;

// The invoice of a company's agreement stays not yet settled (landscape): per stay a bold line
// with its receipt, room, guest, dates, total and what was received, a second line with the
// people, the postings and the discount; the balance of all of them in the summary.
class TFaturasAbertas : public LayoutLista {
public:
    TFaturasAbertas();
    ReportLabel *lbConveniada = nullptr;  // the company's name under the title
    ReportLabel *qrTotalGeral = nullptr;
};

// The companies form's invoices: every unsettled agreement stay of the company, or only the
// one stay given. Previews even without rows (a "TOTAL GERAL" of zero).
void FaturasAbertas(int idConveniada, std::optional<int> cntHospedagem = std::nullopt, QWidget *pai = nullptr);
