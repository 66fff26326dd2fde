#pragma once

#include "cadastros/TfmCadastroPadrao.h"

#include <array>

class DataSet;
class DataSetNavigator;
class EditValor;
class ExclusaoComDependentes;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTableView;

// Price classes of the rooms. The house prices a day in one of two ways (config.tabelapreco,
// taken when the form opens): simple prices, a normal and a season rate per class; or
// diversified prices, one row per weekday and one for holidays and season days, which can be
// entered for several ticked days with one post.
class TfmPrecos : public TfmCadastroPadrao {
    Q_OBJECT
public:
    explicit TfmPrecos(QWidget *parent = nullptr);

    // The day boxes in their fixed order, with the code and name each gives a weekday row.
    struct Dia {
        const char *legenda;
        const char *codigo;  // precoclassif.diasemana
        const char *nome;    // precoclassif.ds
    };
    static const std::array<Dia, 8> &dias();

    bool diversificado() const { return m_diversificado; }
    QCheckBox *caixaDia(int indice) const { return m_caixasDia[indice]; }
    // Unticks every day box (the weekday navigator's cancel).
    void desmarcaDias();

    DataSet *qyPrecoSimples;
    DataSet *qyPrecoClassif;
    QLineEdit *edDescricao;
    QGroupBox *gbPrecos;
    EditValor *edPrecoNormal;
    EditValor *edPrecoTemporada;
    QGroupBox *gbPrecosClassif;
    QTableView *DBGrid1;
    EditValor *edPrecoClassif;
    QGroupBox *gbDiaSemana;
    DataSetNavigator *DBNavigator2;

protected:
    void aposIncluir(DataSet &ds) override;
    void aposGravarPeloNavegador(DataSet &ds) override;

private:
    void montaPrecosSimples();
    void montaPrecosDiversificados();
    void habilitaDiasDaSemana();
    void qyPrecoClassifBeforeInsert(DataSet &ds);
    void qyPrecoClassifAfterInsert(DataSet &ds);
    void qyPrecoClassifBeforePost(DataSet &ds);
    void qyPrecoClassifAfterPost(DataSet &ds);
    void qyPrecoClassifBeforeDelete(DataSet &ds);
    void qyPrecoClassifAfterDelete(DataSet &ds);
    int primeiroDiaMarcado() const;

    bool m_diversificado;
    bool m_gravandoDias = false;
    std::array<QCheckBox *, 8> m_caixasDia{};
    ExclusaoComDependentes *m_exclusao;
};
