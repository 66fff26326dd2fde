#pragma once

#include "Report.h"
#include "ReportDataSource.h"

#include <QObject>

class ReportLabel;

// The stay voucher: the guest, arrival, planned departure, the daily rate, the planned days
// and amount, the house rules (one detail line per line of each rule) and the guest's
// signature line.
class TComprovanteHospedagem : public QObject {
    Q_OBJECT
public:
    // Reads the house rules (normas).
    explicit TComprovanteHospedagem(QObject *parent = nullptr);

    // Fills the title and the signature from the stay; false when it is not found.
    bool abre(int idHospedagem);

    // The occupied list's "Comprovante": the voucher of the stay under its cursor, in preview.
    static void Comprovante1Click(QWidget *pai);

    Report QuickRep1;
    ReportLabel *qrNome;
    ReportLabel *qrEntrada;
    ReportLabel *qrPrevSaida;
    ReportLabel *qrVlDiaria;
    ReportLabel *qrQuantidade;
    ReportLabel *qrValorTotal;
    ReportLabel *qrAssinatura;

    // A rule's text broken into lines of at most this many characters, at blanks where it can.
    static QStringList QuebraLinhas(const QString &texto, int largura);

private:
    ReportTable ZNormas;
};
