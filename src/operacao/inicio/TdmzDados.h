#pragma once

#include <optional>

#include "inicio/ModuloDados.h"

#include <QDateTime>

// The front desk's data module: the shared data module plus the front desk's audit texts,
// the state its forms share while an operation runs and the named queries that several of
// its forms open, filter and show. One instance (dmzDados) lives for the whole run.
class TdmzDados : public ModuloDados {
    Q_OBJECT
public:
    explicit TdmzDados(QObject *parent = nullptr);

    QString textoAnormalidade(int codigo, const QString &texto) const override;
    bool leConfiguracao() override;

    // Whether the room is inside a state period at the moment (dataini at or before it,
    // datafim after it); nullopt when the read failed (the error was shown).
    std::optional<bool> VerificaQuartoOcupado(int idQuarto, const QDateTime &momento);
    // The named column of the occupancy map's row of the code, as text (empty when there is none).
    QString LeTempHosp(int codigo, const QString &coluna);
    // Appends a block framed by two lines of 52 "-" to MonitoraReserva.txt in the data folder:
    // the trace of reservations removed or cancelled from the lists.
    void RegistraMonitoraReserva(const QStringList &linhas);

    // --- state kept for the whole run or set by the operation in progress -----------------
    QString CaminhoDigitais;   // HOTEL.INI [PATH] PathDigitais
    QString DiaSemana;         // weekday code of precoclassif.diasemana: "1".."7" Sunday..Saturday, "8" holiday
    Percentual PercDescontoHospedagem;
    Percentual PercDescontoConsumo;
    int IdQuarto = 0;
    int IdHospede = 0;

    // --- scratch queries without a fixed statement ---------------------------------------
    DataSet *qySQL;
    DataSet *qySQL1;
    DataSet *qySQL2;

    // --- queries with a fixed statement ---------------------------------------------------
    DataSet *qyDesocupado;          // free rooms with their prices
    DataSet *qyOcupado;             // open stays of occupied rooms: the current stay is its row
    DataSet *qyReservado;           // reservations due by :data of reserved rooms (read-only: a join)
    DataSet *qyReservaAConfirmar;   // reservations due by :data whose room is occupied
    DataSet *qyArrumando;           // unavailable rooms
    DataSet *qyVerReservado;
    DataSet *qyQtdReserva;
    DataSet *qyConsumo;             // consumption of the current stay (:cnthospedagem)
    DataSet *qyRecibo;
    DataSet *qyVerQuartoOcupado;
    DataSet *qyVerQuartoReservado;
    DataSet *qyVerCntHospedagem;
    DataSet *qyVerAdiantamentoReserva;
    DataSet *qyHospede;
    DataSet *TbDescontoHospede;
    DataSet *TbLoginPermisso;
    DataSet *qyCaixa;
    DataSet *qyCaixaGeral;
    DataSet *qyQuartos;
    DataSet *qyFormaPgto;
    DataSet *qyCartao;
    DataSet *qyPontoDeVenda;
    DataSet *qySangria;             // a new row gets data = now
    DataSet *qyTipoSangrias;
    DataSet *qyNormas;
    DataSet *qyLigacoes;
    DataSet *qyImportaTXT;
    DataSet *qyImporta;
    DataSet *qyTemp;
    DataSet *qyQuartoMapa;
    DataSet *qyOcupArrumMapa;
    DataSet *qyFeriadoMapa;
    DataSet *qyReservaMapa;
    DataSet *qySituacaoMapa;
    DataSet *qyLerOcupado;
    DataSet *qyVerAcrescimo;
    DataSet *ZConsultaReserva;      // a guest's future reservations; PData is today
    DataSet *ZConsultaHospedagem;
    DataSet *TbDigital;
    DataSet *qyDedoDigital;
    DataSet *qyAchaDigitalHospede;
    DataSet *qyChamadas;
    DataSet *qyHospedagem;
    DataSet *qyFrigobar;

private:
    DataSet *consulta(const QString &sql);
};

extern TdmzDados *dmzDados;
