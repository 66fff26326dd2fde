#pragma once

#include "monitor/ConsultasMonitor.h"

#include <QDialog>
#include <QMap>

class QChart;
class QChartView;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTabWidget;

// The chart monitor: ten tabs, each with its own period (the last seven days when it opens) and
// filter; a change of a tab's dates, filter or quantity recomputes that tab only. Eight tabs
// are charts (a double click previews the chart for printing), two are panels of counters and
// totals. The three price-class boxes show one choice.
class TFmMonitorGraficos : public QDialog {
public:
    explicit TFmMonitorGraficos(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QDateEdit *DataIni[10];  // DataIni1 ... DataIni10
    QDateEdit *DataFim[10];
    QComboBox *BoxClassif1, *BoxClassif2, *BoxClassif3, *BoxLogin, *BoxTipoEstoque, *BoxTipoPrato, *BoxPesqMesas;
    QSpinBox *EdQuantidade1, *EdQuantidade2;
    QChartView *GrafQtdHospedagem, *GrafDiasSemana, *GrafEntradasSaidas, *GrafFluxoCaixa, *GrafVendasProduto,
        *GrafVendaPratos, *GrafHorarioMesas, *GrafHorariosPedidos;
    QLabel *TituloQuartos;  // the rooms' title while their chart scrolls
    // The panels' value labels by name (QtdQuartos, VlrHospedagens, QtdPratos, ...).
    QMap<QString, QLabel *> Rotulos;

    void PesquisaHospedagemPorPeriodo();
    void PesquisaHospedagemSemanal();
    void PesquisaEntradasXSaidas();
    void PesquisaFluxoCaixa();
    void PesquisaVendaItens();
    void PesquisaVendaPrato();
    void PesquisaHorariosMesas();
    void PesquisaHorariosPedidos();
    void PesquisaEstatisticasHospedagem();
    void PesquisaEstatisticasRestaurante();

    // The label's text ("000" until first filled).
    QString valorDe(const QString &nome) const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    using Recalculo = void (TFmMonitorGraficos::*)();
    QWidget *montaAba(int indice, const QString &titulo, const QList<QWidget *> &filtros, QWidget *conteudo, Recalculo recalculo);
    QChartView *novoGrafico(const QString &nome);
    QComboBox *novaLista(const QString &nome, const QVector<ConsultasMonitor::Opcao> &opcoes);
    QGroupBox *novoPainel(const QString &titulo, const QList<std::pair<QString, QString>> &rotulos);
    ConsultasMonitor::Periodo periodo(int indice) const;
    void escreve(const QString &nome, const QString &texto);
    void escolheClasse(QComboBox *origem);
};
