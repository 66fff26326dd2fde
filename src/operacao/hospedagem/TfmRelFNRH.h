#pragma once

#include "Report.h"

#include <QObject>

class DataSet;
class ReportLabel;

// The national guest registration form ("Ficha Nacional de Registro de Hóspedes"), A4 portrait,
// one form for the guest row of qyFRNH. The opener opens qyFRNH on the guest, fills the labels
// below and the establishment's settings, then previews QuickRep1 (print and PDF from there).
class TfmRelFNRH : public QObject {
    Q_OBJECT
public:
    explicit TfmRelFNRH(QObject *parent = nullptr);

    DataSet *qyFRNH;  // select * from hospede where idhospede = :pidhospede
    Report QuickRep1;

    ReportLabel *qrDia, *qrMes, *qrAno, *qrHora;
    ReportLabel *qrFeminino, *qrMasculino;
    ReportLabel *qrTurismo, *qrNegocio, *qrConvencao, *qrOutro;
    ReportLabel *qrAviao, *qrNavio, *qrAutomovel, *qrOnibus;
    ReportLabel *qrQuarto, *qrCidadeEmp, *qrUfEmp, *qrCidadeHosp, *qrUltimaProc, *qrProximaProc;
    ReportLabel *qrNomeHotel, *qrTelefoneHotel, *qrEnderecoHotel, *qrCepHotel;
};
